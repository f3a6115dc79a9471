// How the two pages read their converters' consoles, chunk by chunk, and the
// product check of a chosen file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RecordingView.h"
#include "tools/convertershared/ProductCheck.h"
#include "tools/tallyformconverter/PercentJudge.h"
#include "tools/zentasconverter/ConsoleJudge.h"

namespace {

using tools::convertershared::AfterChunk;

// One scripted console: the chunks handed to the judge in order, each position the view must
// record, and the verdict once the chunks run out.
struct ConsoleCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<int> progress;
    bool success;
    std::string reason = {}; // of a failure: the last line that holds "ERROR:"
};

// The positions trace a counter of chunks that hold no marker: a text chunk shows it times 25 and
// a number chunk shows it times 10, so "0","0" give 10 and 20. The done marker shows 100 and an
// error line shows 0, and neither is counted. The marker that comes last in the stream decides the
// verdict, even when both markers share a chunk or one is split across two chunks.
TEST(ConsoleJudge, ProgressStatusAndVerdictFollowTheMarkersInStreamOrder) {
    const ConsoleCase cases[] = {
        {"the steps of a good run",
         {"STATUS: Opening Datalogger Session...\n", "STATUS: Exporting Data Logger File...\n",
          "STATUS: Export done.\n"},
         {25, 50, 100},
         true},
        {"everything in one chunk",
         {"STATUS: Opening Datalogger Session...\nSTATUS: Exporting Data Logger File...\nSTATUS: Export "
          "done.\n"},
         {100},
         true},
        {"an error",
         {"STATUS: Opening Datalogger Session...\n", "ERROR: Operation failed!\n"},
         {25, 0},
         false,
         "ERROR: Operation failed!"},
        {"done, then an error in the same chunk",
         {"STATUS: Export done.\nERROR: Output file close failed!\n"},
         {0},
         false,
         "ERROR: Output file close failed!"},
        {"an error in the chunk before done",
         {"ERROR: Operation failed!\n", "STATUS: Export done.\n"},
         {0, 100},
         true},
        {"an error before done in one chunk", {"ERROR: FS_READ_ERROR.\nSTATUS: Export done.\n"}, {100}, true},
        {"done split between two chunks", {"STATUS: Exp", "ort done.\n"}, {25, 100}, true},
        {"an error split between two chunks",
         {"STATUS: Export done.\nERR", "OR: fopen failed.\n"},
         {100, 0},
         false,
         "ERROR: fopen failed."},
        {"the last of two errors, its line not ended",
         {"ERROR: FS_READ_ERROR.\r\n", "0", "ERROR: Operation failed!"},
         {0, 10, 0},
         false,
         "ERROR: Operation failed!"},
        {"neither marker", {"INFO: Enter two arguments\n", "usage\n"}, {25, 50}, false},
        {"no output", {}, {}, false},
        {"numbers count by tens", {"0", "0", "STATUS: Export done."}, {10, 20, 100}, true},
        {"the bar stops at the fourth quarter", {"a", "b", "c", "d", "e"}, {25, 50, 75, 100}, false},
    };
    // A fresh judge and view for each case, so no counter or partial line carries over from the
    // case before.
    for (const ConsoleCase& c : cases) {
        tools::zentasconverter::ConsoleJudge judge;
        RecordingView view;
        for (const std::string& chunk : c.chunks)
            judge.Take(chunk, view);
        EXPECT_EQ(view.progress, c.progress) << c.name;
        EXPECT_EQ(judge.OutputTellsSuccess(), c.success) << c.name;
        // The reason is the error line without its line end. It stays empty when a later done
        // marker wins or when no error shows.
        EXPECT_EQ(judge.FailureReason(), c.reason) << c.name;
    }
}

// Take ends the pass at any chunk that holds a marker. A number chunk moves the bar but is not
// passed on as a status. Text and marker chunks are passed on unchanged, line ends included.
TEST(ConsoleJudge, TextChunksAreTheStatusAndAMarkerEndsThePass) {
    tools::zentasconverter::ConsoleJudge judge;
    RecordingView view;
    EXPECT_EQ(judge.Take("STATUS: Opening Datalogger Session...\n", view), AfterChunk::ReadOn);
    EXPECT_EQ(judge.Take("0", view), AfterChunk::ReadOn);
    EXPECT_EQ(judge.Take("ERROR: Operation failed!\n", view), AfterChunk::EndPass);
    EXPECT_EQ(judge.Take("STATUS: Export done.\n", view), AfterChunk::EndPass);
    EXPECT_EQ(view.statuses,
              (std::vector<std::string>{"STATUS: Opening Datalogger Session...\n",
                                        "ERROR: Operation failed!\n", "STATUS: Export done.\n"}));
    // The error and done chunks do not count: the counter stays at two.
    EXPECT_EQ(view.progress, (std::vector<int>{25, 20, 0, 100}));
    // The error reaches the view as a status line only, not as a box.
    EXPECT_TRUE(view.boxes.empty());
}

