#pragma once
// The file commands every data gauge answers:
//   "dir <folder>"        the listing "NAME,TYPE,DATE\r\n" per file, then the end mark
//   "read <folder>/<base>" the file whose name before its "." (or whose whole
//                          name) is base: text with the end mark, or raw bytes
//                          for .BIN, .BMP and .ZEN;
//                          "read /sd/datalog/SCREEN" is the screen picture
//   "write <folder>/<base>" an upload of <base>.CSV: one reply to the command and
//                          one to each line written, until a zero-length write
// Unknown files and commands get no answer.
#include "emulator/Gauge.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace gaugeemu {

std::shared_ptr<CommandHandler> MakeStandardCommands();

// "/dev/datalog/GRID1" -> {"/dev/datalog", "GRID1"}.
std::pair<std::string, std::string> SplitGaugePath(std::string_view path);

} // namespace gaugeemu
