/*
 * Reads the device on a thread in slices of sliceMs_ and hands each read that brought bytes to the
 * packet handler. A run ends when that handler returns false, when the device is lost, or when
 * stop_ is set. Start saves the stopped count as the run's tag, and Stop raises that count after
 * the join. Each call queued by Post checks the count against its tag and drops itself once its
 * run has been stopped.
 */
#include "tools/reader/GaugeReader.h"

#include "core/Clock.h"
#include "ui/UiThread.h"

#include <cerrno>

namespace tools {

GaugeReader::GaugeReader(gaugelink::CUsbDevice& device, int sliceMs) : device_(device), sliceMs_(sliceMs) {}

GaugeReader::~GaugeReader() {
    Stop();
}

bool GaugeReader::Start(PacketHandler onPacket, EndHandler onEnd, EmptyReadHandler onEmptyRead) {
    if (thread_.joinable())
        return false;
    stop_ = false;
    // The tag is written before the thread is created, so Run and Post read it without a lock.
    runTag_ = stopped_->load();
    thread_ = std::thread([this, onPacket = std::move(onPacket), onEnd = std::move(onEnd),
                           onEmptyRead = std::move(onEmptyRead)] { Run(onPacket, onEnd, onEmptyRead); });
    return true;
}

void GaugeReader::Stop() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    // The count is raised only after the join, so no post from this run can be queued after the
    // change and still get through.
    ++*stopped_;
}

void GaugeReader::Post(std::function<void()> call) {
    ui::PostToUiThread([stopped = stopped_, tag = runTag_, call = std::move(call)] {
        if (stopped->load() == tag)
            call();
    });
}

void GaugeReader::Run(const PacketHandler& onPacket, const EndHandler& onEnd,
                      const EmptyReadHandler& onEmptyRead) {
    char buffer[gaugelink::CUsbDevice::kReadBufferSize];
    while (!stop_) {
        const int n = device_.ReadSlice(buffer, sliceMs_);
        if (n > 0) {
            if (!onPacket(std::string_view(buffer, std::size_t(n)))) {
                if (onEnd)
                    onEnd(ReaderEnd::ByHandler);
                return;
            }
            continue;
        }
        // A time-out also returns n < 0 and is not a failure; a read of zero bytes also falls
        // through here as an empty read.
        const bool failed = n < 0 && !device_.LastReadTimedOut();
        if (failed && device_.LastReadResult() == -ENODEV) {
            if (onEnd)
                onEnd(ReaderEnd::DeviceLost);
            return;
        }
        if (onEmptyRead)
            onEmptyRead();
        // Another failure is tried again, but not in a tight loop.
        if (failed)
            platform::CurrentClock().SleepMs(sliceMs_);
    }
}

} // namespace tools
