#pragma once
// The converter's console protocol: lines beginning "INFO: ", "STATUS: " or
// "ERROR: ". The desktop program reads them through a pipe and judges the run
// by them, so every line is flushed at once.

#include <cstdio>
#include <string_view>

namespace converter {

// Where console lines go: standard output unless a test redirects them.
std::FILE* ConsoleStream();
void SetConsoleStream(std::FILE* stream);

// Writes the text verbatim (no formatting) and flushes.
void PrintConsoleLine(std::string_view text);

namespace status_line {
inline constexpr std::string_view kUsage1 = "INFO: Enter two arguments\n";
inline constexpr std::string_view kUsage2 = "INFO: 1. \"Drive:\\file_path\\file_name.zen\"\n";
inline constexpr std::string_view kUsage3 =
    "INFO: 2. d (or D) for detailed output; g (or G) for grid output\n";
inline constexpr std::string_view kUsage4 =
    "INFO: 3. v (or V) for verbose output whole file on console; a (or A) for abbreviated\n";
inline constexpr std::string_view kNameTooLong = "ERROR: File name too long!\n";
inline constexpr std::string_view kMemoryError = "ERROR: memory error!\n";
inline constexpr std::string_view kNotZen = "ERROR: input file name error <not .zen>!\n";
inline constexpr std::string_view kOpening = "STATUS: Opening Datalogger Session...\n";
inline constexpr std::string_view kSeekError = "ERROR: FS_SEEK_ERROR.\n";
inline constexpr std::string_view kReadError = "ERROR: FS_READ_ERROR.\n";
inline constexpr std::string_view kFailed = "ERROR: Operation failed!\n";
inline constexpr std::string_view kFopenFailed = "ERROR: fopen failed.\n";
inline constexpr std::string_view kExporting = "STATUS: Exporting Data Logger File...\n";
inline constexpr std::string_view kCloseFailed = "ERROR: Output file close failed!\n";
inline constexpr std::string_view kDone = "STATUS: Export done.\n";
} // namespace status_line

} // namespace converter
