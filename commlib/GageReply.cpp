/*
 * Connects the gauge device to the shared reply collector and drainer, timing both by the gauge
 * clock, and copies finished replies into malloc'd blocks for callers.
 */
#include "GageReply.h"

#include "GageClock.h"

#include <cstdlib>
#include <cstring>

namespace varnlink {

namespace {

commlib::core::Time GageNow() {
    return std::chrono::milliseconds(CurrentGageClock().NowMs());
}

} // namespace

Reply CollectReply(CGageUsbDevice& device, commlib::core::ReplyKind kind, commlib::core::ReplySink* sink) {
    commlib::core::CollectedReply collected = commlib::core::CollectReply(
        kind,
        [&](char* packet) {
            const int n = device.Read(packet);
            // A failed read counts as a time-out only when the device reports one, so the
            // collector can tell silence from a lost or stalled device.
            return commlib::core::PacketRead{n, n < 0 && device.LastReadTimedOut()};
        },
        kQuietTime, GageNow, nullptr, sink);
    Reply reply;
    reply.failed = !collected.complete;
    reply.notKept = collected.notKept;
    reply.size = collected.size;
    reply.bytes = std::move(collected.content);
    return reply;
}

commlib::core::DrainEnd DrainInput(CGageUsbDevice& device) {
    char packet[CGageUsbDevice::kReadBufferSize];
    return commlib::core::DrainUntilQuiet([&] { return device.Read(packet); }, kQuietTime,
                                          commlib::core::kMaxDrainDuration, GageNow);
}

bool HandOut(const std::string& bytes, char** buffer, int* length) {
    // The extra byte holds the trailing 0, so an empty reply still gives a one-byte block with
    // length 0. VarnlinkFreeMem releases the block with std::free.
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
