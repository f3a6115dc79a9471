#pragma once
// Putting a gauge reply together from its packets. A reply ends with the
// first read that times out or with the end mark 0xFF 0xFF of a text reply; a
// zero-length packet is "nothing arrived yet" (the read loop ends a reply that
// brings only those for a read time-out, see GaugeProtocol). It fails when the
// device is lost mid-reply or when it grows past 64 MiB (the ten-minute bound
// is the read loop's).
#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxReplyBytes = std::size_t(64) << 20;

enum class ReplyKind {
    Listing,  // text; the end mark is optional
    TextFile, // text; complete only with its end mark
    Binary,   // every byte as received; no end mark
};

enum class ReplyState { Reading, Ended, Failed };

class ReplyCollector {
  public:
    explicit ReplyCollector(ReplyKind kind) : kind_(kind) {}

    // One packet of n bytes (0 to 64) as CUsbDevice::Read returned it.
    ReplyState Add(const char* packet, int n);
    // The read that returned no packet: a time-out ends the reply, an error fails it.
    ReplyState EndOfReply(bool timedOut);
    ReplyState Fail() { return state_ = ReplyState::Failed; }
    ReplyState State() const { return state_; }

    // Text replies: the packets (each up to its first 0 byte), end mark
    // removed. Binary replies: every byte, 0 bytes included.
    const std::string& Content() const { return content_; }
    std::size_t BytesReceived() const { return received_; }
    // The reply ended well and brought something: the file to save, or the listing.
    bool Complete() const;
    // What a file download saves, moved out without a copy.
    std::string TakeContent() { return std::move(content_); }

  private:
    ReplyKind kind_;
    ReplyState state_ = ReplyState::Reading;
    // One growing buffer for either kind: a reply is never held twice.
    std::string content_;
    std::size_t received_ = 0;
    bool endMark_ = false;
};
