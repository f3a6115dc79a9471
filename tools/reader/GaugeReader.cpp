#include "tools/reader/GaugeReader.h"

#include "core/Clock.h"
#include "ui/UiThread.h"

#include <cerrno>

namespace tools {

GaugeReader::GaugeReader(CUsbDevice& device, int sliceMs) : device_(device), sliceMs_(sliceMs) {}

GaugeReader::~GaugeReader() {
    Stop();
}

bool GaugeReader::Start(PacketHandler onPacket, EndHandler onEnd) {
    if (thread_.joinable())
        return false;
    stop_ = false;
    runTag_ = stopped_->load();
    thread_ = std::thread(
        [this, onPacket = std::move(onPacket), onEnd = std::move(onEnd)] { Run(onPacket, onEnd); });
    return true;
}

void GaugeReader::Stop() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    ++*stopped_;
}

void GaugeReader::Post(std::function<void()> call) {
    ui::PostToUiThread([stopped = stopped_, tag = runTag_, call = std::move(call)] {
        if (stopped->load() == tag)
            call();
    });
}

void GaugeReader::Run(const PacketHandler& onPacket, const EndHandler& onEnd) {
    char buffer[CUsbDevice::kReadBufferSize];
    while (!stop_) {
        const int n = device_.ReadSlice(buffer, sliceMs_);
        if (n > 0) {
            if (!onPacket(std::string_view(buffer, std::size_t(n)))) {
                if (onEnd)
                    onEnd(ReaderEnd::ByHandler);
                return;
            }
        } else if (n < 0 && !device_.LastReadTimedOut()) {
            if (device_.LastReadResult() == -ENODEV) {
                if (onEnd)
                    onEnd(ReaderEnd::DeviceLost);
                return;
            }
            // Another failure is tried again, but not in a tight loop.
            platform::CurrentClock().SleepMs(sliceMs_);
        }
    }
}

} // namespace tools
