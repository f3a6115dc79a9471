// The page while the gauge still sends before its command (the rest of an
// earlier reply): the window answers and says what it waits for, no other
// command of the page runs meanwhile (a second operation, a click that a
// key or a timer fires late), and a gauge that never stops is given up at
// the drain's limit, for the listing, the download and the upload. A
// download asks about and replaces the one file it was fetched for.
#include "TransferPageFixture.h"
#include "app/core/GaugeWaitTexts.h"
#include "ui/ControlFactory.h"
#include "ui/UiThread.h"

#include <QAbstractButton>
#include <QTimer>
#include <thread>

namespace {

using namespace std::chrono_literals;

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

// Alt with a letter presses its button 100 ms later (Qt's animateClick). A
// Refresh Directory pressed 60 ms after Transfer comes due while the download
// waits for the gauge: it does not run then, and the file is saved into the
// folder it was fetched for, after the question about the file there.
TEST_F(DrainTest, AButtonPressedByItsKeyJustBeforeADownloadDoesNotRunWhileItWaits) {
    WriteHostFile("A.CSV", "old");
    const std::string other = root + "/other";
    std::filesystem::create_directory(other);
    drainLimitMs = 10000;
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "A.CSV");
        page->SetDlgItemText(transfer::IDC_EDIT_HOST_DIR, other); // typed, the edit not left
        gauge.SendBytes(std::string(64 * 3000, 'r'));
        auto* refresh = static_cast<QAbstractButton*>(Control(transfer::IDC_BTN_HOST_DIR_REFRESH));
        std::string statusWhenRefreshCame;
        onWait = [&] {
            // The gauge sends at a real pace until Refresh's press has come.
            if (refresh->isDown())
                std::this_thread::sleep_for(1ms);
            else if (statusWhenRefreshCame.empty())
                statusWhenRefreshCame = Status();
        };
        boxes.Answer(IDNO);
        QWidget* window = page->GetSafeHwnd()->window();
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        std::this_thread::sleep_for(60ms); // the presses come due 60 ms apart, whatever this takes
        QTest::keyClick(window, Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !CommandsOf("read ").empty() && !refresh->isDown(); }, 60000))
            << "the download and the Refresh press did not come within 60 s";
        onWait = nullptr;
        EXPECT_EQ(statusWhenRefreshCame, "Waiting for the Gage to stop sending...");
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File already exists. Do you want to overwrite?"});
        EXPECT_EQ(HostFile("A.CSV"), "old");
        EXPECT_FALSE(std::filesystem::exists(other + "/A.CSV"));
        EXPECT_EQ(page->m_strHostFolder, host);
        EXPECT_EQ(Status(), "Transfer complete");
    });
}

// A host folder typed into its edit, then Transfer pressed with the focus
// still there (as its key presses it): the edit is left as the download
// begins, so the file goes into the folder typed, which the page then lists.
TEST_F(DrainTest, AFolderTypedBeforeADownloadIsWhereTheFileGoes) {
    const std::string other = root + "/other";
    std::filesystem::create_directory(other);
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "A.CSV");
        auto* edit = static_cast<QLineEdit*>(Control(transfer::IDC_EDIT_HOST_DIR));
        edit->setFocus();
        edit->setText(QString::fromStdString(other));
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(page->m_strHostFolder, other);
        EXPECT_TRUE(std::filesystem::exists(other + "/A.CSV"));
        EXPECT_FALSE(HostFile("A.CSV"));
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"A.CSV"});
    });
}

