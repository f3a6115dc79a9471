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
bool IsWholeBitmap(std::string_view head, std::size_t bytes) {
    constexpr std::size_t kSizeEnd = 6;
    static_assert(ReplyContent::kHeadSize >= kSizeEnd);
    if (bytes < kSizeEnd)
        return false;
    if (!head.starts_with("BM"))
        return true; // no bitmap header to measure it by
    std::uint64_t size = 0;
    for (std::size_t i = kSizeEnd; i-- > 2;)
        size = (size << 8) | static_cast<unsigned char>(head[i]);
    return bytes >= size;
}

bool IsWholeDataLoggerFile(const ReplyContent& content) {
    if (ReplySink* sink = content.Sink()) {
        const int fd = sink->ContentDescriptor();
        return fd >= 0 && nativefile::IsWholeDataLoggerFile(fd);
    }
    const std::string& bytes = content.Memory();
    return nativefile::IsWholeDataLoggerFile(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

} // namespace

ReplyState ReplyCollector::Add(const char* packet, int n) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (n <= 0)
        return state_; // an idle gauge answers with empty packets: nothing arrived yet
    received_ += std::size_t(n);
    if (BoundedBytes() > kMaxReplyBytes)
        return Fail();
    switch (kind_) {
    case ReplyKind::Listing:
        return AddListing(packet, strnlen(packet, std::size_t(n)));
    case ReplyKind::Answer:
    case ReplyKind::TextFile:
        return AddMarked(packet, strnlen(packet, std::size_t(n)));
    case ReplyKind::RawTextFile:
        return AddMarked(packet, std::size_t(n));
    case ReplyKind::Binary:
    case ReplyKind::Bitmap:
    case ReplyKind::DataLoggerFile:
        return Keep(packet, std::size_t(n));
    }
    return state_;
}

ReplyState ReplyCollector::Keep(const char* bytes, std::size_t length) {
    return content_.Append(bytes, length) ? state_ : Fail();
}

ReplyState ReplyCollector::End() {
    return state_ = content_.Finish() ? ReplyState::Ended : ReplyState::Failed;
}

ReplyState ReplyCollector::AddListing(const char* text, std::size_t length) {
    if (length == 0 || !IsMarkByte(text[length - 1]))
        return Keep(text, length);
    // The end mark, alone or after the last data: keep the data, the reply is over.
    while (length > 0 && IsMarkByte(text[length - 1]))
        --length;
    if (Keep(text, length) == ReplyState::Failed)
        return state_;
    endMark_ = true;
    return End();
}

ReplyState ReplyCollector::AddMarked(const char* bytes, std::size_t length) {
    if (endMark_) { // only an answer reads on after its mark: what comes is another reply
        textAfterMark_ = textAfterMark_ || length > 0;
        return state_;
    }
    // Only the two bytes of the end mark close the reply, glued to its last
    // text or in a packet of their own, even split over two packets; a 0xFF
    // of the reply's own stays in it. The mark is never stored: a reply that
    // fills its buffer exactly would grow it for them.
    if (length >= 2 && IsMarkByte(bytes[length - 1]) && IsMarkByte(bytes[length - 2])) {
        if (Keep(bytes, length - 2) == ReplyState::Failed)
            return state_;
        endMark_ = true;
    } else if (length == 1 && IsMarkByte(bytes[0]) && !content_.Empty() && IsMarkByte(content_.Back())) {
        content_.PopBack();
        endMark_ = true;
    } else {
        return Keep(bytes, length);
    }
    return kind_ == ReplyKind::Answer ? state_ : End();
}

ReplyState ReplyCollector::EndOfReply(bool timedOut) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (!timedOut)
        return Fail();
    return End();
}

bool ReplyCollector::Complete() const {
    if (state_ != ReplyState::Ended || received_ == 0)
        return false;
    switch (kind_) {
    case ReplyKind::Listing:
    case ReplyKind::TextFile:
    case ReplyKind::RawTextFile:
        // Without its end mark a text reply was cut off: a listing would lack
        // files, a saved file or a command's answer its last characters.
        return endMark_;
    case ReplyKind::Answer:
        return endMark_ && !textAfterMark_;
    case ReplyKind::Bitmap:
        return IsWholeBitmap(content_.Head(), content_.Size());
    case ReplyKind::DataLoggerFile:
        return IsWholeDataLoggerFile(content_);
    case ReplyKind::Binary:
        break;
    }
    return true;
}

CollectedReply CollectReply(ReplyKind kind, const ReadPacketFn& read, Time quietTimeout, ClockFn now,
                            const std::function<void(std::size_t)>& onPacket, ReplySink* sink) {
    ReplyCollector collector(kind, sink);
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
        if (bounds.Exceeded(collector.BoundedBytes()))
            collector.Fail();
        else if (quiet.Passed(got.bytes))
            collector.EndOfReply(true);
    }
    CollectedReply reply;
    reply.complete = collector.Complete();
    reply.notKept = sink && sink->Refused();
    if (reply.complete) {
        reply.size = collector.ContentSize();
        reply.content = collector.TakeContent();
    }
    return reply;
}

} // namespace commlib::core
