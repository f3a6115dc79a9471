#pragma once
// Putting a gauge reply together from its packets, for the program's gauge
// link and for the library alike. A zero-length packet is "nothing arrived
// yet"; the read loops end a reply that brings only those once it has been
// quiet for a read's time-out (see ReplyBounds.h). A reply fails when the
// device is lost mid-reply or when it grows past kMaxReplyBytes.
#include <cstddef>
#include <string>

namespace commlib::core {

enum class ReplyKind {
    Listing,     // text; a packet that ends in 0xFF ends it, its 0xFF bytes dropped; the end mark is optional
    TextFile,    // text; complete only with its end mark
    RawText,     // every byte, 0 bytes included; ends with the end mark, which is optional
    RawTextFile, // every byte, 0 bytes included; complete only with its end mark
    Binary,      // every byte as received; no end mark
    Bitmap,      // as Binary; complete only with as many bytes as its header gives
};
// Text: each packet up to its first 0 byte. The end mark: 0xFF 0xFF.

enum class ReplyState { Reading, Ended, Failed };

class ReplyCollector {
  public:
    explicit ReplyCollector(ReplyKind kind) : kind_(kind) {}

    // One packet of n bytes (0 to 64) as the device's read returned it.
    ReplyState Add(const char* packet, int n);
    // The read that returned no packet, or a quiet gauge (timedOut): a time-out
    // ends the reply, an error fails it.
    ReplyState EndOfReply(bool timedOut);
    // Fails the reply whatever its state (a bound was passed).
    ReplyState Fail() { return state_ = ReplyState::Failed; }
    ReplyState State() const { return state_; }

    // What the reply brought, end mark removed.
    const std::string& Content() const { return content_; }
    std::size_t BytesReceived() const { return received_; }
    // The reply ended well and brought something (a text file only with its
    // end mark, a bitmap only whole).
    bool Complete() const;
    // The content moved out without a copy.
    std::string TakeContent() { return std::move(content_); }

  private:
    ReplyState AddListing(const char* text, std::size_t length);
    ReplyState AddMarked(const char* bytes, std::size_t length);

    ReplyKind kind_;
    ReplyState state_ = ReplyState::Reading;
    // One growing buffer for every kind: a reply is never held twice.
    std::string content_;
    std::size_t received_ = 0;
    bool endMark_ = false;
};

} // namespace commlib::core