// A number moves the bar only within 0 to 100, so "250" and "-5" record nothing, and "50\n75"
// records only 50. The first chunk has to hold 0; otherwise its text goes to an error box and the
// pass ends.
TEST(PercentJudge, TheNumbersMoveTheBarAndAFirstChunkWithoutZeroIsTheError) {
    {
        tools::tallyformconverter::PercentJudge judge;
        RecordingView view;
        for (const char* chunk : {"0\n", "25\n", "250", "-5", "50\n75", "100\n"})
            EXPECT_EQ(judge.Take(chunk, view), AfterChunk::ReadOn);
        EXPECT_EQ(view.progress, (std::vector<int>{0, 25, 50, 100}));
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_TRUE(judge.OutputTellsSuccess());
    }
    {
        tools::tallyformconverter::PercentJudge judge;
        RecordingView view;
        EXPECT_EQ(judge.Take("Unknown file format", view), AfterChunk::EndPass);
        // The counter stays at 0: the next chunk is tested the same way.
        EXPECT_EQ(judge.Take("Still unknown", view), AfterChunk::EndPass);
        EXPECT_EQ(judge.Take("0", view), AfterChunk::ReadOn);
        EXPECT_EQ(view.boxes, (std::vector<std::string>{"Unknown file format", "Still unknown"}));
        // After the first chunk has failed the check, a later "0" does not turn the verdict into
        // success.
        EXPECT_FALSE(judge.OutputTellsSuccess());
    }
    // A judge that never took a chunk reports no success.
    tools::tallyformconverter::PercentJudge silent;
    EXPECT_FALSE(silent.OutputTellsSuccess());
}

// A line with no tag passes. A line with the tag passes when the line begins with the tag, or when
// the product after the tag is the supported one.
TEST(ProductCheck, TheProductAfterTheTagMustBeTheSupportedOne) {
    const std::pair<const char*, bool> lines[] = {
        {"Filename,Type,PRODUCT: 47-310,Version", true},
        {"X PRODUCT: 47-311", false},
        {"#product: 47-310", true}, // compared upper-cased
        {"PRODUCT: 47-311", true},  // a line that begins with the tag passes
        {"XPRODUCT:47-310", false}, // one blank is skipped, whatever stands there
        {"XPRODUCT: 47-31", false}, // short: the comparison fails
        {"XPRODUCT:", false},
        {"Filename,Type", true},
        {"", true},
    };
    for (const auto& [line, passes] : lines)
        EXPECT_EQ(tools::convertershared::FirstLinePassesProductCheck(line), passes) << line;

    // The process id keeps this folder apart from that of another test process running at the same
    // time.
    const auto folder =
        std::filesystem::temp_directory_path() / ("quorix-productcheck-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto path = (folder / "data.csv").string();
    // The first line names another product, so the file fails even though the second line is
    // right.
    std::ofstream(path, std::ios::binary) << "ID PRODUCT: 47-311\r\nPRODUCT: 47-310\r\n";
    EXPECT_FALSE(tools::convertershared::FilePassesProductCheck(path)); // the first line only
    // Each write opens the file anew and truncates it, so the next check sees only this line.
    std::ofstream(path, std::ios::binary) << "ID PRODUCT: 47-310\r\n";
    EXPECT_TRUE(tools::convertershared::FilePassesProductCheck(path));
    // A file that cannot be opened passes the check.
    EXPECT_TRUE(tools::convertershared::FilePassesProductCheck((folder / "missing.csv").string()));
    // The file is only read, as the converter reads it: through a link too.
    std::ofstream(path, std::ios::binary) << "ID PRODUCT: 47-311\r\n";
    std::filesystem::create_symlink(path, folder / "link.csv");
    EXPECT_FALSE(tools::convertershared::FilePassesProductCheck((folder / "link.csv").string()));
    // Removes the file, the link and the folder together.
    std::filesystem::remove_all(folder);
}

} // namespace
