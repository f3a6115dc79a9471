// Loads generated converter files of 25,000, 50,000 and 100,000 readings, each
// with a 180-point A-scan, and prints time and peak memory per load (also as a
// multiple of the file's size). Then a file that is one line of 300 MB of
// short cells, which holds no reading: its goal is under 1.5 times the file.
// Each load runs in a child process of its own so that its peak memory is its own.
// Usage: dataview_load_bench [readings] [line MB]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "BenchDataFile.h"
#include "InChild.h"
#include "dataview/DataFileLoader.h"

namespace {

// Runs in the child: loads and prints one result line.
int LoadOnce(const std::string& path, int readings) {
    const auto start = std::chrono::steady_clock::now();
    const dataview::DataFileLoadResult result = dataview::LoadDataLoggerCsvFile(path);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!result.Ok()) {
        std::fprintf(stderr, "load failed\n");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double mb = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("%9d %9d %9.1f %10.1f %9.1f %11.1f %9.2f\n", readings, result.file.ReadingRowCount(), mb, ms,
                ms / mb, peakMb, peakMb / mb);
    return result.file.setupRows.size() == 2 ? 0 : 1;
}

bool LoadInChild(const std::string& path, int readings) {
    return bench::RunInChild([&] { return LoadOnce(path, readings); });
}

// One line of 8-byte cells ("1234567,"), no line end.
bool WriteOneLineFile(const std::string& path, int megabytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::string chunk;
    for (int i = 0; i < 131072; ++i)
        chunk += "1234567,";
    bool ok = true;
    for (int mb = 0; mb < megabytes && ok; ++mb)
        ok = std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
    return std::fclose(out) == 0 && ok;
}

// Loads the one-line file in a child and says whether the goal was met.
bool LoadOneLineInChild(const std::string& path) {
    constexpr double kPeakGoalTimesFile = 1.5;
    return bench::RunInChild([&] {
        const auto start = std::chrono::steady_clock::now();
        const dataview::DataFileLoadResult result = dataview::LoadDataLoggerCsvFile(path);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double mb = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
        const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        std::printf("one line of %.1f MB: %zu header cells, %.1f ms, peak RSS %.1f MB, %.3f x file "
                    "(goal under %.1f: %s)\n",
                    mb, result.file.headerNames.size(), ms, peakMb, peakMb / mb, kPeakGoalTimesFile,
                    peakMb / mb < kPeakGoalTimesFile ? "met" : "not met");
        return result.Ok() ? 0 : 1;
    });
}

} // namespace

int main(int argc, char** argv) {
    const int readings = argc > 1 ? std::max(4, std::atoi(argv[1])) : 100000;
    const int lineMegabytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    std::string folder = (std::filesystem::temp_directory_path() / "dataview-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    // The goal for the largest file with every reading kept: under 1 s and under twice the file.
    std::printf("readings  rows kept  file MB    load ms  ms per MB  peak RSS MB  x file\n");
    bool ok = true;
    for (int n : {readings / 4, readings / 2, readings}) {
        const std::string path = folder + "/bench_" + std::to_string(n) + ".csv";
        ok = dataview_bench::WriteAScanFile(path, n) && ok;
        ok = LoadInChild(path, n) && ok;
        std::filesystem::remove(path);
    }
    const std::string oneLine = std::string(folder) + "/one_line.csv";
    ok = WriteOneLineFile(oneLine, lineMegabytes) && ok;
    ok = LoadOneLineInChild(oneLine) && ok;
    std::filesystem::remove(oneLine);
    std::filesystem::remove(folder);
    return ok ? 0 : 1;
}
