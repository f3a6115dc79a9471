/*
 * Runs the converter from its command line: it checks the three arguments and the path's length,
 * opens the .zen input as a data-logger session, exports it into a CSV output named after it and
 * commits that output. Each failure prints one ERROR line and returns 1; progress goes out as
 * STATUS lines, and success returns 0.
 */
#include "ConverterProgram.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "ConsoleLines.h"
#include "CsvOutput.h"
#include "ExportDispatcher.h"
#include "nativefile/DataLoggerSession.h"

namespace converter {

namespace {

// A path of 300 characters or more is refused before any file is touched.
constexpr std::size_t kMaxPathLength = 299;

bool IsModeLetter(char c) {
    return c == 'd' || c == 'D' || c == 'g' || c == 'G';
}
bool IsVerbosityLetter(char c) {
    return c == 'v' || c == 'V' || c == 'a' || c == 'A';
}

int Usage() {
    PrintConsoleLine(status_line::kUsage1);
    PrintConsoleLine(status_line::kUsage2);
    PrintConsoleLine(status_line::kUsage3);
    PrintConsoleLine(status_line::kUsage4);
    return 1;
}

int Fail(std::string_view line) {
    PrintConsoleLine(line);
    return 1;
}

// Every failed read of the input, as it happens, before the line that ends the run.
void PrintReadFailure(nativefile::InputFile::Result failure) {
    // A seek failure prints its own line; every other failure result prints the read error line.
    PrintConsoleLine(failure == nativefile::InputFile::Result::SeekError ? status_line::kSeekError
                                                                         : status_line::kReadError);
}

bool HasZenExtension(std::string_view path) {
    if (path.size() < 4)
        return false;
    // Only an all-upper or all-lower extension passes, so "a.Zen" is refused.
    std::string_view tail = path.substr(path.size() - 4);
    return tail == ".ZEN" || tail == ".zen";
}

int Convert(const std::string& path, bool detailed, bool verbose) {
    std::string outputName;
    try {
        // Reserving room for the output's suffix up front turns an allocation failure into the
        // memory error line rather than an exception.
        outputName.reserve(path.size() + 26);
    } catch (const std::bad_alloc&) {
        return Fail(status_line::kMemoryError);
    }
    outputName = path;
    if (!HasZenExtension(path))
        return Fail(status_line::kNotZen);

    PrintConsoleLine(status_line::kOpening);
    auto session = std::make_unique<nativefile::DataLoggerSession>();
    if (!nativefile::OpenDataLoggerSession(*session, path, PrintReadFailure))
        return Fail(status_line::kFailed);

    // Drops the four-character extension: "a.zen" in detailed mode becomes
    // "a_detailed_output.csv".
    outputName.resize(outputName.size() - 4);
    outputName += detailed ? "_detailed_output.csv" : "_grid_output.csv";
    CsvOutput output;
    if (!output.Create(outputName))
        return Fail(status_line::kFopenFailed);
    output.SetVerbose(verbose);

    PrintConsoleLine(status_line::kExporting);
    // The exporter gets the mode as 1 for detailed and 0 for grid.
    if (!ExportDataLoggerFile(*session, detailed ? 1 : 0, output)) {
        output.Discard(); // an earlier output stays as it was
        return Fail(status_line::kFailed);
    }
    if (!output.Commit())
        return Fail(status_line::kCloseFailed);
    PrintConsoleLine(status_line::kDone);
    return 0;
}

} // namespace

int RunConverter(int argc, const char* const* argv) {
    // Only the first letter of each option is checked, so "dx" counts as d and an empty option
    // shows the usage.
    if (argc != 4 || !IsModeLetter(argv[2][0]) || !IsVerbosityLetter(argv[3][0]))
        return Usage();
    bool detailed = argv[2][0] == 'd' || argv[2][0] == 'D';
    bool verbose = argv[3][0] == 'v' || argv[3][0] == 'V';
    std::string_view path = argv[1];
    if (path.size() > kMaxPathLength)
        return Fail(status_line::kNameTooLong);
    return Convert(std::string(path), detailed, verbose);
}

} // namespace converter
