#pragma once
// The reader thread of a tool page that listens to the gauge: it reads the
// gauge in short slices, each under the device's mutex (which every write to
// the gauge takes as well), hands each chunk to the page's callback on the
// reader thread, and stops between two slices when asked. The callback must
// not wait for the user-interface thread: it posts.
#include "gaugelink/UsbDevice.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tools {

// The mutex of the one gauge connection of the process: reads and writes
// take it, so a write never interleaves with a read slice.
std::mutex& GaugeDeviceMutex();

// One write to the gauge under the device mutex; CUsbDevice::Write's result.
int WriteToGauge(CUsbDevice& device, int endpoint, const std::string& bytes);

class LiveReader {
  public:
    static constexpr int kDefaultSliceMs = 80;
    // Every read slice, with its bytes (empty after a time-out); a failed
    // slice reports deviceLost when the gauge is gone rather than silent.
    struct Chunk {
        std::string bytes;
        bool timedOut = false;
        bool deviceLost = false;
    };
    using ChunkHandler = std::function<void(const Chunk&)>;

    explicit LiveReader(CUsbDevice& device, int sliceMs = kDefaultSliceMs)
        : device_(device), sliceMs_(sliceMs) {}
    ~LiveReader() { Stop(); }
    LiveReader(const LiveReader&) = delete;
    LiveReader& operator=(const LiveReader&) = delete;

    // false (and nothing started) while a reader runs.
    bool Start(ChunkHandler onChunk);
    // Asks the reader to stop and waits for it: at most one slice.
    void Stop();
    bool Running() const { return thread_.joinable(); }

  private:
    void Run(const ChunkHandler& onChunk);

    CUsbDevice& device_;
    int sliceMs_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace tools
