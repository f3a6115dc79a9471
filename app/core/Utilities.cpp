// The microsecond busy wait and the creation of folder paths.
#include "app/core/LumaqApp.h"

#include "core/Clock.h"
#include "core/Folders.h"

#include <chrono>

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
    return !path.IsEmpty() && !platform::MakeFolderPath(path);
}

} // namespace app
