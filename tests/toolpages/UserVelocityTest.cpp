// The User Velocity page driven headless against the emulated gauge on the
// manual clock: the commands on the wire, the reply shapes a Get may meet,
// replies cut before the end of their end mark in either framing, Set with empty edits and one the gauge
// refuses, the retry after a failed write, a gauge that never takes the
// command, no gauge, and a picture of the page after a Get; and the parse of
// a reply and the unit lookup on their own.
#include "tools/velocity/UserVelocity.h"
#include "ToolPageFixture.h"
#include "app/core/GaugeWaitTexts.h"
#include "app/core/OpenFailureMessage.h"
#include "core/Clock.h"
#include "testsupport/ManualClock.h"
#include "tools/velocity/VelocityExchange.h"
#include "ui/UiThread.h"

#include <QComboBox>
#include <QTimer>

namespace {

using gaugeemu::EndMark;

TEST(VelocityReply, TheValueBeforeTheFirstSpaceAndTheUnitAfterIt) {
    using tools::velocity::ParseVelocityReply;
    const auto both = ParseVelocityReply("0.2331 in/us");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->value, "0.2331");
    EXPECT_EQ(both->unit, "in/us");
    EXPECT_EQ(ParseVelocityReply("5920 m/s extra")->unit, "m/s extra");
    for (const char* none : {"", "5920", " ", "ERROR"})
        EXPECT_FALSE(ParseVelocityReply(none)) << none;
    EXPECT_EQ(ParseVelocityReply("5920 ")->unit, "");
}

TEST(VelocityReply, TheUnitIsTheFirstEntryItBeginsIgnoringCase) {
    using tools::velocity::FindUnitEntry;
    using tools::velocity::kUnitEntries;
    EXPECT_EQ(FindUnitEntry(kUnitEntries, "in/us"), 0);
    EXPECT_EQ(FindUnitEntry(kUnitEntries, "M/S"), 1);
    EXPECT_EQ(FindUnitEntry(kUnitEntries, "m"), 1);
    EXPECT_EQ(FindUnitEntry(kUnitEntries, ""), -1);
    EXPECT_EQ(FindUnitEntry(kUnitEntries, "m/s\r\n"), -1);
    EXPECT_EQ(FindUnitEntry(kUnitEntries, "km/h"), -1);
}

class UserVelocityTest : public ToolPageFixture<tools::velocity::CUserVelocity> {
  protected:
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};

    QComboBox* Combo(int id) const { return static_cast<QComboBox*>(Control(id)); }
    // A gauge whose every reply to "get user ..." is these packets.
    gaugeemu::Gauge& AddGaugeAnswering(std::vector<std::string> packets) {
        gaugeemu::Gauge& g = AddGauge();
        g.AddHandler([packets](gaugeemu::Gauge& gauge, std::string_view command) {
            if (command.substr(0, 9) != "get user ")
                return false;
            for (const std::string& p : packets)
                gauge.SendPacket(p);
            return true;
        });
        return g;
    }
    void Reset() {
        emu->Reset();
        emu->SetTimeMode(gaugeemu::TimeMode::Instant);
        boxes.Clear();
    }
};

TEST_F(UserVelocityTest, TheTextsAndTheUnitLists) {
    Run("Velocity test", [&] {
        EXPECT_EQ(page->GetTitle(), "User Velocity");
        EXPECT_EQ(Text(tools::velocity::IDC_STATIC_VELOCITY1), "Velocity1");
        EXPECT_EQ(Text(tools::velocity::IDC_STATIC_VELOCITY2), "Velocity2");
        EXPECT_EQ(Text(tools::velocity::IDC_STATIC_UNITS1), "Units");
        EXPECT_EQ(Text(tools::velocity::IDC_BTN_GET_VELOCITY), "Get Velocity");
        EXPECT_EQ(Text(tools::velocity::IDC_BTN_SET_VELOCITY), "Set Velocity");
        for (int id : {tools::velocity::IDC_COMBO_UNITS1, tools::velocity::IDC_COMBO_UNITS2}) {
            ASSERT_EQ(Combo(id)->count(), 2);
            EXPECT_EQ(Combo(id)->itemText(0), "in/us");
            EXPECT_EQ(Combo(id)->itemText(1), "m/s");
            EXPECT_EQ(Combo(id)->currentIndex(), 0);
        }
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "");
    });
}

