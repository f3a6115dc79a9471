// Replies: one packet, the whole reply, and the directory listing, with the
// end-of-reply rules and the faults that cut a reply.
#include "VarnlinkFixture.h"

#include <cstring>

using gaugeemu::EndMark;

namespace {

// A reply taken from the library, released at once.
struct Taken {
    // The default stays unless the call hands out a buffer.
    int result = 0;
    std::string text;
    // Stays true unless the call sets the buffer to null.
    bool null = true;
    // Stays -1 unless the call writes a length.
    int length = -1;
};

// The buffer starts as the address 1 and the length as -1, so a call that leaves its out
// parameters untouched can be told from one that sets them to null and 0. Only a real buffer is
// read, checked for a NUL after its length bytes, and released with VarnlinkFreeMem.
Taken Take(int (*fn)(char**, int*)) {
    char* buffer = reinterpret_cast<char*>(1);
    int length = -1;
    Taken t;
    t.result = fn(&buffer, &length);
    t.null = buffer == nullptr;
    t.length = length;
    if (buffer && buffer != reinterpret_cast<char*>(1) && length >= 0) {
        EXPECT_EQ(buffer[length], '\0');
        t.text.assign(buffer, std::size_t(length));
        VarnlinkFreeMem(buffer);
    }
    return t;
}

// What every call hands out when nothing was collected.
void ExpectNothingHandedOut(const Taken& t, int result) {
    EXPECT_EQ(t.result, result);
    EXPECT_TRUE(t.null);
    EXPECT_EQ(t.length, 0);
}

// Builds the listing text the gauge is expected to send for files GRID0.CSV onward. Each line has
// type 2D and the fixed timestamp.
std::string Listing(int files) {
    std::string text;
    for (int i = 0; i < files; ++i)
        text += "GRID" + std::to_string(i) + ".CSV,2D,1/2/2020 10:00:00 AM\r\n";
    return text;
}

class VarnlinkReplyTest : public VarnlinkTest {
  protected:
    // Puts files named the same way as Listing into /dev/datalog, so a "dir /dev/datalog" reply
    // can be compared with Listing(files).
    gaugeemu::Gauge& Gauge(int files) {
        auto& g = AddDataGauge();
        for (int i = 0; i < files; ++i)
            g.Files().Put("/dev/datalog", "GRID" + std::to_string(i) + ".CSV", "2D", "x");
        return g;
    }
};

// The Ext read hands out the first 64 bytes. A plain read that follows gets the next bytes over
// the same connection, with one open and one reset in all.
TEST_F(VarnlinkReplyTest, GetResponseFromGageExtHandsOutOnePacketAndKeepsTheConnection) {
    Gauge(3);
    ASSERT_EQ(SendCommandToGageExt("dir /dev/datalog"), GAGE_OK);
    const Taken first = Take(GetResponseFromGageExt);
    EXPECT_EQ(first.result, GAGE_OK);
    EXPECT_EQ(first.text, Listing(3).substr(0, 64));
    const Taken second = Take(GetResponseFromGage);
    EXPECT_EQ(second.text, Listing(3).substr(64, 64));
    EXPECT_EQ(Count("usb_open"), 1);
    EXPECT_EQ(gaugeemu::Lifecycle(emu->Transcript()),
              (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                        "usb_reset", "usb_release_interface", "usb_close"}));
}

// With nothing received, the sentinel buffer and the length of -1 come back unchanged. After
// emu->Reset no gauge is present, so the call reports not connected. Null out parameters give
// GAGE_ERR_NO_RESPONSE.
TEST_F(VarnlinkReplyTest, GetResponseFromGageLeavesTheOutParametersWhenNothingCame) {
    AddDataGauge();
    const Taken silent = Take(GetResponseFromGage);
    EXPECT_EQ(silent.result, GAGE_ERR_NO_RESPONSE);
    EXPECT_FALSE(silent.null);
    EXPECT_EQ(silent.length, -1);
    EXPECT_EQ(Count("usb_bulk_read"), 100); // one read: ten seconds of 100 ms tries
    emu->Reset();
    const Taken none = Take(GetResponseFromGageExt);
    EXPECT_EQ(none.result, GAGE_ERR_NOT_CONNECTED);
    EXPECT_FALSE(none.null);
    EXPECT_EQ(GetResponseFromGage(nullptr, nullptr), GAGE_ERR_NO_RESPONSE);
}

