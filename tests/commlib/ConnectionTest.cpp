// Opening and closing the global connection, and sending commands.
#include "VarnlinkFixture.h"

using gaugeemu::Lifecycle;

namespace {

using Ids = std::pair<int, int>;

// Each parameter pairs a vendor and product id with whether OpenUSB should accept that gauge.
class AcceptedGauges : public VarnlinkTest, public ::testing::WithParamInterface<std::pair<Ids, bool>> {};

TEST_P(AcceptedGauges, OpenUSBConnectsOnlyToTheDataGauges) {
    const auto [ids, accepted] = GetParam();
    emu->AddGauge(std::uint16_t(ids.first), std::uint16_t(ids.second));
    EXPECT_EQ(OpenUSB(), accepted ? GAGE_OK : GAGE_ERR_NO_DEVICE);
    EXPECT_EQ(Count("usb_open"), accepted ? 1 : 0);
}

// Only 0xFFFF with 0xA7D2 or 0x9010, and 0xB61D with 0x1000, are accepted. A product id under the
// other vendor is refused, as with 0xFFFF and 0x1000.
INSTANTIATE_TEST_SUITE_P(
    Varnlink, AcceptedGauges,
    ::testing::Values(std::pair{Ids{0xFFFF, 0xA7D2}, true}, std::pair{Ids{0xFFFF, 0x9010}, true},
                      std::pair{Ids{0xB61D, 0x1000}, true}, std::pair{Ids{0xB61D, 0x2000}, false},
                      std::pair{Ids{0xB61D, 0x1001}, false}, std::pair{Ids{0x0451, 0x9001}, false},
                      std::pair{Ids{0xFFFF, 0x1000}, false}));

TEST_F(VarnlinkTest, TheFirstAcceptedGaugeInBusOrderIsUsed) {
    emu->AddGauge(0x0451, 0x9001, 1);
    auto& second = AddDataGauge(0xA7D2);
    (void)second;
    emu->AddGauge(0xB61D, 0x1000, 2);
    auto& onBus3 = emu->AddGauge(0xFFFF, 0x9010, 3);
    // With bus order 3, 1, 2, the accepted gauge on bus 3 is met first. It alone gets "ver", even
    // though other accepted gauges were added before it.
    emu->SetBusOrder({3, 1, 2});
    ASSERT_EQ(SendCommandToGage("ver"), GAGE_OK);
    EXPECT_EQ(onBus3.Commands(), std::vector<std::string>{"ver"});
}

TEST_F(VarnlinkTest, OpenUSBOpensConfigurationOneAndInterfaceZeroAndReopensAnOpenConnection) {
    AddDataGauge();
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    const auto calls = emu->Transcript();
    EXPECT_EQ(gaugeemu::Only(calls, "usb_set_debug").at(0).value, 0);
    EXPECT_EQ(gaugeemu::Only(calls, "usb_set_configuration").at(0).value, 1);
    EXPECT_EQ(gaugeemu::Only(calls, "usb_claim_interface").at(0).value, 0);
    // Opening again while open first releases and closes the old handle. A second CloseUSB on a
    // closed connection still returns GAGE_OK without another usb_close.
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    EXPECT_EQ(CloseUSB(), GAGE_OK);
    EXPECT_EQ(CloseUSB(), GAGE_OK);
    EXPECT_EQ(
        Lifecycle(emu->Transcript()),
        (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                  "usb_release_interface", "usb_close", "usb_open", "usb_set_configuration",
                                  "usb_claim_interface", "usb_release_interface", "usb_close"}));
}

TEST_F(VarnlinkTest, AGaugeThatDoesNotOpenIsClosedAgainAndCountsAsNone) {
    auto& g = AddDataGauge();
    for (auto fault : {&gaugeemu::Faults::openFails, &gaugeemu::Faults::configurationFails,
                       &gaugeemu::Faults::claimFails}) {
        g.Fault() = {};
        // Fault() is cleared first so that each round sets exactly one fault, chosen through the
        // member pointer.
        g.Fault().*fault = true;
        emu->ClearTranscript();
        EXPECT_EQ(OpenUSB(), GAGE_ERR_NO_DEVICE);
        EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_ERR_NOT_CONNECTED);
        const auto life = Lifecycle(emu->Transcript());
        // Every handle that opened is closed again. When usb_open itself fails, the round's two
        // failed opens have nothing to close, so opens exceed closes by two.
        EXPECT_EQ(std::count(life.begin(), life.end(), "usb_open"),
                  std::count(life.begin(), life.end(), "usb_close") +
                      (fault == &gaugeemu::Faults::openFails ? 2 : 0));
    }
    EXPECT_TRUE(Writes().empty());
}

// The single-shot send releases and closes right after the write, with no usb_reset step.
TEST_F(VarnlinkTest, SendCommandToGageSendsTheTextAloneAndClosesWithoutReset) {
    auto& g = AddDataGauge();
    EXPECT_EQ(SendCommandToGage("get velocity"), GAGE_OK);
    EXPECT_EQ(g.Commands(), std::vector<std::string>{"get velocity"});
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                        "write get velocity", "usb_release_interface", "usb_close"}));
}

