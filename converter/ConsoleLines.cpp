#include "ConsoleLines.h"

namespace converter {

namespace {
std::FILE* g_console = nullptr;
thread_local int t_quiet = 0;
} // namespace

std::FILE* ConsoleStream() {
    return g_console != nullptr ? g_console : stdout;
}

void SetConsoleStream(std::FILE* stream) {
    g_console = stream;
}

void PrintConsoleLine(std::string_view text) {
    if (t_quiet > 0)
        return;
    std::FILE* out = ConsoleStream();
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

} // namespace converter

namespace converter {

QuietConsole::QuietConsole() {
    ++t_quiet;
}

QuietConsole::~QuietConsole() {
    --t_quiet;
}

} // namespace converter
