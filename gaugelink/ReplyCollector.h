#pragma once
// Putting a gauge reply together from its packets. A reply ends with the
// first read that times out, with the end mark 0xFF 0xFF of a text reply, or
// with three zero-length reads in a row; it fails when the device is lost
// mid-reply or when it grows past 64 MiB (the ten-minute bound is the read
// loop's, see GaugeProtocol).
#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxReplyBytes = std::size_t(64) << 20;
inline constexpr int kMaxZeroLengthReads = 3;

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

    // The text of the packets (each up to its first 0 byte), end mark removed.
    const std::string& Text() const { return text_; }
    // Binary replies: every byte, 0 bytes included.
    const std::string& Bytes() const { return bytes_; }
    std::size_t BytesReceived() const { return received_; }
    // The reply ended well and brought something: the file to save, or the listing.
    bool Complete() const;
    // What a file download saves: the bytes of a binary reply, else the text.
    std::string TakeContent();

  private:
    ReplyKind kind_;
    ReplyState state_ = ReplyState::Reading;
    std::string text_;
    std::string bytes_;
    std::size_t received_ = 0;
    int zeroRun_ = 0;
    bool endMark_ = false;
};
