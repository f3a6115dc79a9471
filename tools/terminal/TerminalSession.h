#pragma once
// The terminal's hold on the gauge, without a window: its own connection, a
// raw command written to 0x02 as typed, and the reader that collects the
// reply packet by packet until the end mark 0xFF, a stop, or the loss of the
// gauge. The reply goes into a ShownStream, which the page's response box
// takes from at its own pace; the end-mark flag is shared with the reader
// under the session's lock. The page hears of the end by its callback, on
// the user-interface thread.
#include "core/CString.h"
#include "gaugelink/GaugeConnection.h"
#include "tools/reader/GaugeReader.h"
#include "tools/reader/ShownStream.h"

#include <functional>
#include <mutex>

namespace tools::terminal {

class TerminalSession {
  public:
    // The link's settings and reporter go to its connection.
    // onEnd: the reader ended by itself; the page stops reading.
    TerminalSession(std::function<void()> onEnd, const gaugelink::LinkSettings& settings,
                    gaugelink::LinkReporter* reporter);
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

    // Empties the reply and starts the reader; false when it already runs or
    // the gauge is not open.
    bool StartReading();
    // Stops the reader and waits for it; the gauge stays open.
    void StopReading();
    bool Reading() const { return reader_.Started(); }

    // The reply collected since the reader started, as the response box shows it.
    ShownStream& Reply() { return reply_; }

  private:
    bool OnPacket(std::string_view packet);

    std::function<void()> onEnd_;
    gaugelink::GaugeConnection connection_;
    ShownStream reply_;
    std::mutex lock_;
    bool endSeen_ = false;
    GaugeReader reader_{connection_.Device()}; // last: it goes before the connection
};

} // namespace tools::terminal
