#pragma once
// A thread that reads the gauge's reply endpoint until it is stopped, for
// the pages that watch the gauge while the user works (terminal, live
// readings). It reads in short slices so that a stop request is heard within
// one slice and the page's writes get the device between two reads (see
// CUsbDevice). It never touches a window: its handlers run on the reader
// thread and tell the page through Post, which queues onto the
// user-interface thread. A post made by a run that has been stopped since,
// or by a reader that has been destroyed, is dropped there.
//
// A page owns one reader beside its device and stops it (Stop, or the
// destructor) before it closes the gauge. Stop joins the thread: never call
// it while holding a lock that the handlers take.
#include "gaugelink/UsbDevice.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

namespace tools {

inline constexpr int kReaderSliceMs = 75;

// Why a run ended by itself.
enum class ReaderEnd {
    ByHandler,  // the packet handler asked to end
    DeviceLost, // the gauge is gone (unplugged): further reads cannot succeed
};

class GaugeReader {
  public:
    // On the reader thread, for every read that brought 1 to 64 bytes;
    // false ends the run.
    using PacketHandler = std::function<bool(std::string_view packet)>;
    // On the reader thread, when the run ended by itself (not by Stop).
    using EndHandler = std::function<void(ReaderEnd)>;
    // On the reader thread, after a read that brought nothing and did not end
    // the run (a time-out, or a failure that is tried again).
    using EmptyReadHandler = std::function<void()>;

    explicit GaugeReader(gaugelink::CUsbDevice& device, int sliceMs = kReaderSliceMs);
    ~GaugeReader(); // Stop
    GaugeReader(const GaugeReader&) = delete;
    GaugeReader& operator=(const GaugeReader&) = delete;

    // Starts a run; false (and nothing happens) while one is running.
    bool Start(PacketHandler onPacket, EndHandler onEnd = nullptr, EmptyReadHandler onEmptyRead = nullptr);
    // Asks the run to end, waits for the thread and forgets it; what the run
    // posted and has not been delivered yet is dropped. Nothing when idle.
    void Stop();
    // A run was started and has not been stopped (it may have ended by itself).
    bool Started() const { return thread_.joinable(); }
    // From a handler: the run ends once the handler returns, without the end
    // handler, so that a Stop afterwards need not wait out a read.
    void EndRun() { stop_ = true; }

    // From the handlers: runs call on the user-interface thread, unless this
    // run has been stopped (or the reader destroyed) by then.
    void Post(std::function<void()> call);

  private:
    void Run(const PacketHandler& onPacket, const EndHandler& onEnd, const EmptyReadHandler& onEmptyRead);

    gaugelink::CUsbDevice& device_;
    int sliceMs_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    // Counts the runs stopped; shared with the posted calls, which outlive the reader.
    std::shared_ptr<std::atomic<int>> stopped_ = std::make_shared<std::atomic<int>>(0);
    int runTag_ = 0; // set before the thread starts, read by it
};

} // namespace tools
