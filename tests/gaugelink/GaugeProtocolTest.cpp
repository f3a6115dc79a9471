// The listing and the download against the emulated gauge: the exact bytes
// sent, the order of the connection's steps, the waits, and every fault
// ending within bounds with nothing complete claimed where nothing came.
#include "gaugelink/GaugeProtocol.h"
#include "GaugeLinkFixture.h"
#include "app/core/OpenFailureMessage.h"
#include "gaugelink/GaugeListing.h"
#include "testsupport/ManualClock.h"

#include <cerrno>

using commlib::core::ReplyKind;
using gaugeemu::Call;
using gaugeemu::Only;

namespace {

// Maps the test's binary flag to the reply kind DownloadFile is told to expect.
ReplyKind KindOf(bool binary) {
    return binary ? ReplyKind::Binary : ReplyKind::TextFile;
}

// The listing produced by SetUp's two files, 99 bytes in all; the second line alone is 68 bytes,
// so no single 64-byte read holds it.
const char* kLines =
    "A.CSV,2D,1/2/2020 10:00:00 AM\r\nLONG_NAME_FOR_A_LONG_LINE_NUMBER_TWO.CSV,3D,12/31/2021 11:59:59 PM\r\n";

// A selection of the sd notes folder; with the older protocol the listing still goes to
// /dev/datalog.
gaugelink::GaugeSelection Sd(bool newProtocol) {
    return gaugelink::GaugeSelection{newProtocol, "sd", "notes", ""};
}

} // namespace

// The fixture's connection is built from settings when the fixture is made, so tests that change
// settings use Download or build their own connection.
class GaugeProtocolTest : public GaugeLinkTest {
  protected:
    gaugeemu::Gauge& gauge = AddDataGauge();
    gaugelink::LinkSettings settings;
    gaugelink::GaugeConnection connection{settings, reporter};

    void SetUp() override {
        // Two entries in the default folder whose listing is exactly kLines.
        gauge.Files().Put("/dev/datalog", "A.CSV", "2D", "x", "1/2/2020 10:00:00 AM");
        gauge.Files().Put("/dev/datalog", "LONG_NAME_FOR_A_LONG_LINE_NUMBER_TWO.CSV", "3D", "x",
                          "12/31/2021 11:59:59 PM");
    }

    // Through a connection with the settings as they are now.
    gaugelink::FileDownload Download(const CString& command, bool binary) {
        // The order is: open (1 means opened), drain what is pending, download, then end the
        // operation.
        gaugelink::GaugeConnection current(settings, reporter);
        EXPECT_EQ(current.OpenGauge(), 1);
        current.DrainGaugeInput();
        gaugelink::FileDownload d = gaugelink::DownloadFile(current, command, KindOf(binary));
        current.EndOperation();
        return d;
    }
};

// A listing over a connection with a 300 ms read time-out and a stale packet waiting to be
// drained.
TEST_F(GaugeProtocolTest, ListingSendsTheCommandAndReadsWithTheRaisedTimeOut) {
    settings.readTimeoutMs = 300;
    gaugelink::GaugeConnection configured(settings, reporter);
    gauge.SendPacket("stale reply");
    int reads = 0;
    // The callback counts only the reads of the listing reply.
    const gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(configured, nullptr, [&] { ++reads; });
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.sent);
    EXPECT_EQ(r.listing, kLines);
    EXPECT_EQ(r.status, "Gage directory file list refresh complete");
    // The 1000 ms time-out used for the listing leaves the connection's own settings unchanged.
    EXPECT_EQ(configured.Settings().readTimeoutMs, 300);

    const auto t = emu->Transcript();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                                 "read", "write dir /dev/datalog", "read", "usb_reset",
                                                 "usb_reset", "usb_release_interface", "usb_close"}));
    // The 99-byte listing needs at least two 64-byte reads after the two drain reads.
    const auto readCalls = Only(t, "usb_bulk_read");
    // Drain: the stale packet and a time-out at the configured 300 ms; then the listing at 1000 ms.
    ASSERT_GE(readCalls.size(), 4u);
    EXPECT_EQ(readCalls[0].bytes, "stale reply");
    EXPECT_EQ(readCalls[1].timeout, 300);
    EXPECT_EQ(readCalls[1].result, -ETIMEDOUT);
    for (std::size_t i = 2; i < readCalls.size(); ++i) {
        EXPECT_EQ(readCalls[i].timeout, 1000);
        EXPECT_EQ(readCalls[i].size, 64);
        EXPECT_EQ(readCalls[i].endpoint, 0x82);
    }
    // The callback saw two reads fewer than the transcript holds, namely the drain's.
    EXPECT_EQ(reads, int(readCalls.size()) - 2);
    EXPECT_TRUE(Sleeps().empty());
    EXPECT_TRUE(boxes.Calls().empty());
    // The listing ends with the class-wide device closed.
    EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());

    const auto items = gaugelink::ParseGaugeListing(r.listing);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].m_strType, "3D");
}

