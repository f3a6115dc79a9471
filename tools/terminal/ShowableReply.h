#pragma once
// The gauge's reply as the response box shows it: printable ASCII, the line
// breaks and tabs as they are, every other byte (control bytes, the end mark
// 0xFF, bytes above 0x7E) as "\xNN", so nothing the gauge sends can reach the
// box as anything but text.
#include <string>
#include <string_view>

namespace tools::terminal {

std::string ShowableReply(std::string_view reply);

} // namespace tools::terminal