TEST_F(UserVelocityTest, GetAsksForBothVelocitiesInTheirUnitsAndShowsTheReplies) {
    AddGauge();
    Run("Velocity test", [&] {
        Combo(tools::velocity::IDC_COMBO_UNITS2)->setCurrentIndex(1);
        Press(tools::velocity::IDC_BTN_GET_VELOCITY);
        EXPECT_EQ(Commands(),
                  (std::vector<std::string>{"get user velocity1 in/us", "get user velocity2 m/s"}));
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "0.2331");
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY2), "3230");
        EXPECT_EQ(Combo(tools::velocity::IDC_COMBO_UNITS1)->currentText(), "in/us");
        EXPECT_EQ(Combo(tools::velocity::IDC_COMBO_UNITS2)->currentText(), "m/s");
        EXPECT_TRUE(boxes.Texts().empty());
        // Every button ends with a reset and close; each exchange with a read time-out.
        const auto lifecycle = gaugeemu::Lifecycle(emu->Transcript());
        EXPECT_EQ(std::vector<std::string>(lifecycle.end() - 4, lifecycle.end()),
                  (std::vector<std::string>{"usb_reset", "usb_reset", "usb_release_interface", "usb_close"}));
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    });
}

// The box of a failed exchange: no whole reply, or one that is not what was asked.
std::string NoReplyBox(const std::string& command) {
    return "No complete response received from Gage for command - " + command;
}
std::string GaugeFailureBox(const std::string& command, const std::string& reply) {
    return "Failure received from Gage for command - " + command + "\n\n" + reply;
}

TEST_F(UserVelocityTest, EveryReplyShapeOfAGet) {
    const std::string ff = "\xFF\xFF";
    const std::string command = "get user velocity1 m/s";
    const struct {
        const char* what;
        std::vector<std::string> packets;
        std::string velocity; // IDC_EDIT_VELOCITY1 afterwards (it held "7")
        std::string unit;     // IDC_COMBO_UNITS1 afterwards (it held "m/s")
        std::string box;      // the box for velocity 1, if any
    } cases[] = {
        {"number, space, unit", {"0.2331 in/us", ff}, "0.2331", "in/us", ""},
        {"unit in capitals", {"5920 M/S", ff}, "5920", "m/s", ""},
        {"split over packets", {"59", "20 in/", "us", ff}, "5920", "in/us", ""},
        {"empty packets before the reply", {"", "", "0.1 in/us", "", ff}, "0.1", "in/us", ""},
        {"unknown unit", {"5920 km/h", ff}, "5920", "m/s", ""},
        {"no unit", {"5920 ", ff}, "5920", "m/s", ""},
        {"no space", {"5920", ff}, "7", "m/s", GaugeFailureBox(command, "5920")},
        // The end mark glued to the text, or split over two packets, as files and listings take it.
        {"end mark glued to the text", {"0.2331 in/us" + ff}, "0.2331", "in/us", ""},
        {"end mark split over two packets", {"0.2331 in/us\xFF", "\xFF"}, "0.2331", "in/us", ""},
        {"end mark missing its last byte", {"0.2331 in/us\xFF"}, "7", "m/s", NoReplyBox(command)},
        {"ERROR", {"ERROR", ff}, "7", "m/s", GaugeFailureBox(command, "ERROR")},
        {"nothing", {}, "7", "m/s", NoReplyBox(command)},
        {"cut before its end mark", {"5920 "}, "7", "m/s", NoReplyBox(command)},
        {"whole but for the end mark", {"0.2331 in/us"}, "7", "m/s", NoReplyBox(command)},
        {"another reply after the end mark",
         {"0.2331 in/us", ff, "0.1 in/us", ff},
         "7",
         "m/s",
         NoReplyBox(command)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        AddGaugeAnswering(c.packets);
        page = std::make_unique<tools::velocity::CUserVelocity>(quorixs::AppLinkSettings(app), reporter);
        Run("Velocity test", [&] {
            page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY1, "7");
            Combo(tools::velocity::IDC_COMBO_UNITS1)->setCurrentIndex(1);
            Combo(tools::velocity::IDC_COMBO_UNITS2)->setCurrentIndex(1);
            Press(tools::velocity::IDC_BTN_GET_VELOCITY);
            EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), c.velocity);
            EXPECT_EQ(Combo(tools::velocity::IDC_COMBO_UNITS1)->currentText().toStdString(), c.unit);
            // The list keeps its selection when the controls are written again.
            page->UpdateData(FALSE);
            EXPECT_EQ(Combo(tools::velocity::IDC_COMBO_UNITS1)->currentText().toStdString(), c.unit);
            EXPECT_EQ(page->m_strUnits1, c.unit);
            // Velocity 2 met the same reply: a box for each, or none.
            EXPECT_EQ(boxes.Texts().size(), c.box.empty() ? 0u : 2u);
            if (!c.box.empty()) {
                EXPECT_EQ(boxes.Texts().at(0), c.box);
                EXPECT_EQ(boxes.Calls().at(0).Icon(), unsigned(MB_ICONERROR));
            }
        });
    }
}

