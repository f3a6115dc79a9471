#include "tools/velocity/VelocityExchange.h"

#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "gaugelink/GaugeProtocol.h"

#include <algorithm>
#include <cctype>

namespace tools::velocity {

std::optional<VelocityReply> ParseVelocityReply(std::string_view reply) {
    if (reply.size() < 2 || reply.find(' ', 1) == std::string_view::npos)
        return std::nullopt;
    const std::size_t space = reply.find(' ');
    return VelocityReply{std::string(reply.substr(0, space)), std::string(reply.substr(space + 1))};
}

int FindUnitEntry(const std::vector<std::string>& entries, std::string_view unit) {
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (entry.size() >= unit.size() && std::equal(unit.begin(), unit.end(), entry.begin(),
                                                      [&](char a, char b) { return lower(a) == lower(b); }))
            return int(i);
    }
    return -1;
}

std::string VelocityExchange::Query(const CString& name, const CString& unit) {
    if (!Send("get user " + name + " " + unit))
        return {};
    return CollectReply();
}

int VelocityExchange::Store(const CString& name, const CString& value, const CString& unit) {
    if (!Send("set user " + name + " " + value + " " + unit))
        return -1;
    CollectReply();
    return 0;
}

bool VelocityExchange::Send(const CString& command) {
    if (connection_.SendCommand(command) >= 1)
        return true;
    AfxMessageBox(app::LumaqApp().GetMessageText("IDS_ERR_USBSEND", app::IDS_ERR_USBSEND), MB_ICONERROR);
    return false;
}

std::string VelocityExchange::CollectReply() {
    gaugelink::CUsbDevice& device = connection_.Device();
    // Until a read fails; a gauge that sends only empty packets ends the reply
    // as a time-out does, one that never stops is cut off at the reply bound.
    gaugelink::QuietSpan quiet(device.ReadTimeoutMs(0));
    std::string reply;
    std::size_t total = 0;
    char buffer[gaugelink::CUsbDevice::kReadBufferSize];
    for (int n; (n = device.Read(gaugelink::CUsbDevice::kReadEndpoint, buffer, sizeof buffer)) >= 0;) {
        total += std::size_t(n);
        const std::string_view text(buffer, std::char_traits<char>::length(buffer));
        if (!text.empty() && static_cast<unsigned char>(text.back()) != 0xFF)
            reply += text;
        if (quiet.Passed(n) || total > commlib::core::kMaxReplyBytes)
            break;
    }
    return reply;
}

} // namespace tools::velocity