// The gauge's driver overstates each read's length by 100, but the text handed out is still the
// first 64 bytes.
TEST_F(VarnlinkReplyTest, AReadHandsOutNoMoreThanOnePacketWhateverTheDriverReports) {
    Gauge(3).Fault().overstatedReads = 100;
    ASSERT_EQ(SendCommandToGageExt("dir /dev/datalog"), GAGE_OK);
    const Taken first = Take(GetResponseFromGage);
    EXPECT_EQ(first.result, GAGE_OK);
    EXPECT_EQ(first.text, Listing(3).substr(0, 64));
}

// The whole five-line reply is collected over one connection. A later whole-reply read finds
// nothing, and only one reset is ever made.
TEST_F(VarnlinkReplyTest, GetFileResponseFromGageExtCollectsTheWholeReplyOfAnExtCommand) {
    Gauge(5);
    ASSERT_EQ(SendCommandToGageExt("dir /dev/datalog"), GAGE_OK);
    const Taken all = Take(GetFileResponseFromGageExt);
    EXPECT_EQ(all.result, GAGE_OK);
    EXPECT_EQ(all.text, Listing(5));
    EXPECT_EQ(Count("usb_open"), 1);
    const Taken afterwards = Take(GetFileResponseFromGage);
    ExpectNothingHandedOut(afterwards, GAGE_ERR_NO_RESPONSE);
    EXPECT_EQ(Count("usb_reset"), 1);
}

// The reply to a plain command is not kept. The next call opens a fresh connection, whose drain
// discards that reply.
TEST_F(VarnlinkReplyTest, AReplyAfterAPlainCommandIsDrainedAwayByTheFreshConnection) {
    Gauge(2);
    ASSERT_EQ(SendCommandToGage("dir /dev/datalog"), GAGE_OK);
    const Taken reply = Take(GetFileResponseFromGageExt);
    ExpectNothingHandedOut(reply, GAGE_ERR_NO_RESPONSE);
}

// The listing command follows the selected folder: the "dir" commands are recorded as /sd/datalog
// first, then /dev/datalog.
TEST_F(VarnlinkReplyTest, ListingCommandFollowsTheSelectedFolder) {
    auto& g = Gauge(0);
    g.Files().Put("/sd/datalog", "SD1.CSV", "LINEAR", "x");
    SelectGageDirSd();
    const Taken sd = Take(GetGageDirFileList);
    EXPECT_EQ(sd.text, "SD1.CSV,LINEAR,1/2/2020 10:00:00 AM\r\n");
    SelectGageDirDev();
    Take(GetGageDirFileList);
    EXPECT_EQ(g.Commands(), (std::vector<std::string>{"dir /sd/datalog", "dir /dev/datalog"}));
}

// The first read is the drain, which takes the stale packet. The command is written only after it,
// then the reply is read, and a reset comes before release and close.
TEST_F(VarnlinkReplyTest, AFreshListingConnectsDrainsSendsCollectsAndResets) {
    auto& g = Gauge(1);
    g.SendPacket("stale");
    const Taken listing = Take(GetGageDirFileList);
    EXPECT_EQ(listing.result, GAGE_OK);
    EXPECT_EQ(listing.text, Listing(1));
    EXPECT_EQ(Steps(), (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                                 "read", "write dir /dev/datalog", "read", "usb_reset",
                                                 "usb_release_interface", "usb_close"}));
    EXPECT_EQ(gaugeemu::Only(emu->Transcript(), "usb_bulk_read").at(0).bytes, "stale");
}

// Where the end mark falls: its own packet, glued to the text, split over two
// packets, or the whole reply.
struct EndMarkCase {
    const char* name;
    int files; // listing lines of 38 bytes
    EndMark mark;
    std::string extra; // text put before the listing's end
    int result;
};

