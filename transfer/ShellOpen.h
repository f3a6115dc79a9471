#pragma once
// The desktop's "open" of a file or folder: xdg-open with the path as its one
// argument, started without a shell and not waited for.
#include <string>

// False when xdg-open cannot be started.
bool ShellOpen(const std::string& path);
