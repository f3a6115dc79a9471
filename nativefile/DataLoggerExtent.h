#pragma once
// Whether the bytes of a data-logger file are the whole file, as far as its
// own layout tells: it must reach the end of its fixed areas (header, labels
// of the manual types, setups and notes) and, when its header opens, the end
// of its record index and of every block the index names, as far as the
// block's own layout declares it (an A-scan block its whole size, a B-scan
// block the end of its samples), whatever a reader takes from it. A file the
// reader refuses for its content tells nothing beyond its fixed areas, a
// record refused for its content nothing beyond the records before it;
// NOTES, SETUP and INCREMENTAL files give no count of readings and tell
// nothing beyond their fixed areas either. The cost is linear in the file's
// size whatever its index names: only the fields that place and size a block
// are read, never its samples.
#include <cstdint>
#include <span>

namespace nativefile {

bool IsWholeDataLoggerFile(std::span<const std::uint8_t> bytes);
// The same check of a regular file open for reading (a download kept on
// disk), mapped rather than read; false when it cannot be mapped.
bool IsWholeDataLoggerFile(int fd);

} // namespace nativefile