// Both velocities in m/s, with the end mark in a packet of its own or glued
// to the text, their replies cut after every byte (the gauge stalls): a reply
// cut anywhere before the last byte of its end mark changes neither edit nor
// unit list, and each says so; one that reaches it shows its velocity. A Set
// afterwards stores what the edits held in the unit they showed.
TEST_F(UserVelocityTest, AReplyCutAnywhereBeforeItsEndFillsNothingAndSaysSo) {
    const std::size_t replySize = std::string("5920 m/s").size(); // velocity 2's "3230 m/s" too
    const std::size_t okSize = std::string("OK").size();
    for (const EndMark mark : {EndMark::OwnPacket, EndMark::Glued}) {
        const std::size_t glued = mark == EndMark::Glued ? 2 : 0; // the mark's bytes counted in the cut
        for (std::size_t cut = 0; cut <= replySize + glued; ++cut) {
            SCOPED_TRACE((mark == EndMark::Glued ? "glued, cut after " : "own packet, cut after ") +
                         std::to_string(cut));
            Reset();
            gaugeemu::Gauge& g = AddGauge();
            g.SetEndMark(mark);
            g.Fault().cutReplyAfterBytes = long(cut);
            page = std::make_unique<tools::velocity::CUserVelocity>(quorixs::AppLinkSettings(app), reporter);
            Run("Velocity test", [&] {
                page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY1, "6000");
                page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY2, "3000");
                Combo(tools::velocity::IDC_COMBO_UNITS1)->setCurrentIndex(1);
                Combo(tools::velocity::IDC_COMBO_UNITS2)->setCurrentIndex(1);
                Press(tools::velocity::IDC_BTN_GET_VELOCITY);
                const bool whole = cut >= replySize + glued;
                const std::vector<std::string> noReply{NoReplyBox("get user velocity1 m/s"),
                                                       NoReplyBox("get user velocity2 m/s")};
                EXPECT_EQ(boxes.Texts(), whole ? std::vector<std::string>() : noReply);
                const std::string shown1 = whole ? "5920" : "6000";
                const std::string shown2 = whole ? "3230" : "3000";
                EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), shown1);
                EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY2), shown2);
                EXPECT_EQ(page->m_strUnits1, "m/s");
                EXPECT_EQ(page->m_strUnits2, "m/s");
                // A Set whose replies are cut off too says that it is not known to be stored.
                boxes.Clear();
                Press(tools::velocity::IDC_BTN_SET_VELOCITY);
                EXPECT_EQ(boxes.Texts().size(), cut < okSize + glued ? 2u : 0u);
                emu->WithLock([&] {
                    EXPECT_DOUBLE_EQ(velocities->metresPerSecond["velocity1"], std::stod(shown1));
                    EXPECT_DOUBLE_EQ(velocities->metresPerSecond["velocity2"], std::stod(shown2));
                });
                EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
            });
        }
    }
}

