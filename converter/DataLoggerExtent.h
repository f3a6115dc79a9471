#pragma once
// Whether the bytes of a data-logger file are the whole file, as far as its
// own layout tells: it must reach the end of its fixed areas (header, labels
// of the manual types, setups and notes) and, when its header opens, the end
// of its record index and of every block the index names. A file the reader
// refuses for its content tells nothing beyond its fixed areas; NOTES, SETUP
// and INCREMENTAL files give no count of readings and tell nothing beyond
// them either. Prints no console lines.
#include <cstdint>
#include <span>

namespace converter {

bool IsWholeDataLoggerFile(std::span<const std::uint8_t> bytes);

} // namespace converter
