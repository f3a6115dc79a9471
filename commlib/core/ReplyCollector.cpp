#include "commlib/core/ReplyCollector.h"

#include "commlib/core/GaugeEndpoints.h"
#include "nativefile/DataLoggerExtent.h"

#include <cstdint>
#include <cstring>

namespace commlib::core {

namespace {

bool IsMarkByte(char c) {
    return static_cast<unsigned char>(c) == 0xFF;
}

// A bitmap begins with "BM" and its size in bytes (32 bits, little-endian);
// one shorter than its size, or too short to give it, was cut off.
bool IsWholeBitmap(const std::string& bytes) {
    constexpr std::size_t kSizeEnd = 6;
    if (bytes.size() < kSizeEnd)
        return false;
    if (bytes.compare(0, 2, "BM") != 0)
        return true; // no bitmap header to measure it by
    std::uint64_t size = 0;
    for (std::size_t i = kSizeEnd; i-- > 2;)
        size = (size << 8) | static_cast<unsigned char>(bytes[i]);
    return bytes.size() >= size;
}

} // namespace

ReplyState ReplyCollector::Add(const char* packet, int n) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (n <= 0)
        return state_; // an idle gauge answers with empty packets: nothing arrived yet
    received_ += std::size_t(n);
    if (received_ > kMaxReplyBytes)
        return Fail();
    switch (kind_) {
    case ReplyKind::Listing:
        return AddListing(packet, strnlen(packet, std::size_t(n)));
    case ReplyKind::Answer:
        return AddAnswer(packet, strnlen(packet, std::size_t(n)));
    case ReplyKind::TextFile:
        return AddMarked(packet, strnlen(packet, std::size_t(n)));
    case ReplyKind::RawText:
    case ReplyKind::RawTextFile:
        return AddMarked(packet, std::size_t(n));
    case ReplyKind::Binary:
    case ReplyKind::Bitmap:
    case ReplyKind::DataLoggerFile:
        content_.append(packet, std::size_t(n));
        break;
    }
    return state_;
}

ReplyState ReplyCollector::AddAnswer(const char* text, std::size_t length) {
    // The end-mark packet goes whole, text before the mark included.
    if (length > 0 && !IsMarkByte(text[length - 1]))
        content_.append(text, length);
    return state_;
}

ReplyState ReplyCollector::AddListing(const char* text, std::size_t length) {
    if (length == 0 || !IsMarkByte(text[length - 1])) {
        content_.append(text, length);
        return state_;
    }
    // The end mark, alone or after the last data: keep the data, the reply is over.
    while (length > 0 && IsMarkByte(text[length - 1]))
        --length;
    content_.append(text, length);
    endMark_ = true;
    return state_ = ReplyState::Ended;
}

ReplyState ReplyCollector::AddMarked(const char* bytes, std::size_t length) {
    // Only the two bytes of the end mark close the reply, even split over two
    // packets; a 0xFF of the reply's own stays in it. The mark is never
    // stored: a reply that fills its buffer exactly would grow it for them.
    if (length >= 2 && IsMarkByte(bytes[length - 1]) && IsMarkByte(bytes[length - 2])) {
        content_.append(bytes, length - 2);
        endMark_ = true;
    } else if (length == 1 && IsMarkByte(bytes[0]) && !content_.empty() && IsMarkByte(content_.back())) {
        content_.pop_back();
        endMark_ = true;
    } else {
        content_.append(bytes, length);
    }
    if (endMark_)
        state_ = ReplyState::Ended;
    return state_;
}

ReplyState ReplyCollector::EndOfReply(bool timedOut) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (!timedOut)
        return Fail();
    // The first half of an end mark that the silence cut off goes as the mark would.
    if (kind_ == ReplyKind::RawText && !content_.empty() && IsMarkByte(content_.back()))
        content_.pop_back();
    return state_ = ReplyState::Ended;
}

bool ReplyCollector::Complete() const {
    if (state_ != ReplyState::Ended || received_ == 0)
        return false;
    switch (kind_) {
    case ReplyKind::Listing:
    case ReplyKind::TextFile:
    case ReplyKind::RawTextFile:
        // Without its end mark a text reply was cut off: a listing would lack
        // files, a saved file its last characters.
        return endMark_;
    case ReplyKind::Bitmap:
        return IsWholeBitmap(content_);
    case ReplyKind::DataLoggerFile:
        return nativefile::IsWholeDataLoggerFile(
            {reinterpret_cast<const std::uint8_t*>(content_.data()), content_.size()});
    case ReplyKind::Answer:
    case ReplyKind::RawText:
    case ReplyKind::Binary:
        break;
    }
    return true;
}

CollectedReply CollectReply(ReplyKind kind, const ReadPacketFn& read, Time quietTimeout, ClockFn now,
                            const std::function<void(std::size_t)>& onPacket) {
    ReplyCollector collector(kind);
    const ReplyBounds bounds(now);
    QuietSpan quiet(quietTimeout, now);
    char buffer[kPacketBufferSize];
    while (collector.State() == ReplyState::Reading) {
        const PacketRead got = read(buffer);
        if (got.bytes < 0) {
            collector.EndOfReply(got.timedOut);
            break;
        }
        collector.Add(buffer, got.bytes);
        if (onPacket)
            onPacket(collector.BytesReceived());
        if (bounds.Exceeded(collector.BytesReceived()))
            collector.Fail();
        else if (quiet.Passed(got.bytes))
            collector.EndOfReply(true);
    }
    CollectedReply reply;
    reply.complete = collector.Complete();
    if (reply.complete)
        reply.content = collector.TakeContent();
    return reply;
}

} // namespace commlib::core
