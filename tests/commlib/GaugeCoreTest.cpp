// The gauge core that the gauge link and the library share: how a reply is
// framed from its packets, its bounds, when an idle gauge is quiet, and the
// drain of what a gauge still sends.
#include "SampleSurvey.h"
#include "TempFolder.h"
#include "ZenFileBuilder.h"
#include "commlib/core/Drain.h"
#include "commlib/core/FileReplySink.h"
#include "commlib/core/GaugeFileKind.h"
#include "commlib/core/ReplyBounds.h"
#include "commlib/core/ReplyCollector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace commlib::core;
using namespace std::chrono_literals;

namespace {

Time g_now{};
Time Now() {
    return g_now;
}

} // namespace

TEST(ReplyCollector, FramingRules) {
    struct Case {
        ReplyKind kind;
        std::vector<std::string> packets;
        ReplyState state; // after the packets; a reply still Reading is then ended by a silence
        std::string content;
        bool complete; // at the end
    };
    const std::string ff = "\xFF\xFF";
    const std::string survey = LinearSurveyBytes();
    const Case cases[] = {
        {ReplyKind::Listing, {"a,b,c\r\n", ff}, ReplyState::Ended, "a,b,c\r\n", true},
        {ReplyKind::Listing, {"a,b,c\r\n" + ff}, ReplyState::Ended, "a,b,c\r\n", true},
        {ReplyKind::Listing, {"a,b,\xFF", "\xFF"}, ReplyState::Ended, "a,b,", true},
        // Empty packets are "nothing arrived yet", however many come.
        {ReplyKind::Listing, {"", "x", "", "", "", "", "y"}, ReplyState::Reading, "xy", false},
        {ReplyKind::Listing, {std::string("\0abc", 4), "d"}, ReplyState::Reading, "d", false},
        // A command's answer: its text up to the end mark, as a text file's; only silence ends
        // it, and it is whole only when the mark came after all its text.
        {ReplyKind::Answer, {"0.2331 in/us", ff}, ReplyState::Reading, "0.2331 in/us", true},
        {ReplyKind::Answer, {"0.2331 in/us" + ff}, ReplyState::Reading, "0.2331 in/us", true},
        {ReplyKind::Answer, {"0.2331 in/us\xFF", "\xFF"}, ReplyState::Reading, "0.2331 in/us", true},
        {ReplyKind::Answer, {"0.2331 in/us\xFF"}, ReplyState::Reading, "0.2331 in/us\xFF", false},
        {ReplyKind::Answer, {"a\xFF" + ff}, ReplyState::Reading, "a\xFF", true},
        {ReplyKind::Answer,
         {std::string("5920\0x", 6), "", " m/s", ff},
         ReplyState::Reading,
         "5920 m/s",
         true},
        {ReplyKind::Answer, {"59", "20 m/s", "\xFF", "\xFF", ""}, ReplyState::Reading, "5920 m/s", true},
        {ReplyKind::Answer, {"5920 m/s"}, ReplyState::Reading, "5920 m/s", false},
        {ReplyKind::Answer, {"5920 m/s", ff, "3230 m/s", ff}, ReplyState::Reading, "5920 m/s", false},
        {ReplyKind::TextFile, {"ab", std::string("c\0d", 3), ff}, ReplyState::Ended, "abc", true},
        {ReplyKind::TextFile, {"abc", "", "", ""}, ReplyState::Reading, "abc", false},
        {ReplyKind::TextFile, {ff}, ReplyState::Ended, "", true},
        {ReplyKind::TextFile, {"ab\xFF", "\xFF"}, ReplyState::Ended, "ab", true},
        {ReplyKind::TextFile,
         {"a\xFF", "b" + ff},
         ReplyState::Ended,
         "a\xFF"
         "b",
         true},
        {ReplyKind::TextFile, {"a\xFF" + ff}, ReplyState::Ended, "a\xFF", true},
        // The library's text: every byte kept, the mark dropped; without the mark no reply.
        {ReplyKind::RawTextFile,
         {"ab", std::string("c\0d", 3), ff},
         ReplyState::Ended,
         std::string("abc\0d", 5),
         true},
        {ReplyKind::RawTextFile, {"a,b,\xFF", "\xFF"}, ReplyState::Ended, "a,b,", true},
        {ReplyKind::RawTextFile, {"a\xFF" + ff}, ReplyState::Ended, "a\xFF", true},
        {ReplyKind::RawTextFile, {"abc\xFF", ""}, ReplyState::Reading, "abc\xFF", false},
        {ReplyKind::Binary,
         {std::string("\0\xFF", 2), ff},
         ReplyState::Reading,
         std::string("\0\xFF\xFF\xFF", 4),
         true},
        // A data-logger file is whole by its layout, not by its last packet.
        {ReplyKind::DataLoggerFile, {survey}, ReplyState::Reading, survey, true},
        {ReplyKind::DataLoggerFile,
         {survey.substr(0, 640)},
         ReplyState::Reading,
         survey.substr(0, 640),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ReplyCollector r(c.kind);
        for (const auto& p : c.packets)
            r.Add(p.data(), int(p.size()));
        EXPECT_EQ(r.State(), c.state);
        if (r.State() == ReplyState::Reading) {
            EXPECT_FALSE(r.Complete()) << "only a silence ends it";
            r.EndOfReply(true);
        }
        EXPECT_EQ(r.Complete(), c.complete);
        EXPECT_EQ(r.TakeContent(), c.content);
    }
    ReplyCollector lost(ReplyKind::Binary);
    lost.Add("abc", 3);
    EXPECT_EQ(lost.EndOfReply(false), ReplyState::Failed);
    EXPECT_FALSE(lost.Complete());
}

// A file's reply streamed into its file is the reply kept in memory, for every
// kind of file: the same state, the same judgement, the same bytes (the last
// byte held back until it is known to be no half of an end mark).
TEST(ReplyCollector, AFileReplyInItsFileIsTheReplyInMemory) {
    const std::string ff = "\xFF\xFF";
    const std::string survey = LinearSurveyBytes();
    const std::string picture = std::string("BM\x0c\0\0\0", 6) + "\xFF\xFF\xFF\0\0\xFF";
    const struct {
        ReplyKind kind;
        std::vector<std::string> packets;
    } cases[] = {
        {ReplyKind::TextFile, {"ab", std::string("c\0d", 3), ff}},
        {ReplyKind::TextFile, {"ab\xFF", "\xFF"}},
        {ReplyKind::TextFile, {"a\xFF", "b" + ff}},
        {ReplyKind::TextFile, {"a\xFF", ff}},
        {ReplyKind::TextFile, {"a\xFF" + ff}},
        {ReplyKind::TextFile, {ff}},
        {ReplyKind::TextFile, {"abc", ""}},
        {ReplyKind::RawTextFile, {std::string("\0\xFF", 2), "\xFF", "x" + ff}},
        {ReplyKind::RawTextFile, {"\xFF", "\xFF"}},
        {ReplyKind::Binary, {std::string("\0\xFF", 2), ff, "", "\xFF"}},
        {ReplyKind::Bitmap, {picture.substr(0, 5), picture.substr(5)}},
        {ReplyKind::Bitmap, {picture.substr(0, 11)}},
        {ReplyKind::DataLoggerFile, {survey.substr(0, 64), survey.substr(64)}},
        {ReplyKind::DataLoggerFile, {survey.substr(0, survey.size() - 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.packets));
        TempFolder folder;
        FileReplySink file((folder / "F").string(), false);
        ASSERT_TRUE(file.Open());
        ReplyCollector memory(c.kind);
        ReplyCollector streamed(c.kind, &file);
        for (const std::string& p : c.packets) {
            memory.Add(p.data(), int(p.size()));
            streamed.Add(p.data(), int(p.size()));
        }
        memory.EndOfReply(true);
        streamed.EndOfReply(true);
        EXPECT_EQ(streamed.State(), memory.State());
        EXPECT_EQ(streamed.Complete(), memory.Complete());
        EXPECT_EQ(streamed.ContentSize(), memory.Content().size());
        EXPECT_EQ(streamed.BoundedBytes(), 0u); // nothing of it in memory
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(ReadWholeFile(folder / "F"), memory.Content());
    }
}

// A file saved as its reply arrives: text with CR LF line ends however the
// packets cut them, binary as received; whole or not at all.
TEST(FileReplySink, SavesAFileWholeOrNotAtAll) {
    TempFolder folder;
    const auto saved = [&](const std::string& name, bool text, const std::vector<std::string>& pieces) {
        FileReplySink file((folder / name).string(), text);
        if (!file.Open())
            return false;
        for (const std::string& piece : pieces)
            file.Append(piece);
        return file.Commit();
    };
    ASSERT_TRUE(saved("T.CSV", true, {"a\nb\r", "\nc\n", "\r"}));
    EXPECT_EQ(ReadWholeFile(folder / "T.CSV"), "a\r\nb\r\nc\r\n\r"); // CR LF, never CR CR LF
    const std::string bytes("B\0M\n\xff\xff", 6);
    ASSERT_TRUE(saved("P.BMP", false, {bytes}));
    EXPECT_EQ(ReadWholeFile(folder / "P.BMP"), bytes);
    {
        FileReplySink dropped((folder / "P.BMP").string(), false);
        ASSERT_TRUE(dropped.Open());
        dropped.Append("new");
        std::string back(3, '\0');
        ASSERT_EQ(::pread(dropped.ContentDescriptor(), back.data(), 3, 0), 3);
        EXPECT_EQ(back, "new");
    } // never committed: the earlier file stays
    EXPECT_EQ(ReadWholeFile(folder / "P.BMP"), bytes);
    // A folder in the way, a missing folder: nothing replaced, nothing left behind.
    std::filesystem::create_directories(folder / "X.CSV" / "keep");
    EXPECT_FALSE(saved("X.CSV", true, {"new"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "X.CSV" / "keep"));
    EXPECT_FALSE(saved("missing/A.CSV", true, {"new"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}),
              3); // T.CSV, P.BMP, X.CSV
}

// One rule for the library and the program: the last extension, in any case
// of letters, after the name's first character.
TEST(GaugeFileKind, TheLastExtensionInAnyCaseNamesTheKind) {
    const struct {
        const char* name;
        GaugeFileKind kind;
    } cases[] = {
        {"A.BIN", GaugeFileKind::Binary},
        {"a.bin", GaugeFileKind::Binary},
        {"SCREEN.BMP", GaugeFileKind::Bitmap},
        {"SCREEN.Bmp", GaugeFileKind::Bitmap},
        {"S.X.bmp", GaugeFileKind::Bitmap},
        {"LOG.ZEN", GaugeFileKind::DataLogger},
        {"X.Zen", GaugeFileKind::DataLogger},
        {"A.B.ZEN", GaugeFileKind::DataLogger},
        {"A.ZEN.zen", GaugeFileKind::DataLogger},
        {"..ZEN", GaugeFileKind::DataLogger},
        {"X.BIN.CSV", GaugeFileKind::Text},
        {"A.CSV", GaugeFileKind::Text},
        {"N.TXT", GaugeFileKind::Text},
        {".BIN", GaugeFileKind::Text},
        {".zen", GaugeFileKind::Text},
        {"ZEN", GaugeFileKind::Text},
        {"A.ZENX", GaugeFileKind::Text},
        {"A.ZEN.", GaugeFileKind::Text},
        {"LOG", GaugeFileKind::Text},
        {"", GaugeFileKind::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GaugeFileKindOf(c.name), c.kind) << c.name;
    EXPECT_EQ(FileReplyKindOf(GaugeFileKind::Text, ReplyKind::RawTextFile), ReplyKind::RawTextFile);
    EXPECT_EQ(FileReplyKindOf(GaugeFileKind::DataLogger, ReplyKind::TextFile), ReplyKind::DataLoggerFile);
}

TEST(ReplyBounds, TenMinutesAnd64MiBFromTheStart) {
    g_now = 5s;
    const ReplyBounds bounds(Now);
    EXPECT_FALSE(bounds.Exceeded(kMaxReplyBytes));
    EXPECT_TRUE(bounds.Exceeded(kMaxReplyBytes + 1));
    g_now = 5s + kMaxReplyDuration;
    EXPECT_FALSE(bounds.Exceeded(0));
    g_now += 1ms;
    EXPECT_TRUE(bounds.Exceeded(0));
}

TEST(QuietSpan, OnlyEmptyPacketsForTheWholeTimeOutSinceTheLastData) {
    g_now = 0s;
    QuietSpan quiet(1000ms, Now);
    g_now = 999ms;
    EXPECT_FALSE(quiet.Passed(0));
    EXPECT_FALSE(quiet.Passed(3)); // data starts the span again
    g_now = 1998ms;
    EXPECT_FALSE(quiet.Passed(0));
    g_now = 1999ms;
    EXPECT_TRUE(quiet.Passed(0));
}

TEST(DrainUntilQuiet, EndsOnAFailedReadAQuietGaugeOrGivesUpAtItsLimit) {
    struct Case {
        const char* name;
        int bytes;      // what every read brings
        int failAfter;  // reads before one fails (-1: none fails)
        Time readTakes; // the clock's move per read
        int reads;      // reads the drain makes
        DrainEnd end;
    };
    const Case cases[] = {
        {"stale packets, then a failed read", 64, 3, 1ms, 4, DrainEnd::Quiet},
        {"empty packets for the time-out", 0, -1, 100ms, 10, DrainEnd::Quiet},
        {"a sender that never stops, given up past the limit", 64, -1, 1s, 61, DrainEnd::GivenUp},
        {"a sender that stops just at the limit", 64, 60, 1s, 61, DrainEnd::Quiet},
    };
    for (const Case& c : cases) {
        g_now = 0s;
        int reads = 0;
        std::vector<std::size_t> heard; // the bytes so far after each read
        const DrainEnd end = DrainUntilQuiet(
            [&] {
                g_now += c.readTakes;
                return reads++ == c.failAfter ? -1 : c.bytes;
            },
            1000ms, 60s, Now, [&](std::size_t bytesSoFar) { heard.push_back(bytesSoFar); });
        EXPECT_EQ(reads, c.reads) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
        // Every read but the last, which ends the drain, is heard with the bytes so far.
        ASSERT_EQ(heard.size(), std::size_t(c.reads - 1)) << c.name;
        if (!heard.empty()) {
            EXPECT_EQ(heard.back(), std::size_t(c.bytes) * heard.size()) << c.name;
        }
    }
}