// Every other command of the page, fired by a timer while a download waits
// for the gauge, is dropped: none runs, and the download ends as alone.
TEST_F(DrainTest, NoOtherCommandOfThePageRunsWhileADownloadWaitsForTheGauge) {
    using namespace transfer;
    WriteHostFile("T2.CSV", "Filename,Type,File Version,\r\nT2,2D,29,\r\n");
    const std::string other = root + "/other";
    std::filesystem::create_directory(other);
    drainLimitMs = 10000;
    int dataViews = 0;
    std::size_t sent = 0; // the commands before the row's listing and download
    bool sortToggle = false;
    const struct {
        const char* what;
        int id;
        int code;
        std::function<bool()> ran;
    } commands[] = {
        {"Refresh Gage Files List", IDC_BTN_GUAGE_DIR, BN_CLICKED,
         [&] { return Commands().size() > sent + 2; }},
        {"Transfer from the gauge", IDC_BTN_FILE_FROM_GUAGE, BN_CLICKED,
         [&] { return Commands().size() > sent + 2; }},
        {"Transfer to the gauge", IDC_BTN_FILE_TO_GUAGE, BN_CLICKED,
         [&] { return !CommandsOf("write ").empty(); }},
        {"Screen Capture", IDC_BTN_SCREENCAPTURE, BN_CLICKED, [&] { return Commands().size() > sent + 2; }},
        {"Data View", IDC_BTN_DATAVIEW, BN_CLICKED, [&] { return dataViews > 0; }},
        {"Export", IDC_BTN_EXPORT, BN_CLICKED, [&] { return !boxes.Calls().empty(); }},
        {"Import", IDC_BTN_IMPORT, BN_CLICKED, [&] { return !boxes.Calls().empty(); }},
        {"Select Directory", IDC_BTN_HOST_DIR, BN_CLICKED, [&] { return !picker.Calls().empty(); }},
        {"Refresh Directory", IDC_BTN_HOST_DIR_REFRESH, BN_CLICKED,
         [&] { return page->m_strHostFolder != host; }},
        {"the host folder's edit left", IDC_EDIT_HOST_DIR, EN_KILLFOCUS,
         [&] { return page->m_strHostFolder != host; }},
        {"a storage chosen", IDC_COMBO_STORAGE, CBN_SELCHANGE, [&] { return page->m_strMediaType != "sd"; }},
        {"a click in the host list", IDC_LIST_HOST_FILES, NM_CLICK,
         [&] { return Enabled(IDC_BTN_FILE_TO_GUAGE); }},
        {"a double click in the host list", IDC_LIST_HOST_FILES, NM_DBLCLK, [&] { return !opened.empty(); }},
        {"a column's heading", IDC_LIST_HOST_FILES, LVN_COLUMNCLICK,
         [&] { return CFileTransferPage::s_bSortToggle != sortToggle; }},
    };
    Run([&] {
        page->m_openDataView = [&](const CString&, const CString&) { ++dataViews; };
        page->m_strMediaType = "sd"; // what a storage chosen would change
        for (const auto& c : commands) {
            std::filesystem::remove(host + "/A.CSV");
            page->SetDlgItemText(IDC_EDIT_HOST_DIR, host); // as before a row that ran
            Press(IDC_BTN_HOST_DIR_REFRESH);
            sent = Commands().size();
            sortToggle = CFileTransferPage::s_bSortToggle;
            Press(IDC_BTN_GUAGE_DIR);
            ClickByName(IDC_LIST_HOST_FILES, "T2.CSV"); // Upload, Data View and Export on
            ClickByName(IDC_LIST_GAUGE_FILES, "A.CSV");
            page->SetDlgItemText(IDC_EDIT_HOST_DIR, other); // typed, the edit not left
            gauge.SendBytes(std::string(64 * 100, 'r'));
            std::string statusWhenFired;
            bool ranMeanwhile = false;
            int waits = 0;
            onWait = [&] {
                if (++waits == 1)
                    QTimer::singleShot(0, page->GetSafeHwnd(), [&] {
                        statusWhenFired = Status();
                        ui::SendNotify(page.get(), Control(c.id), ui::Note(c.code));
                    });
                ranMeanwhile = ranMeanwhile || c.ran();
            };
            Press(IDC_BTN_FILE_FROM_GUAGE);
            onWait = nullptr;
            ui::ProcessPendingEvents();
            EXPECT_EQ(statusWhenFired, "Waiting for the Gage to stop sending...") << c.what;
            EXPECT_FALSE(ranMeanwhile || c.ran()) << c.what;
            EXPECT_EQ(HostFile("A.CSV"), "Filename,Type,\r\nA,2D,\r\n") << c.what;
            EXPECT_EQ(Status(), "File transfer complete. File A.CSV saved") << c.what;
            EXPECT_EQ(Commands().size(), sent + 2) << c.what; // its listing and its read
        }
    });
}

// The download asks about and replaces the file its sink was opened on,
// whatever the page's host folder says by the time the file has come.
TEST_F(DrainTest, TheOverwriteQuestionIsAboutTheFileTheDownloadReplaces) {
    WriteHostFile("A.CSV", "old");
    const std::string other = root + "/other";
    std::filesystem::create_directory(other);
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "A.CSV");
        onWait = [&] { page->m_strHostFolder = other; };
        boxes.Answer(IDNO);
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        onWait = nullptr;
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File already exists. Do you want to overwrite?"});
        EXPECT_EQ(HostFile("A.CSV"), "old");
        EXPECT_FALSE(std::filesystem::exists(other + "/A.CSV"));
    });
}

} // namespace