TEST_F(VarnlinkTest, SendCommandToGageExtKeepsTheConnectionForTheNextCommand) {
    auto& g = AddDataGauge();
    EXPECT_EQ(SendCommandToGageExt("a"), GAGE_OK);
    EXPECT_EQ(SendCommandToGageExt("b"), GAGE_OK);
    EXPECT_EQ(g.Commands(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Count("usb_open"), 1);
    EXPECT_EQ(Count("usb_close"), 0);
}

TEST_F(VarnlinkTest, CommandsTheLibraryCannotSendAreRefusedBeforeAnyTraffic) {
    AddDataGauge();
    // 127 characters is the longest command accepted. A null, empty or 128-character command fails
    // before any USB call, as the empty transcript shows.
    const std::string longest(127, 'x');
    const std::string tooLong(128, 'x');
    EXPECT_EQ(SendCommandToGage(nullptr), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(SendCommandToGageExt(""), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(SendCommandToGageExt(tooLong.c_str()), GAGE_ERR_SEND_FAILED);
    EXPECT_TRUE(emu->Transcript().empty());
    EXPECT_EQ(SendCommandToGage(longest.c_str()), GAGE_OK);
    EXPECT_EQ(Writes(), std::vector<std::string>{longest});
}

TEST_F(VarnlinkTest, WithoutAGaugeCommandsGiveNotConnected) {
    EXPECT_EQ(OpenUSB(), GAGE_ERR_NO_DEVICE);
    EXPECT_EQ(SendCommandToGage("ver"), GAGE_ERR_NOT_CONNECTED);
    EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_ERR_NOT_CONNECTED);
}

// Three timeouts then a success make four writes on one connection. Each goes to endpoint 0x02
// with a 100 ms timeout.
TEST_F(VarnlinkTest, AWriteThatTimesOutIsTriedAgainWithinTenSeconds) {
    auto& g = AddDataGauge();
    g.Fault().writeTimeouts = 3;
    EXPECT_EQ(SendCommandToGage("ver"), GAGE_OK);
    const auto writes = gaugeemu::Only(emu->Transcript(), "usb_bulk_write");
    ASSERT_EQ(writes.size(), 4u);
    for (const auto& w : writes) {
        EXPECT_EQ(w.endpoint, 0x02);
        EXPECT_EQ(w.timeout, 100);
    }
    EXPECT_EQ(Count("usb_open"), 1);
}

TEST_F(VarnlinkTest, AWriteThatFailsForTenSecondsIsSentAgainOnAFreshConnection) {
    auto& g = AddDataGauge();
    g.Fault().writeTimeouts = 101; // a hundred tries fill the ten seconds
    // The first connection spends its ten seconds on 100 timed-out writes. It then closes, sleeps
    // 500 ms and reopens, where the 101st timeout and then a success make 102 writes in all.
    EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_OK);
    EXPECT_EQ(Count("usb_bulk_write"), 102);
    EXPECT_EQ(clock.Sleeps(), std::vector<int>{500});
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                        "write ver", "usb_release_interface", "usb_close", "usb_open",
                                        "usb_set_configuration", "usb_claim_interface", "write ver"}));
    EXPECT_EQ(g.Commands(), std::vector<std::string>{"ver"});
}

// The halt survives the reconnect, so both connections use up their ten seconds. That puts the
// clock at 20000 ms or later and allows at most 202 writes, and the connection ends closed.
TEST_F(VarnlinkTest, AStalledGaugeGivesSendFailedAfterTheReconnect) {
    auto& g = AddDataGauge();
    g.Fault().stallWrites = 1; // the endpoint stays halted: the library never clears it
    EXPECT_EQ(SendCommandToGage("ver"), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(Count("usb_open"), 2);
    // Each failed try waits out its 100 ms: about a hundred tries per write.
    EXPECT_LE(Count("usb_bulk_write"), 2 * 101);
    EXPECT_GE(clock.NowMs(), 20000);
    EXPECT_TRUE(g.Commands().empty());
    EXPECT_EQ(Lifecycle(emu->Transcript()).back(), "usb_close");
}

// A write reporting 0 bytes goes through the same reconnect as a failed one, and the gauge
// receives no command.
TEST_F(VarnlinkTest, AWriteThatReportsNoBytesIsAFailedWrite) {
    auto& g = AddDataGauge();
    g.Fault().zeroByteStalls = 1; // the halted endpoint takes nothing and says 0
    EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(Count("usb_open"), 2);
    EXPECT_TRUE(g.Commands().empty());
}

// After the gauge is plugged back in, the next send succeeds and the gauge holds only that one
// command.
TEST_F(VarnlinkTest, AGaugeUnpluggedWhileOpenGivesSendFailed) {
    auto& g = AddDataGauge();
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    emu->Unplug(g);
    EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_ERR_SEND_FAILED);
    emu->Plug(g);
    EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_OK);
    EXPECT_EQ(g.Commands(), std::vector<std::string>{"ver"});
}

} // namespace
