#include "GageReply.h"

#include "GageClock.h"
#include "commlib/core/ReplyBounds.h"
#include "commlib/core/ReplyCollector.h"

#include <cstdlib>
#include <cstring>

namespace varnlink {

namespace {

commlib::core::Time GageNow() {
    return std::chrono::milliseconds(CurrentGageClock().NowMs());
}

commlib::core::ReplyKind KindOf(ReplyRule rule) {
    using commlib::core::ReplyKind;
    switch (rule) {
    case ReplyRule::Text:
        return ReplyKind::RawText;
    case ReplyRule::TextFile:
        return ReplyKind::RawTextFile;
    case ReplyRule::Binary:
        return ReplyKind::Binary;
    case ReplyRule::Bitmap:
        break;
    }
    return ReplyKind::Bitmap;
}

} // namespace

Reply CollectReply(CGageUsbDevice& device, ReplyRule rule) {
    using commlib::core::ReplyState;
    commlib::core::ReplyCollector collector(KindOf(rule));
    const commlib::core::ReplyBounds bounds(GageNow);
    commlib::core::QuietSpan quiet(kQuietTime, GageNow);
    char packet[CGageUsbDevice::kReadBufferSize];
    while (collector.State() == ReplyState::Reading) {
        const int n = device.Read(packet);
        if (n < 0) {
            collector.EndOfReply(device.LastReadTimedOut());
        } else if (quiet.Passed(n)) {
            collector.EndOfReply(true);
        } else {
            // A bound passed fails the reply even when its last packet brought the end mark.
            collector.Add(packet, n);
            if (bounds.Exceeded(collector.BytesReceived()))
                collector.Fail();
        }
    }
    Reply reply;
    reply.failed = !collector.Complete();
    if (!reply.failed)
        reply.bytes = collector.TakeContent();
    return reply;
}

void DrainInput(CGageUsbDevice& device) {
    char packet[CGageUsbDevice::kReadBufferSize];
    commlib::core::DrainUntilQuiet([&] { return device.Read(packet); }, kQuietTime, GageNow);
}

bool HandOut(const std::string& bytes, char** buffer, int* length) {
    char* block = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!block)
        return false;
    std::memcpy(block, bytes.data(), bytes.size());
    block[bytes.size()] = '\0';
    *buffer = block;
    *length = int(bytes.size());
    return true;
}

} // namespace varnlink
