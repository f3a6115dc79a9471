#pragma once
// Putting a gauge reply together from its packets, for the program's gauge
// link, its tool pages and the library alike: the collector frames the
// packets by the reply's kind, and CollectReply reads them. A zero-length
// packet is "nothing arrived yet"; a reply that brings only those ends once
// it has been quiet for a read's time-out (see ReplyBounds.h). A reply fails
// when the device is lost mid-reply or when it passes its bounds.
#include "commlib/core/ReplyBounds.h"
#include "commlib/core/ReplyContent.h"
#include "commlib/core/ReplySink.h"

#include <cstddef>
#include <functional>
#include <string>

namespace commlib::core {

enum class ReplyKind {
    // Text; a packet that ends in 0xFF ends it, its 0xFF bytes dropped; complete only with that mark.
    Listing,
    // Text; complete only with its end mark.
    TextFile,
    // A command's answer: text as TextFile, but read on after the mark until the gauge is
    // silent; complete only when nothing came after the mark.
    Answer,
    // Every byte, 0 bytes included; complete only with its end mark (the library's text replies).
    RawTextFile,
    // Every byte as received; no end mark.
    Binary,
    // As Binary; complete only with as many bytes as its header gives.
    Bitmap,
    // As Binary; complete only when its layout is whole (nativefile/DataLoggerExtent.h).
    DataLoggerFile,
};
// Text: each packet up to its first 0 byte. The end mark: 0xFF 0xFF. A reply
// that has one is complete only with it: a reply cut anywhere before its mark
// fails, whatever it holds so far.

enum class ReplyState { Reading, Ended, Failed };

class ReplyCollector {
  public:
    // With a sink the content streams into it (a file reply), else it is kept in memory.
    explicit ReplyCollector(ReplyKind kind, ReplySink* sink = nullptr) : kind_(kind), content_(sink) {}

    // One packet of n bytes (0 to 64) as the device's read returned it.
    ReplyState Add(const char* packet, int n);
    // The read that returned no packet, or a quiet gauge (timedOut): a time-out
    // ends the reply, an error fails it.
    ReplyState EndOfReply(bool timedOut);
    // Fails the reply whatever its state (a bound was passed).
    ReplyState Fail() { return state_ = ReplyState::Failed; }
    ReplyState State() const { return state_; }

    // What the reply brought, end mark removed (in memory: nothing with a sink).
    const std::string& Content() const { return content_.Memory(); }
    std::size_t BytesReceived() const { return received_; }
    // The bytes of the content, in memory or in the sink.
    std::size_t ContentSize() const { return content_.Size(); }
    // The bytes the reply bounds count: every byte received, none when the
    // content streams into a sink (the disk is its bound).
    std::size_t BoundedBytes() const { return content_.Sink() ? 0 : received_; }
    // The reply ended well and brought something (every text reply only with
    // its end mark, a bitmap and a data-logger file only whole).
    bool Complete() const;
    // The content moved out without a copy.
    std::string TakeContent() { return content_.TakeMemory(); }

  private:
    ReplyState AddListing(const char* text, std::size_t length);
    ReplyState AddMarked(const char* bytes, std::size_t length);
    // Keeps bytes of the content; a sink that refuses them fails the reply.
    ReplyState Keep(const char* bytes, std::size_t length);
    ReplyState End();

    ReplyKind kind_;
    ReplyState state_ = ReplyState::Reading;
    // One growing buffer for every kind, or the sink: a reply is never held twice.
    ReplyContent content_;
    std::size_t received_ = 0;
    bool endMark_ = false;
    bool textAfterMark_ = false; // an answer's: the start of another reply
};

// What one read of the reply endpoint brought.
struct PacketRead {
    int bytes = -1;        // 0 to 64 bytes in the buffer; below 0 no packet came
    bool timedOut = false; // no packet: the gauge was silent for the read's time-out, else the device failed
};
// Reads one packet into a buffer of kPacketBufferSize bytes (GaugeEndpoints.h).
using ReadPacketFn = std::function<PacketRead(char* buffer)>;

struct CollectedReply {
    bool complete = false;
    std::string content;  // empty unless complete, and with a sink
    std::size_t size = 0; // the content's bytes, in memory or in the sink
    bool notKept = false; // the sink refused bytes (a full disk): failed on this side, not the gauge's
};

// Reads packets into a collector of the kind until the reply ends or fails.
// Only empty packets for quietTimeout end it as a read that times out does;
// passing the reply bounds, counted from the call with now, fails it, its
// last packet too (a reply streamed into a sink holds nothing in memory: only
// its time is bounded). A sink that refuses bytes ends it at once. onPacket hears the bytes received so far
// after each read that brought a packet, an empty one too.
CollectedReply CollectReply(ReplyKind kind, const ReadPacketFn& read, Time quietTimeout, ClockFn now,
                            const std::function<void(std::size_t bytesSoFar)>& onPacket = nullptr,
                            ReplySink* sink = nullptr);

} // namespace commlib::core
