#pragma once
// The terminal's hold on the gauge, without a window: its own connection, a
// raw command written to 0x02 as typed, and the reader that collects the
// reply packet by packet until the end mark 0xFF, a stop, or the loss of the
// gauge. The reply goes into a ShownStream, which the page's response box
// takes from at its own pace; the end-mark flag is shared with the reader
// under the session's lock. The page hears of the end by its callback, on
// the user-interface thread.
//
// A reply stopped before its end may still be coming: its rest is pending
// until the reader has drained it (DrainRest), so that the next command's
// reply starts with that command's answer; a gauge that does not stop
// sending is given up at the drain's limit.
#include "commlib/core/Drain.h"
#include "core/CString.h"
#include "gaugelink/GaugeConnection.h"
#include "tools/reader/GaugeReader.h"
#include "tools/reader/ShownStream.h"

#include <functional>
#include <mutex>
#include <optional>

namespace tools::terminal {

class TerminalSession {
  public:
    // The link's settings and reporter go to its connection.
    // onEnd: the reader ended by itself; the page stops reading.
    // onDrained: the rest of a stopped reply is drained (Quiet: also when the
    // gauge is gone), or the gauge was given up (GivenUp).
    TerminalSession(std::function<void()> onEnd, std::function<void(commlib::core::DrainEnd)> onDrained,
                    const gaugelink::LinkSettings& settings, gaugelink::LinkReporter* reporter);
    // Stops the reader, then closes the gauge when this session opened it.
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Opens the gauge unless open; without it, reports NotOpened (after what
    // opening reports itself). True when open.
    bool Connect();
    // When open: a reset first if the reader met the end mark, then close.
    void Close();
    bool IsOpen() const { return connection_.IsOpen(); }

    // The command's bytes, no terminator: the write's result (-1 when not open).
    int Write(const CString& command);

    // Empties the reply and starts the reader; false when it already runs
    // (draining too) or the gauge is not open.
    bool StartReading();
    // Stops the reader, reading or draining, and waits for it; the gauge stays
    // open. A reply stopped before its end mark (the gauge not lost) leaves
    // its rest pending, as does a drain stopped before the gauge fell quiet.
    void StopReading();
    bool Reading() const { return reader_.Started(); }

    // When a rest is pending: opens the gauge unless open (without a report;
    // no gauge, no rest) and reads and drops what it still sends, until it
    // is quiet for a read time-out, or the settings' drainLimitMs has
    // passed while it still sends; then onDrained. False when nothing is
    // drained. The page stops the drain (StopReading) when it hears onDrained.
    bool DrainRest();
    bool Draining() const { return draining_; }
    int DrainLimitMs() const { return connection_.Settings().drainLimitMs; }
    bool RestPending() const { return restPending_; }

    // The reply collected since the reader started, as the response box shows it.
    ShownStream& Reply() { return reply_; }

  private:
    bool OnPacket(std::string_view packet);
    // The drain's reader-thread side: a packet, an empty read, the run's end.
    bool OnDrainRead(std::size_t bytes);
    void EndDrain(commlib::core::DrainEnd end);

    // What the drain's reader thread keeps; set before its run starts.
    struct Drain {
        commlib::core::DrainWatch watch;
        bool ended = false; // quiet, gone or given up: onDrained is posted
    };

    std::function<void()> onEnd_;
    std::function<void(commlib::core::DrainEnd)> onDrained_;
    gaugelink::GaugeConnection connection_;
    ShownStream reply_;
    std::mutex lock_;
    bool endSeen_ = false;     // under lock_
    bool endedItself_ = false; // under lock_: the reading run met the end mark or lost the gauge
    // The user-interface thread's.
    bool draining_ = false;
    bool restPending_ = false;
    std::optional<Drain> drain_;
    GaugeReader reader_{connection_.Device()}; // last: it goes before the connection
};

} // namespace tools::terminal
