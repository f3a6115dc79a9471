// The whole-file check's cost is linear in the file's size whatever its index
// names: files of plain readings beside files whose every entry names the
// same B-scan block (with its whole sample store), of 16, 32 and 64 MB, each
// checked from memory and from a file on disk. The goal: per megabyte, the
// 64 MB file of one block costs no more than 1.5 times the 32 MB one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ZenFileBuilder.h"
#include "nativefile/DataLoggerExtent.h"
#include "nativefile/FileLayout.h"

namespace {

// A LINEAR file of about megabytes MB of index; with oneBlock every entry
// names the same B-scan block at the file's end.
std::vector<std::uint8_t> MakeFile(std::uint32_t megabytes, bool oneBlock) {
    const std::uint32_t kPositions = (megabytes << 20) / nativefile::kIndexEntrySize;
    ZenFileBuilder file(0, 5, 29);
    file.PartLengths(7, 0, 0)
        .StartId("0000001")
        .EndId(std::to_string(kPositions))
        .Step(0, 1)
        .IncrementOrder(1);
    file.Entry(kPositions - 1, 0);
    std::uint64_t block = 0;
    if (oneBlock) {
        BlockBytes bscan(nativefile::bscan::kSamples + 2 * nativefile::kBScanSamples);
        bscan.Long(0, ThicknessWord(5, 1))
            .Word(nativefile::bscan::kPoints, 1)
            .Word(nativefile::bscan::kCountMode, 1);
        block = file.AppendBlock(bscan.bytes);
    }
    for (std::uint32_t p = 0; p < kPositions; ++p) {
        if (oneBlock)
            file.Entry(p, ThicknessWord(4, 0), static_cast<std::uint32_t>(block));
        else
            file.Entry(p, ThicknessWord(1, 1000 + p % 5000), (1000 + p % 5000) << 16);
    }
    return file.Bytes();
}

template <typename Check> double Seconds(Check check, bool& whole) {
    const auto start = std::chrono::steady_clock::now();
    whole = check();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    double perMb[2][2] = {}; // one block?, at 32 or 64 MB
    for (bool oneBlock : {false, true}) {
        for (std::uint32_t megabytes : {16u, 32u, 64u}) {
            const std::vector<std::uint8_t> bytes = MakeFile(megabytes, oneBlock);
            std::string path = (std::filesystem::temp_directory_path() / "wholefile-benchXXXXXX").string();
            const int fd = ::mkstemp(path.data());
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                return 1;
            bool inMemory = false, onDisk = false;
            const double memory = Seconds([&] { return nativefile::IsWholeDataLoggerFile(bytes); }, inMemory);
            const double disk = Seconds([&] { return nativefile::IsWholeDataLoggerFile(fd); }, onDisk);
            ::close(fd);
            ::unlink(path.c_str());
            if (megabytes != 16)
                perMb[oneBlock][megabytes == 64] = std::max(memory, disk) / megabytes;
            std::printf("%-36s %5.1f MB  memory %.3f s  disk %.3f s  whole %s\n",
                        oneBlock ? "every entry names one B-scan block:" : "plain readings:",
                        double(bytes.size()) / 1e6, memory, disk, inMemory && onDisk ? "yes" : "NO");
        }
    }
    const double growth = perMb[1][1] / perMb[1][0];
    std::printf("goal: one block from every entry, per MB at 64 MB within 1.5x of 32 MB: %s (%.2fx)\n",
                growth <= 1.5 ? "met" : "missed", growth);
    return 0;
}
