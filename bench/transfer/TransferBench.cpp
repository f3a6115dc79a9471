// Imports a GRID report of 1000 lines of 1000 values (1,000,000 positions, the
// most the import takes) and merges two files of 3000 rows whose second range
// starts at column 99999, and merges two files of 100,000 header lines, each
// with labels of its own and one row after it, and checks that merge's
// output byte for byte; prints time and peak memory of each, and the goal of
// the header-line merge. Each run is a child process of its own, so that its
// peak memory is its own.
// Usage: transfer_bench [folder]
#include "GridMerge.h"
#include "InChild.h"
#include "ReportImport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool WriteText(const std::string& path, const std::function<void(std::FILE*)>& body) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    body(out);
    return std::fclose(out) == 0;
}

bool WriteGridReport(const std::string& path, int lines, int values) {
    return WriteText(path, [&](std::FILE* out) {
        std::fputs("FILE NAME: BIG.CSV\r\nFILE TYPE: GRID\r\nUPPER LEFT LOCATION: A1\r\n"
                   "INCHES OR MM: I\r\n---------------------------------\r\nREADINGS\r\n"
                   "---------------------------------\r\n",
                   out);
        for (int j = 0; j < lines; ++j) {
            for (int k = 0; k < values; ++k)
                std::fprintf(out, "%d.%03d ", k % 10, j % 1000);
            std::fputs("\r\n", out);
        }
        std::fputs("---------------------------------\r\n", out);
    });
}

bool WriteMergeInputs(const std::string& folder, int rows) {
    const auto write = [&](const char* name, const char* header, const char* value) {
        return WriteText(folder + "/" + name, [&](std::FILE* out) {
            std::fprintf(out, "%s\r\n", header);
            for (int i = 1; i <= rows; ++i)
                std::fprintf(out, "%d,%s,\r\n", i, value);
        });
    };
    return write("m1.csv", ",A,", "a") && write("m2.csv", ",99999,", "x");
}

constexpr int kHeaderLines = 100000;
constexpr double kHeaderLineGoalMs = 500;

// Header line i of the file whose range begins at column: the column's
// letter, then a label of that line's own over the next column.
std::string HeaderLine(char column, char own, int i) {
    char line[32];
    std::snprintf(line, sizeof line, ",%c,%c%06d,", column, own, i);
    return line;
}

bool WriteHeaderLineInputs(const std::string& folder) {
    const auto write = [&](const char* name, char column, char own, const char* value) {
        return WriteText(folder + "/" + name, [&](std::FILE* out) {
            for (int i = 1; i <= kHeaderLines; ++i)
                std::fprintf(out, "%s\r\n%d,%s,\r\n", HeaderLine(column, own, i).c_str(), i, value);
        });
    };
    return write("h1.csv", 'A', 'X', "a") && write("h2.csv", 'C', 'Y', "c");
}

// The merge of h1.csv and h2.csv as the merge's rules make it: each header
// line with the labels of both files' header lines of its number, each row
// with the value of each file under its label.
std::string ExpectedHeaderLineMerge() {
    std::string text;
    for (int i = 1; i <= kHeaderLines; ++i)
        text += HeaderLine('A', 'X', i) + HeaderLine('C', 'Y', i).substr(1) + "\r\n" + std::to_string(i) +
                ",a,,c,\r\n";
    return text;
}

bool HoldsExactly(const std::string& path, const std::string& expected) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    std::string text(expected.size() + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), in);
    std::fclose(in);
    text.resize(got);
    return text == expected;
}

// Runs in the child: one run, one result line.
int RunOnce(const char* what, const std::string& output, const std::function<bool()>& run) {
    const double before = PeakMiB();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = run();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        return 1;
    }
    const double outMiB = static_cast<double>(fs::file_size(output)) / (1024.0 * 1024.0);
    std::printf("%-34s %10.1f %12.1f %12.1f %12.1f\n", what, ms, outMiB, PeakMiB(), PeakMiB() - before);
    return 0;
}

bool InChild(const char* what, const std::string& output, const std::function<bool()>& run) {
    return bench::RunInChild([&] { return RunOnce(what, output, run); });
}

} // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : (fs::temp_directory_path() / "quorix-transfer-bench").string();
    fs::create_directories(folder);
    const auto never = [](const std::string&) { return true; };
    bool ok = WriteGridReport(folder + "/BIG.DAT", 1000, 1000) && WriteMergeInputs(folder, 3000) &&
              WriteHeaderLineInputs(folder);
    std::printf("%-34s %10s %12s %12s %12s\n", "run", "ms", "output MiB", "peak MiB", "peak added");
    ok = ok && InChild("import, 1,000,000 grid positions", folder + "/BIG.CSV", [&] {
             return transfer::ImportLegacyReport(folder, "BIG.DAT", never).result == transfer::Result::Done;
         });
    ok = ok && InChild("merge, 2 x 3000 rows, column 99999", folder + "/merged.csv", [&] {
             return transfer::MergeFiles(folder, {"m1.csv", "m2.csv"}, "merged", never).result ==
                    transfer::Result::Done;
         });
    ok = ok && InChild("merge, 2 x 100,000 header lines", folder + "/headers.csv", [&] {
             return transfer::MergeFiles(folder, {"h1.csv", "h2.csv"}, "headers", never).result ==
                    transfer::Result::Done;
         });
    std::printf("goal for the header-line merge: under %.0f ms on a quiet machine\n", kHeaderLineGoalMs);
    if (ok && !HoldsExactly(folder + "/headers.csv", ExpectedHeaderLineMerge())) {
        std::fprintf(stderr, "the header-line merge wrote another file than expected\n");
        ok = false;
    }
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
