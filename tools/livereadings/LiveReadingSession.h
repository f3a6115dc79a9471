#pragma once
// The live readings' hold on the gauge's stream, without a window: the reader
// thread on the page's device, the assembler that makes whole readings of the
// packets, and the queue of readings that wait for the page. The reader tells
// the page through one posted call at a time (onNews, on the user-interface
// thread), however fast the gauge sends; the page then takes every reading
// queued so far. What the page's stream box shows of the stream since the
// last end mark is a ShownStream: bounded, and taken by the box a few times a
// second, so the reader posts nothing for it.
#include "gaugelink/UsbDevice.h"
#include "tools/livereadings/ReadingAssembler.h"
#include "tools/reader/GaugeReader.h"
#include "tools/reader/ShownStream.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tools::livereadings {

class LiveReadingSession {
  public:
    // What the stream box keeps of the stream: a few readings' worth, so that
    // a burst costs the window little when the box takes it.
    static constexpr std::size_t kShownBytes = 16 * 1024;

    LiveReadingSession(gaugelink::CUsbDevice& device, std::function<void()> onNews);
    ~LiveReadingSession(); // Stop
    LiveReadingSession(const LiveReadingSession&) = delete;
    LiveReadingSession& operator=(const LiveReadingSession&) = delete;

    // Starts the reader on the open device; false while one runs. What is
    // queued stays queued.
    bool Start();
    // Stops the reader and waits for it; the queue stays for the page to take.
    void Stop();
    bool Started() const { return reader_.Started(); }

    // A read has happened since the page was set up.
    bool ReadSeen();
    // The last packet was the end mark (cleared by taking it).
    bool TakeEndMarkSeen();
    // The readings queued, oldest first, as UTF-8; the queue is empty after.
    std::vector<std::string> TakeReadings();
    std::size_t Pending();
    // The stream since the last end mark, for the stream box.
    ShownStream& Shown() { return shown_; }
    // Forgets the stream shown and the reading under way.
    void ClearStream();

  private:
    bool OnPacket(std::string_view packet);
    void OnQuietRead();
    // Under lock_.
    void Queue(std::string reading);
    void Tell();

    std::function<void()> onNews_;
    std::mutex lock_;
    ReadingAssembler assembler_;
    std::deque<std::string> readings_;
    ShownStream shown_;
    std::string tail_; // the stream's last bytes, for a ",MAX DATA" cut across packets
    bool maxData_ = false;
    bool readSeen_ = false;
    bool endMarkSeen_ = false;
    std::atomic<bool> told_{false}; // a call is posted and has not run yet
    GaugeReader reader_;            // last: it stops before the rest goes
};

} // namespace tools::livereadings
