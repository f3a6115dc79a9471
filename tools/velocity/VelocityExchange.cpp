/*
 * Parses velocity replies, matches units to list entries, and runs one command exchange on a
 * shared GaugeConnection: send, collect the answer, and drain when the reply is not whole. Query
 * and Store only build the command text and pass it to Exchange.
 */
#include "tools/velocity/VelocityExchange.h"

#include "gaugelink/GaugeProtocol.h"

#include <algorithm>
#include <cctype>

namespace tools::velocity {

std::optional<VelocityReply> ParseVelocityReply(std::string_view reply) {
    // The search starts at 1, so a space in the first position does not count. Example: "5 m/s"
    // gives value "5" and unit "m/s", while "5" alone is rejected.
    if (reply.size() < 2 || reply.find(' ', 1) == std::string_view::npos)
        return std::nullopt;
    const std::size_t space = reply.find(' ');
    return VelocityReply{std::string(reply.substr(0, space)), std::string(reply.substr(space + 1))};
}

int FindUnitEntry(const std::vector<std::string>& entries, std::string_view unit) {
    if (unit.empty())
        return -1; // every entry begins with nothing: no unit is no match
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        // The size check keeps std::equal inside the entry; only unit's length is compared, so "M"
        // matches "m/s".
        if (entry.size() >= unit.size() && std::equal(unit.begin(), unit.end(), entry.begin(),
                                                      [&](char a, char b) { return lower(a) == lower(b); }))
            return int(i);
    }
    return -1;
}

Exchanged VelocityExchange::Query(const CString& name, const CString& unit) {
    return Exchange(gaugelink::UserVelocityQueryCommand(name, unit));
}

Exchanged VelocityExchange::Store(const CString& name, const CString& value, const CString& unit) {
    return Exchange(gaugelink::UserVelocityStoreCommand(name, value, unit));
}

Exchanged VelocityExchange::Exchange(const CString& command) {
    Exchanged result;
    result.command = command;
    // A result below 1 returns with end left at its default NotSent, the command already set.
    if (connection_.SendCommand(command) < 1)
        return result;
    // onRead_ is called on every read, whatever its byte count.
    commlib::core::CollectedReply reply = gaugelink::CollectReply(
        connection_.Device(), commlib::core::ReplyKind::Answer, 0, [this](std::size_t) {
            if (onRead_)
                onRead_();
        });
    if (!reply.complete) {
        // Example: a cut-off reply after which the gauge falls quiet gives NoReply; a gauge still
        // sending at the drain limit gives GaugeNeverQuiet.
        result.end = connection_.DrainGaugeInput() == commlib::core::DrainEnd::GivenUp
                         ? ExchangeEnd::GaugeNeverQuiet
                         : ExchangeEnd::NoReply;
        return result;
    }
    result.reply = std::move(reply.content);
    // Only an "ERROR" prefix counts as refusal; the reply text is kept either way.
    result.end = result.reply.starts_with("ERROR") ? ExchangeEnd::Refused : ExchangeEnd::Answered;
    return result;
}

} // namespace tools::velocity
