#include "tools/terminal/TerminalSession.h"

#include "tools/terminal/ShowableReply.h"

namespace tools::terminal {

TerminalSession::TerminalSession(std::function<void()> onEnd, const gaugelink::LinkSettings& settings,
                                 gaugelink::LinkReporter* reporter)
    : onEnd_(std::move(onEnd)), connection_(settings, reporter), reply_(AppendShowableReply) {}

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
    reply_.Clear();
    return reader_.Start([this](std::string_view packet) { return OnPacket(packet); },
                         // The end mark, or a gauge gone: either way the page stops reading.
                         [this](ReaderEnd) { reader_.Post([this] { onEnd_(); }); });
}

void TerminalSession::StopReading() {
    reader_.Stop();
}

bool TerminalSession::OnPacket(std::string_view packet) {
    // The packet's text: its bytes up to the first 0 byte.
    const std::string_view text = packet.substr(0, packet.find('\0'));
    const bool endMark = !text.empty() && static_cast<unsigned char>(text.back()) == 0xFF;
    reply_.Add(text);
    if (endMark) {
        std::lock_guard lock(lock_);
        endSeen_ = true;
    }
    return !endMark;
}

} // namespace tools::terminal
