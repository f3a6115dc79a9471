/*
 * Keeps the console stream in one file-scope pointer; null, the default, means standard output, so
 * SetConsoleStream(nullptr) restores it.
 */
#include "ConsoleLines.h"

namespace converter {

namespace {
std::FILE* g_console = nullptr;
} // namespace

std::FILE* ConsoleStream() {
    return g_console != nullptr ? g_console : stdout;
}

void SetConsoleStream(std::FILE* stream) {
    g_console = stream;
}

void PrintConsoleLine(std::string_view text) {
    std::FILE* out = ConsoleStream();
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

} // namespace converter