TEST_F(GaugeProtocolTest, ListingEndMarkAloneGluedOrSplitAndZeroLengthPackets) {
    struct Case {
        gaugeemu::EndMark mark;
        gaugeemu::Packing packing;
        int zeroLength;
    };
    // Each row sets where the end mark goes, how the reply is packed and how many empty packets
    // follow each packet, and the listing must come out the same in all four.
    for (Case c : {Case{gaugeemu::EndMark::OwnPacket, gaugeemu::Packing::Stream, 0},
                   Case{gaugeemu::EndMark::Glued, gaugeemu::Packing::Stream, 0},
                   Case{gaugeemu::EndMark::Glued, gaugeemu::Packing::PerLine, 0},
                   Case{gaugeemu::EndMark::OwnPacket, gaugeemu::Packing::PerLine, 2}}) {
        gauge.SetEndMark(c.mark);
        gauge.SetPacking(c.packing);
        gauge.Fault().zeroLengthPacketsAfterEach = c.zeroLength;
        const gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(connection, nullptr);
        EXPECT_EQ(r.listing, kLines) << int(c.mark) << " " << int(c.packing);
    }
    // A listing whose length puts the first end-mark byte at the end of a full packet.
    gauge.Files().Clear();
    // "N.CSV,2D," is 9 bytes, plus 52 and CR LF makes 63, so the end mark starts at byte 64, the
    // last byte of a full packet.
    gauge.Files().Put("/dev/datalog", "N.CSV", "2D", "x", std::string(52, '1'));
    gauge.SetEndMark(gaugeemu::EndMark::Glued);
    gauge.SetPacking(gaugeemu::Packing::Stream);
    // Faults are cleared so that only the end mark's placement is under test.
    gauge.Fault() = {};
    EXPECT_EQ(gaugelink::ReadGaugeDirectory(connection, nullptr).listing,
              "N.CSV,2D," + std::string(52, '1') + "\r\n");
}

// Each fault leaves the command sent but the listing empty, the failure status set and the device
// closed.
TEST_F(GaugeProtocolTest, AListingCutShortOrWithoutItsEndMarkFails) {
    const struct {
        const char* what;
        std::function<void()> fault;
    } faults[] = {
        {"unplugged", [&] { gauge.Fault().unplugAfterPackets = 1; }},
        {"stalled after 64 bytes", [&] { gauge.Fault().cutReplyAfterBytes = 64; }},
        {"no end mark", [&] { gauge.SetEndMark(gaugeemu::EndMark::None); }},
    };
    for (const auto& f : faults) {
        // Undoes the previous row by clearing faults, restoring the end mark and plugging the
        // gauge back in if it was unplugged.
        gauge.Fault() = {};
        gauge.SetEndMark(gaugeemu::EndMark::OwnPacket);
        if (!gauge.Present())
            emu->Plug(gauge);
        f.fault();
        const gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(connection, nullptr);
        EXPECT_TRUE(r.sent) << f.what;
        EXPECT_TRUE(r.listing.IsEmpty()) << f.what;
        EXPECT_EQ(r.status, "Gage directory file list refresh failed") << f.what;
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen()) << f.what;
    }
}

