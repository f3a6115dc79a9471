#pragma once
// The desktop's "open" of a file or folder: xdg-open with the path as its one
// argument, started without a shell and not waited for.
#include <functional>
#include <string>

namespace transfer {

// failed runs when xdg-open cannot be started (at once, on the calling
// thread) or ends with a failure (later, on a thread of its own).
void ShellOpen(const std::string& path, std::function<void()> failed);

} // namespace transfer
