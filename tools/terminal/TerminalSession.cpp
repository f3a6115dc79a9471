#include "tools/terminal/TerminalSession.h"

namespace tools::terminal {

TerminalSession::TerminalSession(TerminalEvents events, const gaugelink::LinkSettings& settings,
                                 gaugelink::LinkReporter* reporter)
    : events_(std::move(events)), connection_(settings, reporter) {}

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
    {
        std::lock_guard lock(lock_);
        reply_.clear();
    }
    return reader_.Start([this](std::string_view packet) { return OnPacket(packet); },
                         // The end mark, or a gauge gone: either way the page stops reading.
                         [this](ReaderEnd) { reader_.Post([this] { events_.onEnd(); }); });
}

void TerminalSession::StopReading() {
    reader_.Stop();
}

bool TerminalSession::OnPacket(std::string_view packet) {
    // The packet's text: its bytes up to the first 0 byte.
    const std::string_view text = packet.substr(0, packet.find('\0'));
    const bool endMark = !text.empty() && static_cast<unsigned char>(text.back()) == 0xFF;
    {
        std::lock_guard lock(lock_);
        reply_ += text;
        if (endMark)
            endSeen_ = true;
    }
    reader_.Post([this] { events_.onChunk(); });
    return !endMark;
}

std::string TerminalSession::Reply() const {
    std::lock_guard lock(lock_);
    return reply_;
}

} // namespace tools::terminal
