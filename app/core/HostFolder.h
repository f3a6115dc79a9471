#pragma once
// The host folder as every user builds paths from it: the application's
// setting, the transfer page, file creation and its writers.
#include <string>

namespace app {

// The folder as an absolute path: a relative one is taken against
// startFolder (the start-up folder), so that a later change of the current
// directory cannot move it. "." steps and doubled or trailing "/" are dropped
// (the root stays "/"). An empty path stays empty; with an empty startFolder
// a relative path stays relative.
std::string AbsoluteHostFolder(const std::string& path, const std::string& startFolder);

// The folder data files are created in: the host folder itself when it ends
// in "/DATA" (any case; a trailing "/" does not count), else its "data"
// sub-folder. The host part keeps its case.
std::string HostDataFolder(const std::string& hostFolder);

} // namespace app
