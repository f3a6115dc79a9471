// The gauge core that the gauge link and the library share: how a reply is
// framed from its packets, its bounds, and when an idle gauge is quiet.
#include "SampleSurvey.h"
#include "commlib/core/ReplyBounds.h"
#include "commlib/core/ReplyCollector.h"

#include <gtest/gtest.h>

#include <string>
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
        // The velocity's answer: the end-mark packet is dropped, the text before the mark with
        // it; only silence ends it, and it is whole only when the mark came after all its text.
        {ReplyKind::Answer, {"0.2331 in/us", ff}, ReplyState::Reading, "0.2331 in/us", true},
        {ReplyKind::Answer, {"0.2331 in/us" + ff}, ReplyState::Reading, "", true},
        {ReplyKind::Answer,
         {std::string("5920\0x", 6), "", " m/s", ff},
         ReplyState::Reading,
         "5920 m/s",
         true},
        {ReplyKind::Answer, {"59", "20 m/s", "\xFF", "\xFF", ""}, ReplyState::Reading, "5920 m/s", true},
        {ReplyKind::Answer, {"5920 m/s"}, ReplyState::Reading, "5920 m/s", false},
        {ReplyKind::Answer, {"5920 m/s", ff, "3230 m/s", ff}, ReplyState::Reading, "5920 m/s3230 m/s", false},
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

TEST(DrainUntilQuiet, EndsOnAFailedReadAQuietGaugeOrTheReplyBounds) {
    struct Case {
        const char* name;
        int bytes;      // what every read brings
        int failAfter;  // reads before one fails (-1: none fails)
        Time readTakes; // the clock's move per read
        int reads;      // reads the drain makes
    };
    const Case cases[] = {
        {"stale packets, then a failed read", 64, 3, 1ms, 4},
        {"empty packets for the time-out", 0, -1, 100ms, 10},
        {"a sender that never stops, cut at ten minutes", 64, -1, 1s, 601},
    };
    for (const Case& c : cases) {
        g_now = 0s;
        int reads = 0;
        DrainUntilQuiet(
            [&] {
                g_now += c.readTakes;
                return reads++ == c.failAfter ? -1 : c.bytes;
            },
            1000ms, Now);
        EXPECT_EQ(reads, c.reads) << c.name;
    }
}
