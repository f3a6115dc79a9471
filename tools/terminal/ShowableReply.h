#pragma once
// The gauge's reply as the response box shows it: printable ASCII, the line
// breaks and tabs as they are, every other byte (control bytes, the end mark
// 0xFF, bytes above 0x7E) as "\xNN", so nothing the gauge sends can reach the
// box as anything but text. Byte by byte, so a reply can be shown packet by
// packet (a tools::ShownStream escape).
#include <cstddef>
#include <string>
#include <string_view>

namespace tools::terminal {

// Appends the shown form of every byte of reply to shown; returns their count.
std::size_t AppendShowableReply(std::string_view reply, std::string& shown);

} // namespace tools::terminal
