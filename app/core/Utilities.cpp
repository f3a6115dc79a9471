// The microsecond busy wait and the creation of folder paths.
#include "app/core/LumaqApp.h"

#include "core/Clock.h"
#include "core/Folders.h"

#include <chrono>
#include <sys/stat.h>
#include <vector>

namespace app {

std::int64_t GetMicroseconds() {
    const auto sinceStart = platform::CurrentClock().Now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count();
}

void CLumaqAppApp::WaitMicroseconds(std::uint64_t microseconds) {
    // The clock spins without sleeping or yielding; a test's clock records the
    // wait. Beyond what the clock can count in nanoseconds a wait is endless
    // in practice, so it is cut there instead of overflowing.
    platform::CurrentClock().BusyWaitUs(std::int64_t(std::min(microseconds, kLongestWaitMicroseconds)));
}

BOOL CLumaqAppApp::CreateDirectoryPath(const CString& path) {
    if (path.IsEmpty())
        return FALSE;
    if (platform::IsDirectory(path))
        return TRUE;
    // Every level: the text before each "/" and the whole path. The root
    // ("" before a leading "/") is no level to create.
    std::vector<std::string> levels;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] == '/' && i > 0)
            levels.push_back(path.substr(0, i));
    levels.push_back(path);
    // A level that exists or cannot be made is passed over; the last test decides.
    for (const std::string& level : levels)
        ::mkdir(level.c_str(), 0777);
    return platform::IsDirectory(path);
}

} // namespace app