void PrintTo(const EndMarkCase& c, std::ostream* os) {
    *os << c.name;
}

class EndMarks : public VarnlinkReplyTest, public ::testing::WithParamInterface<EndMarkCase> {};

// The handler answers the listing command with the case's text when there is some. Otherwise it
// returns false, and the gauge sends its own listing, as the empty-extra cases expect.
TEST_P(EndMarks, OnlyTheEndMarkIsDropped) {
    const auto& c = GetParam();
    auto& g = Gauge(c.files);
    g.SetEndMark(c.mark);
    g.AddHandler([&](gaugeemu::Gauge& gauge, std::string_view command) {
        if (command != "dir /dev/datalog" || c.extra.empty())
            return false;
        gauge.SendText(c.extra);
        return true;
    });
    const Taken listing = Take(GetGageDirFileList);
    EXPECT_EQ(listing.result, c.result);
    if (c.result == GAGE_OK) {
        EXPECT_EQ(listing.text, c.extra.empty() ? Listing(c.files) : c.extra);
    }
    EXPECT_EQ(listing.null, c.result != GAGE_OK);
    // Checks that no byte of the mark is left queued for the next read.
    EXPECT_EQ(g.PendingPackets(), 0u); // no stray 0xFF for the next read
}

// 62 bytes plus the two-byte mark fill one 64-byte packet exactly. 63 bytes split the mark, one
// 0xFF at the end of one packet and one at the start of the next.
INSTANTIATE_TEST_SUITE_P(
    Varnlink, EndMarks,
    ::testing::Values(
        EndMarkCase{"OnePacketEndingInTheMark", 0, EndMark::Glued, std::string(62, 'a'), GAGE_OK},
        EndMarkCase{"MarkInAPacketOfItsOwn", 4, EndMark::OwnPacket, "", GAGE_OK},
        EndMarkCase{"MarkSplitOverTwoPackets", 0, EndMark::Glued, std::string(63, 'b'), GAGE_OK},
        EndMarkCase{"MarkSplitAfterManyPackets", 0, EndMark::Glued, std::string(64 * 3 + 63, 'c'), GAGE_OK},
        EndMarkCase{"MarkAloneIsNoReply", 0, EndMark::OwnPacket, "", GAGE_ERR_NO_RESPONSE},
        // A listing without its mark lacks files, as far as anyone can tell.
        EndMarkCase{"NoMarkIsNoListing", 3, EndMark::None, "", GAGE_ERR_NO_RESPONSE}),
    [](const auto& test) { return std::string(test.param.name); });

// Two empty packets after each data packet do not cut the listing short. Without an end mark,
// endless empty packets end the read as quiet, but nothing is handed out.
TEST_F(VarnlinkReplyTest, ZeroLengthPacketsAreNothingYetAndOnlyAQuietReadLimitEndsAReply) {
    auto& g = Gauge(4);
    g.Fault().zeroLengthPacketsAfterEach = 2;
    EXPECT_EQ(Take(GetGageDirFileList).text, Listing(4));
    g.Fault().zeroLengthPacketsAfterEach = 0;
    g.SetEndMark(EndMark::None);
    g.Fault().endlessZeroLength = true;
    ASSERT_EQ(OpenUSB(), GAGE_OK); // no drain: it would wait out the endless empty packets
    const Taken t = Take(GetGageDirFileList);
    ExpectNothingHandedOut(t, GAGE_ERR_NO_RESPONSE); // quiet, but without the end mark
}

// The gauge leaves after two packets of a five-line listing, and the partial reply is discarded.
TEST_F(VarnlinkReplyTest, AGaugeUnpluggedMidReplyHandsOutNothing) {
    auto& g = Gauge(5);
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    g.Fault().unplugAfterPackets = 2;
    const Taken t = Take(GetGageDirFileList);
    ExpectNothingHandedOut(t, GAGE_ERR_NO_RESPONSE);
}

