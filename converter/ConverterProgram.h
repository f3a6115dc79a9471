#pragma once

namespace converter {
// The converter's run: command line, session, export, console lines and
// exit code. One run converts one file.

// argv[0] is the program; exactly three arguments follow: path, mode
// (d or g) and verbosity (v or a). Returns the exit code, 0 or 1.
int RunConverter(int argc, const char* const* argv);

} // namespace converter
