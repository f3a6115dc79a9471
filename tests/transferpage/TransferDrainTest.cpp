// The page while the gauge still sends before its command (the rest of an
// earlier reply): the window answers and says what it waits for, a second
// operation cannot start meanwhile, and a gauge that never stops is given
// up at the drain's limit, for the listing, the download and the upload.
#include "TransferPageFixture.h"
#include "app/core/GaugeWaitTexts.h"
#include "ui/UiThread.h"

namespace {

// Every packet takes 1 ms of the manual clock; the page waits at most 0.5 s.
class DrainTest : public TransferPageTest {
  protected:
    DrainTest() {
        TimeFollowsTheGauge();
        drainLimitMs = 500;
        gauge.Files().Put("/dev/datalog", "A.CSV", "2D", "Filename,Type,\nA,2D,\n");
        gauge.Files().Put("/dev/datalog", "B.CSV", "2D", "Filename,Type,\nB,2D,\n");
        gauge.Fault().packetDelayMs = 1;
    }

    gaugeemu::Gauge& gauge = AddGauge();
};

TEST_F(DrainTest, TheRestOfAnEarlierReplyIsReadOffWhileTheWindowAnswersAndSaysSo) {
    gauge.SendBytes(std::string(64 * 2000, 'r')); // two seconds of it, within the limit
    drainLimitMs = 10000;
    Run([&] {
        struct {
            bool handled = false;
            std::size_t pending = 0;
            std::string status;
        } seen;
        int waits = 0;
        onWait = [&] {
            if (++waits != 500)
                return;
            // Handled only when the page lets the window run; with it, the
            // user presses the listing's button again, twice.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    seen.handled = true;
                    seen.pending = gauge.PendingPackets();
                    seen.status = Status();
                    Press(transfer::IDC_BTN_GUAGE_DIR);
                },
                Qt::QueuedConnection);
            testing_ui::PostClick(Control(transfer::IDC_BTN_GUAGE_DIR));
        };
        Press(transfer::IDC_BTN_GUAGE_DIR);
        onWait = nullptr;
        ui::ProcessPendingEvents();
        EXPECT_TRUE(seen.handled) << "the window took no event while the gauge still sent";
        EXPECT_GT(seen.pending, 1000u);
        EXPECT_EQ(seen.status, "Waiting for the Gage to stop sending...");
        // One listing, after the rest: neither press started another.
        EXPECT_EQ(Commands(), std::vector<std::string>{"dir /dev/datalog"});
        EXPECT_EQ(Names(transfer::IDC_LIST_GAUGE_FILES), (std::vector<std::string>{"A.CSV", "B.CSV"}));
        EXPECT_EQ(Status(), "Gage directory file list refresh complete");
    });
}

TEST_F(DrainTest, AGaugeThatNeverStopsIsGivenUpAtTheLimitAndAskedNothing) {
    WriteHostFile("T2.CSV", "Filename,Type,File Version,\r\nT2,2D,29,\r\n");
    const struct {
        const char* what;
        const char* command; // what is not sent
        std::function<void()> choose;
        int button;
    } cases[] = {
        {"listing", "dir ", [] {}, transfer::IDC_BTN_GUAGE_DIR},
        {"download of two files", "read ",
         [&] {
             ClickByName(transfer::IDC_LIST_GAUGE_FILES, "A.CSV");
             ClickByName(transfer::IDC_LIST_GAUGE_FILES, "B.CSV", true);
         },
         transfer::IDC_BTN_FILE_FROM_GUAGE},
        {"upload", "write ", [&] { ClickByName(transfer::IDC_LIST_HOST_FILES, "T2.CSV"); },
         transfer::IDC_BTN_FILE_TO_GUAGE},
    };
    Run([&] {
        for (const auto& c : cases) {
            emu->WithLock([&] {
                gauge.Fault().endlessStream = false;
                gauge.DropPendingReplies();
            });
            Press(transfer::IDC_BTN_GUAGE_DIR); // listed while the gauge is quiet
            ASSERT_EQ(Names(transfer::IDC_LIST_GAUGE_FILES).size(), 2u) << c.what;
            c.choose();
            emu->WithLock([&] { gauge.Fault().endlessStream = true; });
            const std::size_t asked = CommandsOf(c.command).size();
            const auto start = clock.Now();
            Press(c.button);
            const auto waited = clock.Now() - start;
            EXPECT_EQ(Status(), app::GaugeNeverQuietMessage(500)) << c.what;
            EXPECT_EQ(
                Status(),
                "The Gage did not stop sending within 0.5 seconds and was given up: nothing more was sent "
                "to it. Unplug and replug the USB cable if this goes on.")
                << c.what;
            EXPECT_EQ(CommandsOf(c.command).size(), asked) << c.what;
            // Given up once, at its limit: the second file is not waited for.
            EXPECT_GE(waited, std::chrono::milliseconds(500)) << c.what;
            EXPECT_LT(waited, std::chrono::milliseconds(600)) << c.what;
            EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen()) << c.what;
        }
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_FALSE(HostFile("A.CSV"));
        EXPECT_FALSE(HostFile("B.CSV"));
    });
}

} // namespace