// The 0x9010 gauge is taken as newer, and its selection's folder is the one listed.
TEST_F(GaugeProtocolTest, NewerGaugeListsTheSelectedFolder) {
    gauge.Files().Put("/sd/notes", "N1.TXT", "", "notes", "3/4/2022 1:02:03 PM");
    bool askedNewer = false;
    const gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(connection, [&](bool newer) {
        askedNewer = newer;
        return Sd(newer);
    });
    EXPECT_TRUE(askedNewer);
    EXPECT_EQ(Writes(), std::vector<std::string>{"dir /sd/notes"});
    EXPECT_EQ(r.listing, "N1.TXT,,3/4/2022 1:02:03 PM\r\n");

    // A 0xA7D2 gauge makes the callback run with false, and the older protocol then lists
    // /dev/datalog despite the sd selection.
    emu->Reset();
    emu->AddGauge(0xFFFF, 0xA7D2);
    gaugelink::ReadGaugeDirectory(connection, [&](bool newer) {
        askedNewer = newer;
        return Sd(newer);
    });
    // askedNewer was true before, so false shows the callback ran again with false.
    EXPECT_FALSE(askedNewer);
    EXPECT_EQ(Writes(), std::vector<std::string>{"dir /dev/datalog"});
}

// With no gauge on the bus, nothing is opened, the status is the open-failure text and one error
// box shows.
TEST_F(GaugeProtocolTest, ListingWithoutAGaugeShowsTheOpenFailure) {
    emu->Reset();
    const gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(connection, nullptr);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.status, app::UsbOpenFailureMessage());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
    EXPECT_TRUE(Only(emu->Transcript(), "usb_open").empty());

    // Found but not openable: the device's own box first, then the listing's.
    boxes.Clear();
    // A gauge that is found but whose interface cannot be claimed brings two boxes, the device's
    // first.
    AddDataGauge().Fault().claimFails = true;
    EXPECT_FALSE(gaugelink::ReadGaugeDirectory(connection, nullptr).opened);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error in getting interface to USB device",
                                                       app::UsbOpenFailureMessage()}));
}

// After one failed write the device is reopened following a 500 ms sleep, and the second send
// succeeds.
TEST_F(GaugeProtocolTest, ACommandThatCannotBeWrittenIsRetriedOnceAfterReopening) {
    gauge.Fault().writeTimeouts = 1;
    gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(connection, nullptr);
    EXPECT_TRUE(r.sent);
    EXPECT_EQ(r.listing, kLines);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"dir /dev/datalog", "dir /dev/datalog"}));
    EXPECT_EQ(Sleeps(), std::vector<platform::ManualClock::Wait>{SleepOf(500)});
    EXPECT_EQ(Only(emu->Transcript(), "usb_open").size(), 2u);

    emu->ClearTranscript();
    // Two failures are more than the single retry allows: nothing counts as sent, the listing and
    // status stay empty, and the device ends closed.
    gauge.Fault().writeTimeouts = 2;
    r = gaugelink::ReadGaugeDirectory(connection, nullptr);
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.listing.IsEmpty());
    EXPECT_TRUE(r.status.IsEmpty());
    EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
}

// Two stalled writes plus one zero-byte stall give three halt clears, one per stall.
TEST_F(GaugeProtocolTest, StallsOnTheCommandAreClearedAndTheCommandGoesThrough) {
    gauge.Fault().stallWrites = 2;
    gauge.Fault().zeroByteStalls = 1;
    EXPECT_EQ(gaugelink::ReadGaugeDirectory(connection, nullptr).listing, kLines);
    EXPECT_EQ(Only(emu->Transcript(), "usb_clear_halt").size(), 3u);
}

// The gauge re-enumerates on each reset, and the second listing must still find and open it.
TEST_F(GaugeProtocolTest, ReenumerationAfterResetDoesNotStopTheNextOperation) {
    gauge.Fault().reenumerateOnReset = true;
    EXPECT_EQ(gaugelink::ReadGaugeDirectory(connection, nullptr).listing, kLines);
    EXPECT_EQ(gaugelink::ReadGaugeDirectory(connection, nullptr).listing, kLines);
}

