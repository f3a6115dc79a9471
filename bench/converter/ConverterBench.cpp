// Converter throughput and memory. Each conversion runs in a child process,
// so its peak resident memory is its own; the export streams, so memory stays
// flat while the readings double and the time doubles with them. Beside each
// export, a plain copy of its output bytes gives the floor the converter is
// measured against.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "ConverterProgram.h"
#include "GridZenFile.h"
#include "TempFolder.h"
#include "ZenFileBuilder.h"

using namespace converter;

namespace {

// One conversion: ok is set when the child exited with 0. seconds is the wall time from before the
// fork until the wait returns, and peakKb is the child's largest resident size as wait4 reports
// it.
struct Result {
    bool ok = false;
    double seconds = 0;
    long peakKb = 0;
};

// The conversion runs in a forked child whose console output goes to /dev/null. The child calls
// RunConverter with four arguments, as from a command line, and exits with its result. wait4
// collects that child's resource use, so the peak belongs to this conversion alone.
Result Convert(const std::filesystem::path& input, const char* mode) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        std::FILE* quiet = std::fopen("/dev/null", "w");
        SetConsoleStream(quiet);
        const char* argv[] = {"Zentas_DL_File_Converter", input.c_str(), mode, "a"};
        _exit(RunConverter(4, argv));
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    Result result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakKb = usage.ru_maxrss;
    return result;
}

// Seconds to copy a file through a buffer, as cp would.
double CopySeconds(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto start = std::chrono::steady_clock::now();
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        std::vector<char> buffer(128 * 1024);
        // read fails on a last partial block, but gcount still holds its bytes, so they are
        // written before the loop ends.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            out.write(buffer.data(), in.gcount());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Only the time is kept; the copy is deleted.
    std::filesystem::remove(to);
    return seconds;
}

} // namespace

int main() {
    TempFolder folder;
    std::printf("%-10s %-8s %-8s %10s %10s %10s %10s %10s %10s %10s\n", "readings", "a-scans", "mode",
                "in MB", "out MB", "in MB/s", "out MB/s", "peak KB", "copy ms", "x copy");
    // Four inputs: plain and with A-scans, each at 200 and 400 columns. The readings are kGridRows
    // times the columns, so they double between the two sizes.
    for (bool aScans : {false, true}) {
        for (std::uint32_t columns : {200u, 400u}) {
            std::string name = std::string(aScans ? "ascan" : "plain") + std::to_string(columns);
            auto input = WriteGridZenFile(folder / (name + ".zen"), columns, aScans);
            double inMb = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
            for (const char* mode : {"d", "g"}) {
                Result r = Convert(input, mode);
                // The output is looked for under the input's name plus the mode's suffix, e.g.
                // "plain200_grid_output.csv" for mode g.
                auto output =
                    folder / (name + (mode[0] == 'd' ? "_detailed_output.csv" : "_grid_output.csv"));
                double outMb = std::filesystem::exists(output)
                                   ? static_cast<double>(std::filesystem::file_size(output)) / 1e6
                                   : 0.0;
                // Without an output, both the copy time and the ratio to it print 0 rather than
                // dividing by zero.
                double copy =
                    std::filesystem::exists(output) ? CopySeconds(output, folder / "copy.csv") : 0.0;
                std::printf("%-10u %-8s %-8s %10.1f %10.1f %10.1f %10.1f %10ld %10.1f %10.2f%s\n",
                            kGridRows * columns, aScans ? "yes" : "no", mode[0] == 'd' ? "detailed" : "grid",
                            inMb, outMb, inMb / r.seconds, outMb / r.seconds, r.peakKb, copy * 1e3,
                            copy > 0 ? r.seconds / copy : 0.0, r.ok ? "" : "  (export failed)");
                // Inputs and outputs are deleted after use, so the temporary folder holds at most
                // one input and one output at a time.
                std::filesystem::remove(output);
            }
            std::filesystem::remove(input);
        }
    }
    return 0;
}
