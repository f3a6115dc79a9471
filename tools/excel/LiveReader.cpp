/*
 * Runs one reader thread that reads the gauge in slices and hands each slice to a handler. Each
 * read holds the process-wide mutex that WriteToGauge also takes, so a read and a write never
 * overlap on the device. Start launches Run with the handler. Stop sets the atomic flag, which Run
 * checks only between slices, and then joins the thread.
 */
#include "tools/excel/LiveReader.h"

#include <cerrno>

namespace tools {

std::mutex& GaugeDeviceMutex() {
    // A function-local static is built once, on first use, even when two threads first call it at
    // the same time.
    static std::mutex mutex;
    return mutex;
}

int WriteToGauge(CUsbDevice& device, int endpoint, const std::string& bytes) {
    std::lock_guard lock(GaugeDeviceMutex());
    return device.Write(endpoint, bytes.data(), int(bytes.size()));
}

bool LiveReader::Start(ChunkHandler onChunk) {
    // A thread that is still joinable blocks a new start, even one whose Run has already returned,
    // until Stop joins it.
    if (thread_.joinable())
        return false;
    // The flag is cleared before the thread starts, so a Stop from an earlier run does not end the
    // new run at once.
    stop_ = false;
    thread_ = std::thread([this, onChunk = std::move(onChunk)] { Run(onChunk); });
    return true;
}

void LiveReader::Stop() {
    stop_ = true;
    // On the reader thread itself, for example when the handler calls Stop, a thread cannot join
    // itself, so only the flag is set.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void LiveReader::Run(const ChunkHandler& onChunk) {
    char buffer[CUsbDevice::kReadBufferSize];
    while (!stop_) {
        Chunk chunk;
        {
            std::lock_guard lock(GaugeDeviceMutex());
            // A result n > 0 means bytes were read. A negative n is a failure, which
            // LastReadTimedOut splits into a silent gauge or a lost one. Zero leaves an empty
            // chunk with both flags false.
            const int n = device_.ReadSlice(buffer, sliceMs_);
            if (n > 0)
                chunk.bytes.assign(buffer, std::size_t(n));
            else if (n < 0) {
                chunk.timedOut = device_.LastReadTimedOut();
                chunk.deviceLost = !chunk.timedOut;
            }
        }
        // The handler runs after the lock is released, so a handler that writes to the gauge does
        // not wait on the mutex.
        onChunk(chunk);
        // A lost gauge answers at once: do not spin on it.
        if (chunk.deviceLost)
            std::this_thread::sleep_for(std::chrono::milliseconds(sliceMs_));
    }
}

} // namespace tools