TEST_F(GaugeProtocolTest, DownloadsTextWithoutItsEndMarkAndBinaryAsReceived) {
    // The 750 ms setting shows up as the only sleep, after the read command.
    settings.waitAfterSendingFileReadCommandMs = 750;
    const std::string text = std::string(100, 't') + "\r\nlast line\r\n";
    gauge.Files().Put("/dev/datalog", "GRID1.CSV", "2D", text);
    // Binary content with 0x00 and 0xFF bytes and two trailing zeros must come back byte for byte.
    const std::string binary =
        std::string("\x00\xFF\xFF\x00", 4) + std::string(130, '\xFF') + std::string(2, '\0');
    gauge.Files().Put("/dev/datalog", "PIC.BMP", "", binary);
    gauge.Files().Put("/dev/datalog", "LOG.ZEN", "", binary);

    gaugelink::FileDownload d = Download("read /dev/datalog/GRID1", false);
    EXPECT_TRUE(d.received);
    // The text comes back without its end mark, equal to the stored file.
    EXPECT_EQ(d.content, text);
    EXPECT_EQ(Sleeps(), std::vector<platform::ManualClock::Wait>{SleepOf(750)});
    EXPECT_EQ(Steps(), (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                                 "read", "write read /dev/datalog/GRID1", "read", "usb_reset",
                                                 "usb_reset", "usb_release_interface", "usb_close"}));
    for (const char* name : {"PIC", "LOG"}) {
        d = Download(CString("read /dev/datalog/") + name, true);
        EXPECT_TRUE(d.received) << name;
        EXPECT_EQ(d.content, binary) << name;
    }
    // The screen capture's reply kind is looked up from its name rather than fixed here.
    d = Download(gaugelink::ScreenCaptureCommand(),
                 gaugelink::FileReplyKind(gaugelink::kScreenCaptureName) != ReplyKind::TextFile);
    EXPECT_EQ(d.content, gaugeemu::DefaultScreenBitmap());
    // For an unknown file the command is sent, but nothing counts as received.
    d = Download("read /dev/datalog/NOSUCH", false);
    EXPECT_TRUE(d.sent);
    EXPECT_FALSE(d.received);

    const auto writes = Writes();
    EXPECT_EQ(writes.front(), "read /dev/datalog/GRID1");
    // Writes run GRID1, PIC, LOG and then the screen capture, so index 3 is the capture's command.
    EXPECT_EQ(writes[3], "read /sd/datalog/SCREEN");
    for (const Call& c : Only(emu->Transcript(), "usb_bulk_read"))
        EXPECT_EQ(c.size, 64);
}

TEST_F(GaugeProtocolTest, EveryReplyFaultEndsWithinBoundsAndClaimsNothingIncomplete) {
    // The wait hook advances the manual clock by each emulated wait, so time-outs and overall
    // limits pass in clock time.
    emu->SetWaitHook([&](int ms) { clock.Advance(std::chrono::milliseconds(ms)); });
    gauge.Files().Put("/dev/datalog", "T.CSV", "2D", std::string(500, 't'));
    gauge.Files().Put("/dev/datalog", "B.BIN", "", std::string(500, 'b'));
    struct Case {
        const char* name;
        bool binary;
        gaugeemu::Faults faults;
        bool received;
        gaugeemu::EndMark mark = gaugeemu::EndMark::OwnPacket;
    };
    // Builds a Faults value with the one setting the lambda changes, for the case table.
    auto faults = [](auto set) {
        gaugeemu::Faults f;
        set(f);
        return f;
    };
    // Cutting, unplugging, a missing end mark or an endless stream must fail, while empty packets
    // alone must not stop a whole reply from arriving.
    const Case cases[] = {
        {"unplugged mid-reply (text)", false, faults([](auto& f) { f.unplugAfterPackets = 3; }), false},
        {"unplugged mid-reply (binary)", true, faults([](auto& f) { f.unplugAfterPackets = 3; }), false},
        {"cut off (text)", false, faults([](auto& f) { f.cutReplyAfterBytes = 200; }), false},
        {"no end mark (text)", false, {}, false, gaugeemu::EndMark::None},
        {"empty packets after the reply (text)", false, faults([](auto& f) { f.endlessZeroLength = true; }),
         true},
        {"empty packets between (text)", false, faults([](auto& f) { f.zeroLengthPacketsAfterEach = 2; }),
         true},
        {"endless empty packets (binary)", true, faults([](auto& f) { f.endlessZeroLength = true; }), true},
        {"endless stream (binary)", true, faults([](auto& f) { f.endlessStream = true; }), false},
        {"endless stream (text)", false, faults([](auto& f) { f.endlessStream = true; }), false,
         gaugeemu::EndMark::None},
    };
    // Recording is off so the transcript does not grow over the long faulty replies.
    emu->SetRecording(false);
    for (const Case& c : cases) {
        ASSERT_EQ(connection.OpenGauge(), 1) << c.name;
        connection.DrainGaugeInput();
        gauge.Fault() = c.faults;
        gauge.SetEndMark(c.mark);
        const gaugelink::FileDownload d = gaugelink::DownloadFile(
            connection, c.binary ? "read /dev/datalog/B" : "read /dev/datalog/T", KindOf(c.binary));
        connection.EndOperation();
        EXPECT_EQ(d.received, c.received) << c.name;
        // A failed download returns no content at all, not what arrived before the fault.
        if (!d.received) {
            EXPECT_TRUE(d.content.empty()) << c.name;
        }
        // Clears faults, replugs the gauge and drops what is left of the reply, so the next case
        // starts with no pending input.
        gauge.Fault() = {};
        if (!gauge.Present())
            emu->Plug(gauge);
        gauge.DropPendingReplies();
    }
}