TEST_F(UserVelocityTest, ASetTheGaugeRefusesIsShown) {
    AddGauge();
    Run("Velocity test", [&] {
        page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY1, "fast");
        page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY2, "3000");
        Combo(tools::velocity::IDC_COMBO_UNITS2)->setCurrentIndex(1);
        Press(tools::velocity::IDC_BTN_SET_VELOCITY);
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::string>{GaugeFailureBox("set user velocity1 fast in/us", "ERROR")});
        EXPECT_EQ(boxes.Calls().at(0).Icon(), unsigned(MB_ICONERROR));
        emu->WithLock([&] {
            EXPECT_DOUBLE_EQ(velocities->metresPerSecond["velocity1"], 5920.0);
            EXPECT_DOUBLE_EQ(velocities->metresPerSecond["velocity2"], 3000.0);
        });
    });
}

TEST_F(UserVelocityTest, SetWithEmptyEditsStoresZeroAndShowsIt) {
    AddGauge();
    Run("Velocity test", [&] {
        Combo(tools::velocity::IDC_COMBO_UNITS2)->setCurrentIndex(1);
        Press(tools::velocity::IDC_BTN_SET_VELOCITY);
        EXPECT_EQ(Commands(),
                  (std::vector<std::string>{"set user velocity1 0 in/us", "set user velocity2 0 m/s"}));
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "0");
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY2), "0");
        page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY1, "0.2");
        page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY2, "6100");
        Press(tools::velocity::IDC_BTN_SET_VELOCITY);
        emu->WithLock([&] {
            EXPECT_DOUBLE_EQ(velocities->metresPerSecond["velocity1"], 5080.0);
            EXPECT_DOUBLE_EQ(velocities->metresPerSecond["velocity2"], 6100.0);
        });
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    });
}

TEST_F(UserVelocityTest, AFailedWriteIsTriedOnceMoreAfterReconnectingAndAPause) {
    gaugeemu::Gauge& g = AddGauge();
    emu->WithLock([&] { g.Fault().writeTimeouts = 1; });
    Run("Velocity test", [&] {
        Press(tools::velocity::IDC_BTN_GET_VELOCITY);
        EXPECT_EQ(Commands(),
                  (std::vector<std::string>{"get user velocity1 in/us", "get user velocity1 in/us",
                                            "get user velocity2 in/us"}));
        EXPECT_EQ(clock.WaitsOf(platform::ManualClock::Wait::Sleep), std::vector<std::int64_t>{500});
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "0.2331");
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY2), "0.1272");
        EXPECT_TRUE(boxes.Texts().empty());
    });
}

TEST_F(UserVelocityTest, ACommandThatCannotBeWrittenSaysSoAndTheOtherVelocityGoesOn) {
    gaugeemu::Gauge& g = AddGauge();
    emu->WithLock([&] { g.Fault().writeTimeouts = 2; });
    Run("Velocity test", [&] {
        page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY1, "7");
        Press(tools::velocity::IDC_BTN_GET_VELOCITY);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error in writing command to USB device"});
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "7");
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY2), "0.1272");
    });
}

TEST_F(UserVelocityTest, WithoutAGaugeNothingIsSent) {
    Run("Velocity test", [&] {
        Press(tools::velocity::IDC_BTN_GET_VELOCITY);
        Press(tools::velocity::IDC_BTN_SET_VELOCITY);
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{app::UsbOpenFailureMessage(), app::UsbOpenFailureMessage()}));
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "");
        EXPECT_TRUE(Commands().empty());
    });
}

// The rest of an earlier reply is read off before Get's commands, while the
// window answers (a queued event is handled meanwhile, and a second Get pressed
// then, by the program or the user, starts nothing) and the status line says
// what the page waits for.
TEST_F(UserVelocityTest, TheRestOfAnEarlierReplyIsReadOffWhileThePageAnswersAndSaysSo) {
    gaugeemu::Gauge& g = AddGauge();
    g.Fault().packetDelayMs = 1;
    g.SendBytes(std::string(64 * 2000, 'r'));
    int waits = 0;
    std::function<void()> atWait500;
    emu->SetWaitHook([&](int ms) {
        clock.Advance(std::chrono::milliseconds(ms));
        if (++waits == 500 && atWait500)
            atWait500();
    });
    Run("Velocity test", [&] {
        struct {
            bool handled = false;
            std::size_t pending = 0;
            std::string status;
        } seen;
        atWait500 = [&] {
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    seen.handled = true;
                    seen.pending = g.PendingPackets();
                    seen.status = Text(tools::velocity::IDC_STATIC_VELOCITY_STATUS);
                    Press(tools::velocity::IDC_BTN_GET_VELOCITY);
                },
                Qt::QueuedConnection);
            testing_ui::PostClick(Control(tools::velocity::IDC_BTN_GET_VELOCITY));
        };
        Press(tools::velocity::IDC_BTN_GET_VELOCITY);
        ui::ProcessPendingEvents();
        EXPECT_TRUE(seen.handled) << "the window took no event while the gauge still sent";
        EXPECT_GT(seen.pending, 1000u);
        EXPECT_EQ(seen.status, "Waiting for the Gage to stop sending...");
        EXPECT_EQ(Text(tools::velocity::IDC_STATIC_VELOCITY_STATUS), "");
        EXPECT_EQ(Commands(),
                  (std::vector<std::string>{"get user velocity1 in/us", "get user velocity2 in/us"}));
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "0.2331");
        EXPECT_TRUE(boxes.Texts().empty());
    });
}

