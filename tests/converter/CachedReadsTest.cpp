// The converter reading a file from disk through the input's block cache
// exports exactly what it exports from the same bytes in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConsoleCapture.h"
#include "CsvOutput.h"
#include "ExportDispatcher.h"
#include "GridZenFile.h"
#include "TempFolder.h"
#include "ZenFileBuilder.h"
#include "nativefile/DataLoggerSession.h"

using namespace converter;
using namespace nativefile;

namespace {

// One export of a file read from disk through the block cache against the
// same bytes read from memory: the same lines, result and console lines.
void ExpectDiskMatchesMemory(const std::filesystem::path& path, const std::string& bytes, int mode,
                             bool expectOk) {
    const std::vector<std::uint8_t> memory(bytes.begin(), bytes.end());
    std::string lines[2];
    std::string console[2];
    int result[2] = {-1, -1};
    for (int fromDisk : {0, 1}) {
        ConsoleCapture capture;
        DataLoggerSession session;
        ASSERT_TRUE(fromDisk ? OpenDataLoggerSession(session, path.string())
                             : OpenDataLoggerSessionFromMemory(session, memory));
        CsvOutput out;
        out.CollectInto(&lines[fromDisk]);
        result[fromDisk] = ExportDataLoggerFile(session, mode, out);
        console[fromDisk] = capture.Text();
    }
    EXPECT_EQ(result[1], result[0]);
    EXPECT_EQ(result[0], expectOk);
    EXPECT_TRUE(lines[1] == lines[0]);
    EXPECT_EQ(console[1], console[0]);
}

// Both exports, whole and cut short inside the last A-scan block, also where
// a field straddles a block's end or the end of the file.
TEST(RecordIndex, ReadsThroughTheBlockCacheMatchReadsFromMemory) {
    TempFolder folder;
    const std::string whole = ReadWholeFile(WriteGridZenFile(folder / "whole.zen", 2, true));
    for (std::size_t cut : {std::size_t{0}, std::size_t{700}, std::size_t{1303}}) {
        const std::string bytes = whole.substr(0, whole.size() - cut);
        const auto path = folder / ("cut" + std::to_string(cut) + ".zen");
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        for (int mode : {1, 0}) {
            SCOPED_TRACE("cut " + std::to_string(cut) + ", mode " + std::to_string(mode));
            ExpectDiskMatchesMemory(path, bytes, mode, cut == 0);
        }
    }
}

// A file of more blocks than the cache has slots: the grid's walk across the
// columns reads blocks back after others took their slots.
TEST(RecordIndex, ReadsOfAFileLargerThanTheBlockCacheMatchReadsFromMemory) {
    TempFolder folder;
    const auto path = WriteGridZenFile(folder / "large.zen", 40, true);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), std::size_t{24} << 20);
    ExpectDiskMatchesMemory(path, bytes, 0, true);
}

} // namespace