// An empty packet is "nothing arrived yet": with 1, 3 or 5 of them after every
// packet the listing and both kinds of file arrive whole, and nothing of one
// reply is left over for the next.
TEST_F(GaugeProtocolTest, EmptyPacketsAfterEveryPacketLoseNothing) {
    // Text of at least 6290 bytes in short CSV-like lines, spanning many 64-byte packets.
    std::string text;
    for (int i = 0; text.size() < 6290; ++i)
        text += "line " + std::to_string(i) + ",1.234,MM\r\n";
    std::string binary;
    // 131 is odd, so i * 131 % 256 runs through all 256 byte values, zero included.
    for (int i = 0; i < 5000; ++i)
        binary += char(i * 131 % 256);
    gauge.Files().Put("/dev/datalog", "BIG.CSV", "2D", text);
    gauge.Files().Put("/dev/datalog", "PIC.BMP", "", binary);
    // The listing read without empty packets is the reference that each later run must match.
    const CString listing = gaugelink::ReadGaugeDirectory(connection, nullptr).listing;
    ASSERT_FALSE(listing.IsEmpty());
    emu->SetRecording(false);
    for (int empties : {1, 3, 5}) {
        gauge.Fault().zeroLengthPacketsAfterEach = empties;
        EXPECT_EQ(gaugelink::ReadGaugeDirectory(connection, nullptr).listing, listing) << empties;
        const gaugelink::FileDownload t = Download("read /dev/datalog/BIG", false);
        EXPECT_TRUE(t.received) << empties;
        EXPECT_EQ(t.content, text) << empties;
        const gaugelink::FileDownload b = Download("read /dev/datalog/PIC", true);
        EXPECT_TRUE(b.received) << empties;
        EXPECT_EQ(b.content, binary) << empties;
    }
}

// An endless binary stream at one packet per second, timed on the manual clock through the wait
// hook.
TEST_F(GaugeProtocolTest, AReplyThatRunsPastTenMinutesFails) {
    emu->SetWaitHook([&](int ms) { clock.Advance(std::chrono::milliseconds(ms)); });
    emu->SetRecording(false);
    gauge.Fault().endlessStream = true;
    gauge.Fault().packetDelayMs = 1000;
    ASSERT_EQ(connection.OpenGauge(), 1);
    const auto start = clock.Now();
    gauge.Files().Put("/dev/datalog", "B.BIN", "", "b");
    const gaugelink::FileDownload d =
        gaugelink::DownloadFile(connection, "read /dev/datalog/B", ReplyKind::Binary);
    EXPECT_FALSE(d.received);
    const auto elapsed = clock.Now() - start;
    // The download gives up after ten minutes of clock time but before eleven.
    EXPECT_GE(elapsed, std::chrono::minutes(10));
    EXPECT_LT(elapsed, std::chrono::minutes(11));
    connection.EndOperation();
}
