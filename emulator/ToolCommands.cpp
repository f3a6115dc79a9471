/*
 * Installs one handler that answers "echo", "ver" and the user-velocity get and set commands from
 * a shared UserVelocities, and answers "ERROR" to anything else. The file commands are the
 * exception: the handler declines them so another handler can take them. Commands are split into
 * whitespace-separated words. Velocities are stored in m/s and converted on the way in and out.
 */
#include "emulator/ToolCommands.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

namespace gaugeemu {

namespace {

// 1 in/us is 0.0254 m per 0.000001 s, which is 25400 m/s.
constexpr double kMetresPerSecondPerInchPerMicrosecond = 25400.0;

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool IsFileCommand(const std::string& word) {
    return word == "dir" || word == "read" || word == "write";
}

std::string FormatVelocity(double metresPerSecond, const std::string& unit) {
    char text[32];
    // in/us keeps four decimals and m/s none: 5920 m/s reads "0.2331" in in/us and "5920" in m/s.
    if (unit == "in/us")
        std::snprintf(text, sizeof text, "%.4f", metresPerSecond / kMetresPerSecondPerInchPerMicrosecond);
    else
        std::snprintf(text, sizeof text, "%.0f", metresPerSecond);
    return text;
}

bool KnownUnit(const std::string& unit) {
    return unit == "in/us" || unit == "m/s";
}

// The reply to a velocity command, empty when the command is malformed.
std::string VelocityReply(UserVelocities& state, const std::vector<std::string>& w) {
    if (w.size() == 4 && w[0] == "get" && state.metresPerSecond.count(w[2]) && KnownUnit(w[3]))
        return FormatVelocity(state.metresPerSecond[w[2]], w[3]) + " " + w[3];
    if (w.size() == 5 && w[0] == "set" && state.metresPerSecond.count(w[2]) && KnownUnit(w[4])) {
        char* end = nullptr;
        const double value = std::strtod(w[3].c_str(), &end);
        // Rejects a value that has no number at all or has trailing text such as "12x".
        if (end == w[3].c_str() || *end)
            return {};
        // "set user velocity1 0.2331 in/us" stores 0.2331 * 25400 = 5920.74 m/s.
        state.metresPerSecond[w[2]] = w[4] == "in/us" ? value * kMetresPerSecondPerInchPerMicrosecond : value;
        return "OK";
    }
    return {};
}

} // namespace

std::shared_ptr<UserVelocities> AddToolCommands(Gauge& gauge) {
    auto state = std::make_shared<UserVelocities>();
    gauge.AddHandler([state](Gauge& g, std::string_view command) {
        // Echo is checked before the split into words, so its bytes come back unchanged, spaces
        // included.
        if (command.substr(0, 5) == "echo ") {
            g.SendText(command.substr(5));
            return true;
        }
        const std::vector<std::string> w = Words(command);
        // Declining leaves "dir", "read" and "write" for another handler.
        if (!w.empty() && IsFileCommand(w[0]))
            return false;
        if (w.size() == 1 && w[0] == "ver") {
            g.SendText(state->version + "\r\n");
            return true;
        }
        std::string reply;
        if (w.size() >= 2 && w[1] == "user")
            reply = VelocityReply(*state, w);
        // Unknown commands, malformed velocity commands and unknown velocities or units all get
        // "ERROR".
        g.SendText(reply.empty() ? "ERROR" : reply);
        return true;
    });
    return state;
}

} // namespace gaugeemu
