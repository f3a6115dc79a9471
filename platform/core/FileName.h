#pragma once
// The one rule of a file name joined to a folder, for the library and the
// program alike (a name the gauge lists, a name the user types).
#include <string_view>

namespace platform {

// The name stays inside the folder it is joined to: it is not empty, "." or
// "..", and holds no "/", "\\" or control byte (a line end would also split
// the gauge command that names it).
bool StaysInFolder(std::string_view name);

} // namespace platform