// Each packet comes 100 ms apart and the stream never ends. The call fails once ten minutes have
// passed on the test clock, and within one second after that.
TEST_F(VarnlinkReplyTest, AnEndlessReplyFailsAfterTenMinutes) {
    auto& g = Gauge(0);
    g.SetEndMark(EndMark::None); // the listing itself brings nothing
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    g.Fault().endlessStream = true;
    g.Fault().packetDelayMs = 100;
    const Taken t = Take(GetGageDirFileList);
    EXPECT_EQ(t.result, GAGE_ERR_NO_RESPONSE);
    EXPECT_TRUE(t.null);
    EXPECT_GE(clock.NowMs(), 10 * 60 * 1000);
    EXPECT_LE(clock.NowMs(), 10 * 60 * 1000 + 1000);
}

// A gauge that still sends when a fresh connection drains it and never stops
// is given up after a minute: no command is sent (its reply could not be told
// from the stream), -1004, and the connection is closed, so the next call
// drains again.
TEST_F(VarnlinkReplyTest, AGaugeThatNeverStopsBeforeTheCommandIsGivenUpAfterAMinute) {
    // Recording is off so that the minute of stream packets is not kept in the transcript.
    auto& g = Gauge(2);
    g.Fault().endlessStream = true;
    g.Fault().packetDelayMs = 100;
    emu->SetRecording(false);
    const Taken listing = Take(GetGageDirFileList);
    ExpectNothingHandedOut(listing, GAGE_ERR_NO_RESPONSE);
    EXPECT_GE(clock.NowMs(), 60 * 1000);
    EXPECT_LE(clock.NowMs(), 60 * 1000 + 200);
    EXPECT_TRUE(g.Commands().empty());
    emu->SetRecording(true);
    // Clearing every fault makes the gauge quiet, so the next call's drain ends and the command is
    // sent.
    g.Fault() = {};
    EXPECT_EQ(Take(GetGageDirFileList).text, Listing(2)); // drained again, the gauge now quiet
    EXPECT_EQ(g.Commands(), std::vector<std::string>{"dir /dev/datalog"});
}

// The packet due at 4000 ms is handed out by the first read. The second read gets
// GAGE_ERR_NO_RESPONSE instead of the packet due at 12000 ms.
TEST_F(VarnlinkReplyTest, ASlowPacketStillArrivesWithinTheReadsTenSeconds) {
    auto& g = Gauge(0);
    ASSERT_EQ(SendCommandToGageExt("ver"), GAGE_OK);
    g.SendPacket("V3.26", 4000);
    g.SendPacket("late", 12000);
    EXPECT_EQ(Take(GetResponseFromGageExt).text, "V3.26");
    EXPECT_EQ(Take(GetResponseFromGageExt).result, GAGE_ERR_NO_RESPONSE);
}

// No gauge gives not connected. A stalled write gives GAGE_ERR_SEND_FAILED and ends with the
// connection closed. Null out parameters are refused before any USB call, and VarnlinkFreeMem
// accepts null.
TEST_F(VarnlinkReplyTest, ListingFailures) {
    EXPECT_EQ(Take(GetGageDirFileList).result, GAGE_ERR_NOT_CONNECTED);
    EXPECT_EQ(Take(GetFileResponseFromGage).result, GAGE_ERR_NOT_CONNECTED);
    auto& g = Gauge(1);
    g.Fault().stallWrites = 1;
    const Taken stalled = Take(GetGageDirFileList);
    ExpectNothingHandedOut(stalled, GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(gaugeemu::Lifecycle(emu->Transcript()).back(), "usb_close");
    emu->ClearTranscript();
    EXPECT_EQ(GetGageDirFileList(nullptr, nullptr), GAGE_ERR_NO_RESPONSE);
    char* buffer = nullptr;
    EXPECT_EQ(GetFileResponseFromGageExt(&buffer, nullptr), GAGE_ERR_NO_RESPONSE);
    EXPECT_TRUE(emu->Transcript().empty());
    VarnlinkFreeMem(nullptr);
}

} // namespace