// A button clicked just before a Get, whose click the Get's first repaint
// brings, does not run inside it: one exchange with the gauge at a time.
TEST_F(UserVelocityTest, AClickThatComesAsAGetBeginsDoesNotRunInsideIt) {
    AddGauge();
    Run("Velocity test", [&] {
        for (int id : {tools::velocity::IDC_BTN_GET_VELOCITY, tools::velocity::IDC_BTN_SET_VELOCITY})
            QTimer::singleShot(0, Control(id), [this, id] { Press(id); });
        Press(tools::velocity::IDC_BTN_GET_VELOCITY);
        ui::ProcessPendingEvents();
        EXPECT_EQ(Commands(),
                  (std::vector<std::string>{"get user velocity1 in/us", "get user velocity2 in/us"}));
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "0.2331");
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    });
}

// A gauge that never stops sending is given up at the drain's limit, with a
// box: before the commands nothing is asked; after a reply that did not come
// whole nothing more is asked.
TEST_F(UserVelocityTest, AGaugeThatNeverStopsIsGivenUpAtTheLimitWithABox) {
    const struct {
        const char* what;
        bool fromTheStart;             // else it starts with the first reply, cut short
        std::vector<std::string> sent; // the commands written
    } cases[] = {
        {"still sending before the commands", true, {}},
        {"sending on after a reply cut short", false, {"get user velocity1 in/us"}},
    };
    for (const auto& c : cases) {
        Reset();
        emu->SetWaitHook([&](int ms) { clock.Advance(std::chrono::milliseconds(ms)); });
        gaugeemu::Gauge& g = AddGauge();
        g.Fault().packetDelayMs = 100;
        g.Fault().endlessStream = c.fromTheStart;
        g.AddHandler([](gaugeemu::Gauge& gauge, std::string_view) {
            gauge.SendPacket("0.2331 in");
            gauge.Fault().endlessStream = true;
            return true;
        });
        MakePageWithDrainLimit(1000);
        Run("Velocity test", [&] {
            page->SetDlgItemText(tools::velocity::IDC_EDIT_VELOCITY1, "7");
            const auto start = clock.Now();
            Press(tools::velocity::IDC_BTN_GET_VELOCITY);
            EXPECT_EQ(Commands(), c.sent) << c.what;
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{app::GaugeNeverQuietMessage(1000)}) << c.what;
            EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY1), "7") << c.what;
            EXPECT_EQ(Text(tools::velocity::IDC_STATIC_VELOCITY_STATUS), "") << c.what;
            EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen()) << c.what;
            if (c.fromTheStart) {
                // The drain's limit and one packet past it.
                EXPECT_LE(clock.Now() - start, std::chrono::milliseconds(1100)) << c.what;
            }
        });
    }
}

TEST_F(UserVelocityTest, PictureOfThePageAfterAGet) {
    AddGauge();
    Run("Velocity test", [&] {
        Combo(tools::velocity::IDC_COMBO_UNITS2)->setCurrentIndex(1);
        Press(tools::velocity::IDC_BTN_GET_VELOCITY);
        EXPECT_EQ(Text(tools::velocity::IDC_EDIT_VELOCITY2), "3230");
        EXPECT_TRUE(
            testing_ui::SaveScreenshot(testing_ui::FindWindow("Velocity test"), "user-velocity-page.png"));
    });
}

} // namespace
