#include "GageReply.h"

#include "GageClock.h"

#include <cstdlib>
#include <cstring>

namespace varnlink {

namespace {

constexpr char kMarkByte = '\xFF';

bool EndsWithEndMark(const std::string& bytes) {
    const std::size_t n = bytes.size();
    return n >= 2 && bytes[n - 1] == kMarkByte && bytes[n - 2] == kMarkByte;
}

void DropEndMark(std::string& bytes) {
    for (int i = 0; i < 2 && !bytes.empty() && bytes.back() == kMarkByte; ++i)
        bytes.pop_back();
}

// Counts the packets of one reply against its bounds.
class ReplyBounds {
  public:
    ReplyBounds() : startMs_(CurrentGageClock().NowMs()) {}
    bool Exceeded(std::size_t bytes) const {
        return bytes > kMaxReplyBytes || CurrentGageClock().NowMs() - startMs_ > kMaxReplyMs;
    }

  private:
    std::int64_t startMs_;
};

// Zero-length packets are "nothing arrived yet"; only a read's whole limit
// of them in a row makes the gauge quiet, as a read that times out does.
class QuietWatch {
  public:
    QuietWatch() : lastDataMs_(CurrentGageClock().NowMs()) {}
    bool Quiet(int bytes) {
        const std::int64_t now = CurrentGageClock().NowMs();
        if (bytes > 0)
            lastDataMs_ = now;
        return bytes == 0 && now - lastDataMs_ >= kQuietMs;
    }

  private:
    std::int64_t lastDataMs_;
};

} // namespace

Reply CollectReply(CGageUsbDevice& device, ReplyRule rule) {
    Reply reply;
    const ReplyBounds bounds;
    char packet[CGageUsbDevice::kReadBufferSize];
    QuietWatch quiet;
    for (;;) {
        const int n = device.Read(packet);
        if (n < 0) {
            reply.failed = !device.LastReadTimedOut();
            break;
        }
        if (quiet.Quiet(n))
            break;
        if (n == 0) {
            if (bounds.Exceeded(reply.bytes.size())) {
                reply.failed = true;
                break;
            }
            continue;
        }
        reply.bytes.append(packet, std::size_t(n));
        if (bounds.Exceeded(reply.bytes.size())) {
            reply.failed = true;
            break;
        }
        if (rule == ReplyRule::Text && EndsWithEndMark(reply.bytes))
            break;
    }
    if (reply.failed)
        reply.bytes.clear();
    else if (rule == ReplyRule::Text)
        DropEndMark(reply.bytes);
    return reply;
}

void DrainInput(CGageUsbDevice& device) {
    const ReplyBounds bounds;
    char packet[CGageUsbDevice::kReadBufferSize];
    QuietWatch quiet;
    std::size_t drained = 0;
    for (int n; (n = device.Read(packet)) >= 0;) {
        drained += std::size_t(n);
        if (quiet.Quiet(n) || bounds.Exceeded(drained))
            break;
    }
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
