/*
 * Runs the terminal's own gauge link. Connect opens it, Write sends the command's bytes, and
 * StartReading runs the reader; its OnPacket adds each packet to the shown reply and records the
 * end mark under lock_. StopReading uses endedItself_, or the drain's ended flag, to decide
 * whether the rest of a reply is still pending. DrainRest then runs the reader again, feeding byte
 * counts and empty reads to a DrainWatch until EndDrain. Both callbacks are posted through the
 * reader, and Close resets the device before closing once the end mark was seen.
 */
#include "tools/terminal/TerminalSession.h"

#include "gaugelink/GaugeProtocol.h"
#include "tools/terminal/ShowableReply.h"

namespace tools::terminal {

TerminalSession::TerminalSession(std::function<void()> onEnd,
                                 std::function<void(commlib::core::DrainEnd)> onDrained,
                                 const gaugelink::LinkSettings& settings, gaugelink::LinkReporter* reporter)
    : onEnd_(std::move(onEnd)), onDrained_(std::move(onDrained)), connection_(settings, reporter),
      reply_(AppendShowableReply) {}

// Stopping first means no reader run is still using the device or the reply when the gauge is
// closed.
TerminalSession::~TerminalSession() {
    StopReading();
    Close();
}

bool TerminalSession::Connect() {
    if (connection_.OpenGauge())
        return true;
    connection_.ReportNotOpened();
    return false;
}

void TerminalSession::Close() {
    if (!connection_.IsOpen())
        return;
    bool endSeen;
    {
        // Reading and clearing endSeen_ together means a reset happens at most once for each end
        // mark seen.
        std::lock_guard lock(lock_);
        endSeen = endSeen_;
        endSeen_ = false;
    }
    if (endSeen)
        connection_.Device().Reset();
    connection_.Device().Close();
    connection_.m_bUsbOpen = 0;
}

int TerminalSession::Write(const CString& command) {
    if (!connection_.IsOpen())
        return -1;
    return connection_.Device().Write(gaugelink::kCommandEndpoint, command.c_str(), command.GetLength());
}

bool TerminalSession::StartReading() {
    if (!connection_.IsOpen() || reader_.Started())
        return false;
    // The reply is emptied before the run, so the response box starts with this command's answer.
    reply_.Clear();
    {
        std::lock_guard lock(lock_);
        // Cleared so that StopReading judges this run alone: a stop before the end mark then
        // leaves the rest pending.
        endedItself_ = false;
    }
    return reader_.Start([this](std::string_view packet) { return OnPacket(packet); },
                         // The end mark, or a gauge gone: either way the page stops reading.
                         [this](ReaderEnd) {
                             {
                                 std::lock_guard lock(lock_);
                                 endedItself_ = true;
                             }
                             // Posted rather than called, so onEnd_ runs on the user-interface
                             // thread, not on the reader's.
                             reader_.Post([this] { onEnd_(); });
                         });
}

void TerminalSession::StopReading() {
    if (!reader_.Started())
        return;
    reader_.Stop();
    // A drain stopped before its watch ended keeps the rest pending, so a later DrainRest takes it
    // up again; drain_ is dropped only after Stop, so the reader's callbacks no longer use it.
    if (draining_) {
        restPending_ = !drain_->ended;
        drain_.reset();
        draining_ = false;
        return;
    }
    std::lock_guard lock(lock_);
    // Example: a stop after three packets with no 0xFF sets restPending_; a run that met the end
    // mark or lost the gauge clears it.
    restPending_ = !endedItself_;
}

bool TerminalSession::DrainRest() {
    if (!restPending_ || reader_.Started())
        return false;
    if (!connection_.OpenGauge()) {
        restPending_ = false; // a gauge that is gone sends nothing more
        return false;
    }
    // The quiet time comes from the device's read time-out and the overall limit from the
    // settings.
    const auto quietTime = std::chrono::milliseconds(connection_.Device().ReadTimeoutMs(0));
    const auto limit = std::chrono::milliseconds(connection_.Settings().drainLimitMs);
    // drain_ must exist before the run starts, because every drain callback dereferences it.
    drain_.emplace(Drain{commlib::core::DrainWatch(quietTime, limit, gaugelink::LinkClockNow)});
    // A gauge that is gone sends nothing more: the drain is over.
    draining_ = reader_.Start([this](std::string_view packet) { return OnDrainRead(packet.size()); },
                              [this](ReaderEnd) { EndDrain(commlib::core::DrainEnd::Quiet); },
                              [this] { OnDrainRead(0); });
    return draining_;
}

bool TerminalSession::OnDrainRead(std::size_t bytes) {
    // Hear gets the bytes of each read, 0 for an empty one, and returns an end only once the watch
    // has decided.
    if (const auto end = drain_->watch.Hear(int(bytes)))
        EndDrain(*end);
    // True keeps the run going; the run is ended by EndRun inside EndDrain.
    return true;
}

void TerminalSession::EndDrain(commlib::core::DrainEnd end) {
    // Once ended, a second call, such as the run's own end after EndRun, posts nothing more, so
    // onDrained_ is heard once per drain.
    if (drain_->ended)
        return;
    drain_->ended = true;
    reader_.EndRun();
    reader_.Post([this, end] { onDrained_(end); });
}

bool TerminalSession::OnPacket(std::string_view packet) {
    // Every byte counts and is shown, 0 bytes included; a packet that ends
    // in 0xFF is the end mark.
    const bool endMark = static_cast<unsigned char>(packet.back()) == 0xFF;
    reply_.Add(packet);
    if (endMark) {
        std::lock_guard lock(lock_);
        endSeen_ = true;
    }
    // False on the end mark ends the reader's run, after the packet itself has been added to the
    // reply.
    return !endMark;
}

} // namespace tools::terminal
