// The Software Upgrade page in a sheet of its own, driven headless against
// the gauge emulator on the manual clock: its texts and instructions, the
// file dialog and the saved folder, an upgrade as the status line and the
// progress bar show it, and a picture of the page during an upgrade.
#include "tools/firmware/DownloadBinPage.h"
#include "ImageBytes.h"
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/Profile.h"
#include "emulator/Emulator.h"
#include "emulator/FirmwareLoader.h"
#include "gaugelink/UsbDevice.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Each test gets a fresh emulator, application object, manual clock, scripted boxes and dialogs,
// and a temporary folder tree. The members are built in declaration order, so the clock exists
// before the scope that installs it.
class DownloadBinPageTest : public ::testing::Test {
  protected:
    gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    // The temporary folder is made canonical, so every path the tests build from it holds no links
    // or relative parts.
    std::string root = std::filesystem::canonical(testing_ui::MakeTempFolder("firmwarepage")).string();
    // Saved before anything runs, so the destructor can put the working directory back.
    std::string oldCwd = platform::CurrentDirectory();
    quorixs::AppLinkReporter reporter;
    std::unique_ptr<tools::firmware::CDownloadBinPage> page;
    // The 300 bytes written as the boot image in the application folder. AddNewerGauge gives the
    // loader this length, and the upgrade tests compare what the loader received with it.
    std::string bootImage = Pattern(300, 1);

    // The settings and data folders must exist before the page saves settings or logs into them.
    // The boot image file is the one a newer gauge receives first, as the fixture's handshake
    // cases show with the unencrypted update.
    DownloadBinPageTest() {
        std::filesystem::create_directories(root + "/settings");
        std::filesystem::create_directories(root + "/data");
        app.m_strSettingsFolder = root + "/settings";
        app.m_strAppFolder = root;
        app.m_strDataFolder = root + "/data";
        app.m_strGageName = "ZX-5";
        Write(root + "/Zenta_USB_update_unencrypted.bin", bootImage);
    }
    // Closes any USB handle an upgrade left open, puts back the working directory saved at
    // construction, then deletes the whole temporary tree.
    ~DownloadBinPageTest() override {
        gaugelink::CUsbDevice().Close();
        platform::SetCurrentDirectory(oldCwd);
        std::filesystem::remove_all(root);
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Overrides one Software Upgrade text in the application's table, found by its key. It must
    // run before Run builds the page that reads it.
    void SetUiText(const char* key, const char* text) {
        app.m_strUiText[app::FindUiTextEntry(app::UiGroup::SoftwareUpgrade, key)] = text;
    }

    // Builds a fresh page on every call, so texts and the gauge on the bus are read anew. The body
    // runs once the sheet's window is shown and made active, and EndDialog then closes the sheet
    // so DoModal returns.
    void Run(const std::function<void()>& body) {
        page = std::make_unique<tools::firmware::CDownloadBinPage>(quorixs::AppLinkSettings(app), reporter);
        CPropertySheet sheet("Upgrade test");
        sheet.AddPage(page.get());
        testing_ui::WhenShown("Upgrade test", [&](QWidget* window) {
            QApplication::setActiveWindow(window);
            body();
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }

    // A newer gauge with its loader, in boot mode.
    std::shared_ptr<gaugeemu::FirmwareLoader> AddNewerGauge(int product = 0x1000) {
        // The loader answers each block request with "OK 64" on endpoint 0x01 and accepts the term
        // command with "OK done", so a transfer can end complete.
        gaugeemu::Gauge& g = emu->AddGauge(0xB61D, std::uint16_t(product));
        auto loader = gaugeemu::AddFirmwareLoader(g, {"OK 64"}, 0x01);
        loader->SetTermReply("OK done");
        // Boot mode as a newer gauge expecting exactly the boot image's length and coming back
        // afterwards, so the selected image can follow.
        loader->EnterBootMode(g, {true, long(bootImage.size()), true});
        return loader;
    }

    // These helpers reach controls through the page, so they work only while Run's body has the
    // page shown. Press and Bar cast without checking, so the id must name a button or the
    // progress bar.
    QWidget* Control(int id) const { return page->GetDlgItem(id)->GetSafeHwnd(); }
    std::string Text(int id) const { return page->GetDlgItemText(id); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    void Press(int id) { static_cast<QPushButton*>(Control(id))->click(); }
    QProgressBar* Bar() const {
        return static_cast<QProgressBar*>(Control(tools::firmware::IDC_PROGRESS_DOWNLOAD));
    }
    // Picks the file in the file dialog.
    void Select(const std::string& path) {
        // The answer must be queued before the press, because the dialog opens inside the click.
        files.Answer({path});
        Press(tools::firmware::IDC_BTN_SELECT_FILE);
    }
};

// Before a gauge is found the page shows no instructions: there are none for
// a gauge it does not know.
TEST_F(DownloadBinPageTest, TheTextsAndNoInstructionsBeforeAGaugeIsFound) {
    // The emulator holds no gauge in this test, so the page finds none when it is shown.
    app.m_strGageModel2 = "ZX-9";
    Run([&] {
        EXPECT_EQ(page->GetTitle(), "Software Upgrade");
        EXPECT_EQ(Text(tools::firmware::IDC_BTN_SELECT_FILE), "&Select File to Download");
        EXPECT_EQ(Text(tools::firmware::IDC_BTN_DOWNLOAD), "Start &Download");
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_DL_PROGRESS), "Progress:");
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_DL_STATUS), "Status");
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_FILE), "File:");
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_USER_INSTRUCTIONS), "");
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_STATUS_MSG), "");
        EXPECT_FALSE(Enabled(tools::firmware::IDC_BTN_DOWNLOAD));
        // The model list is filled but never shown.
        EXPECT_FALSE(Control(tools::firmware::IDC_COMBO_GAGE_MODEL)->isVisible());
        EXPECT_FALSE(Enabled(tools::firmware::IDC_COMBO_GAGE_MODEL));
        EXPECT_FALSE(Control(tools::firmware::IDC_STATIC_GAGEMODEL)->isVisible());
        EXPECT_EQ(page->m_comboModel.GetCount(), 2);
    });
}

TEST_F(DownloadBinPageTest, TheInstructionsFollowTheGaugeOnTheBusWhenThePageIsShown) {
    SetUiText("IDC_STATIC_USER_INSTRUCTIONS_ZENTAPRO_PART2", ""); // an empty text takes its default
    struct Case {
        int vendor, product;
        std::string instructions;
    } cases[] = {
        {0xB61D, 0x1001,
         "1. Make sure ZENTA-Pro is plugged into the PC via USB.\n2. Make sure ZENTA-Pro is on (not in "
         "battery "
         "charge screen).\n3. Click on Start Download.\n"},
        {0x0451, 0x9010,
         "1. Make sure ZENTA 9 is plugged into the PC via USB.\n2. Make sure ZENTA 9 is on (not in battery "
         "charge "
         "screen).\n3. Click on Start Download.\n"},
        // The general parts still hold their placeholder: no line to show.
        {0x0451, 0x9001, ""},
    };
    // Each case resets the emulator to one gauge and builds a fresh page, so the instructions are
    // chosen when that page is shown. The product in hex labels failures and the screenshot, e.g.
    // 0x1001 gives firmware-page-1001.png.
    for (const Case& c : cases) {
        emu->Reset();
        emu->AddGauge(std::uint16_t(c.vendor), std::uint16_t(c.product));
        Run([&] {
            EXPECT_EQ(Text(tools::firmware::IDC_STATIC_USER_INSTRUCTIONS), c.instructions)
                << std::hex << c.product;
            char name[40];
            std::snprintf(name, sizeof name, "firmware-page-%04x.png", c.product);
            EXPECT_TRUE(testing_ui::SaveScreenshot(testing_ui::FindWindow("Upgrade test"), name));
        });
    }
}

TEST_F(DownloadBinPageTest, TheFileDialogOpensInTheLastFolderAndItsChoiceEnablesTheStart) {
    // The first dialog opens in the host folder. The chosen file below is never created, because
    // choosing it records only its path.
    app.m_strHostDirPath = root + "/host";
    Run([&] {
        Select(root + "/images/new.bin");
        ASSERT_EQ(files.Calls().size(), 1u);
        const platform::FileDialogCall call = files.Calls()[0];
        EXPECT_TRUE(call.open);
        EXPECT_EQ(call.caption, "Select a File for Download");
        EXPECT_EQ(call.filter, "Binary Files (*.bin)|*.bin||");
        EXPECT_EQ(call.initialFolder, root + "/host");
        EXPECT_EQ(
            static_cast<QLineEdit*>(Control(tools::firmware::IDC_EDIT_DOWNLOAD_FILE))->text().toStdString(),
            root + "/images/new.bin");
        EXPECT_TRUE(Enabled(tools::firmware::IDC_BTN_DOWNLOAD));
        // The chosen file's folder, not the host folder, is saved under CONFIG/DownloadDirPath in
        // Settings.ini. The "?" default would show a missing key.
        EXPECT_EQ(GetPrivateProfileString("CONFIG", "DownloadDirPath", "?", 512,
                                          (root + "/settings/Settings.ini").c_str()),
                  root + "/images");

        // The saved folder comes first next time; cancelling forgets the choice.
        files.AnswerCancel();
        Press(tools::firmware::IDC_BTN_SELECT_FILE);
        EXPECT_EQ(files.Calls()[1].initialFolder, root + "/images");
        EXPECT_EQ(page->m_strFile, "");
        EXPECT_FALSE(Enabled(tools::firmware::IDC_BTN_DOWNLOAD));
    });
    // With both folders cleared, the dialog falls back to "data" under the current working
    // directory.
    app.m_strHostDirPath.Empty();
    app.m_strDownloadDirPath.Empty();
    Run([&] {
        files.AnswerCancel();
        Press(tools::firmware::IDC_BTN_SELECT_FILE);
        EXPECT_EQ(files.Calls().back().initialFolder, platform::CurrentDirectory() + "/data");
    });
}

TEST_F(DownloadBinPageTest, AnUpgradeMovesTheProgressBarAndEndsWithItsStatus) {
    auto loader = AddNewerGauge();
    // Five 64-byte blocks, matching the loader's "OK 64" requests.
    const std::string image = Pattern(64 * 5, 2);
    Write(root + "/data/firmware.bin", image);
    std::vector<int> values;
    std::vector<std::string> statuses;
    Run([&] {
        Select(root + "/data/firmware.bin");
        // Connected after the file is chosen, so only the upgrade's changes to the bar are
        // recorded.
        QObject::connect(Bar(), &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
        loader->SetBlockObserver(
            [&](int, std::string_view) { statuses.push_back(Text(tools::firmware::IDC_STATIC_STATUS_MSG)); });
        Press(tools::firmware::IDC_BTN_DOWNLOAD);
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_STATUS_MSG), "Software upgrade complete");
        // The bar ends at the image size plus the two-byte sum, 320 + 2 = 322.
        EXPECT_EQ(Bar()->maximum(), int(image.size()) + 2);
        EXPECT_EQ(Bar()->value(), int(image.size()) + 2);
        // No override cursor remains once the upgrade returns.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    EXPECT_EQ(loader->BootImage(), bootImage);
    EXPECT_EQ(loader->Image(), image);
    EXPECT_TRUE(boxes.Calls().empty());
    // The boot stream's packets, then the blocks, each on screen as it went;
    // the sums take the count past the bar's end.
    EXPECT_EQ(values, (std::vector<int>{64, 128, 192, 256, 300, 0, 66, 132, 198, 264, 322}));
    // The status line before each block was written.
    EXPECT_EQ(statuses.front(), "Downloading file " + root + "/data/firmware.bin");
    // Five blocks of 66 bytes give 5 × 66 = 330 on the status line, past the bar's 322.
    EXPECT_EQ(statuses.back(), "Sent 330 bytes");
}

// The page's buttons, clicked from a timer while an upgrade runs, start
// nothing: no second upgrade inside the first, no file dialog.
TEST_F(DownloadBinPageTest, NoButtonOfThePageRunsWhileAnUpgradeRuns) {
    auto loader = AddNewerGauge();
    const std::string image = Pattern(64 * 5, 2);
    Write(root + "/data/firmware.bin", image);
    Run([&] {
        Select(root + "/data/firmware.bin");
        // On the first block, zero-delay timers queue a click on each button. They fire the next
        // time the event loop runs, at the latest in ProcessPendingEvents below.
        loader->SetBlockObserver([&](int block, std::string_view) {
            if (block == 0)
                for (int id : {tools::firmware::IDC_BTN_DOWNLOAD, tools::firmware::IDC_BTN_SELECT_FILE})
                    QTimer::singleShot(0, Control(id), [this, id] { Press(id); });
        });
        // A second answer is queued so that a file dialog opened by a timed click would complete
        // and be counted. The check after Run expects only the first call.
        files.Answer({root + "/data/firmware.bin"});
        Press(tools::firmware::IDC_BTN_DOWNLOAD);
        // Runs any timed click still pending before the status line is read.
        ui::ProcessPendingEvents();
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_STATUS_MSG), "Software upgrade complete");
    });
    EXPECT_EQ(files.Calls().size(), 1u);
    // The loader holds one boot image and one image, not two.
    EXPECT_EQ(loader->BootImage(), bootImage);
    EXPECT_EQ(loader->Image(), image);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(DownloadBinPageTest, FailuresShowTheirBoxesWithTheErrorIcon) {
    // No gauge is added, so the USB device fails to initialize.
    Write(root + "/data/firmware.bin", Pattern(100, 2));
    Run([&] {
        Select(root + "/data/firmware.bin");
        Press(tools::firmware::IDC_BTN_DOWNLOAD);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text,
                  "Error in initializing USB device.\n\nMake sure that ZX-5 is ON and is "
                  "connnected to USB port of your PC. Unplug and replug USB cable if "
                  "failure continues.");
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
        // The status line stays empty, because the failure is reported by the box alone.
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_STATUS_MSG), "");
    });
}

TEST_F(DownloadBinPageTest, EachUpgradeStartsOnAClearStatusLineAndABadBootImageIsNamedAsTheProgramsOwn) {
    AddNewerGauge();
    const std::string image = root + "/data/firmware.bin";
    const std::string bootPath = root + "/Zenta_USB_update_unencrypted.bin";
    // An empty image fails first, with the "failed" status and a box.
    Write(image, "");
    Run([&] {
        Select(image);
        Press(tools::firmware::IDC_BTN_DOWNLOAD);
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_STATUS_MSG), "Software upgrade failed");
        Write(image, Pattern(100, 2));
        // The boot image is replaced by a link to a FIFO. The link is read through, and the FIFO
        // is refused as not a regular file.
        std::filesystem::remove(bootPath);
        ASSERT_EQ(::mkfifo((root + "/boot.fifo").c_str(), 0600), 0);
        std::filesystem::create_symlink(root + "/boot.fifo", bootPath); // read through: a FIFO
        Press(tools::firmware::IDC_BTN_DOWNLOAD);
        // The second upgrade clears the earlier "failed" status, and the bad boot image stops it
        // before any new status appears.
        EXPECT_EQ(Text(tools::firmware::IDC_STATIC_STATUS_MSG), "");
    });
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, "Error opening file " + image + "\n\nThe file is empty.");
    EXPECT_EQ(boxes.Calls()[1].text, "The boot image that comes with the program is missing or bad: " +
                                         bootPath + "\n\nThe file is not a regular file.");
}

TEST_F(DownloadBinPageTest, WithoutADataFolderTheDebugLogsGoToTheProgramsFolder) {
    // With no data folder and debugging on, the debug log goes to the application folder, root.
    // The last check shows the empty folder name did not become the filesystem root.
    app.m_strDataFolder.Empty();
    app.m_nDebug = 1;
    AddNewerGauge();
    // Called directly with no file chosen, so only the boot image is sent.
    Run([&] { page->OnBnClickedStartDownload(); }); // the boot image alone
    EXPECT_TRUE(std::filesystem::exists(root + "/debug.log"));
    EXPECT_FALSE(std::filesystem::exists("/debug.log"));
}

TEST_F(DownloadBinPageTest, PictureOfThePageDuringAnUpgrade) {
    app.m_strLogoBitmapPath = std::string(QUORIX_RESOURCES_DIR) + "/QuorixLogo.bmp";
    SetUiText("IDC_STATIC_USER_INSTRUCTIONS_ZENTA_PART1",
              "1. Make sure ZENTA 9 is plugged into the PC via USB.");
    auto loader = AddNewerGauge();
    // 64 × 40 = 2560 bytes, so forty blocks, and block 25 catches the bar part way.
    Write(root + "/data/ZENTA9_FW_3_26.bin", Pattern(64 * 40, 3));
    const std::string path = std::string(QUORIX_SCREENSHOT_DIR) + "/firmware-page.png";
    // Any older picture is deleted first, so the one loaded below must come from this run.
    std::filesystem::remove(path);
    Run([&] {
        Select(root + "/data/ZENTA9_FW_3_26.bin");
        loader->SetBlockObserver([&](int block, std::string_view) {
            if (block == 25) {
                EXPECT_TRUE(
                    testing_ui::SaveScreenshot(testing_ui::FindWindow("Upgrade test"), "firmware-page.png"));
            }
        });
        Press(tools::firmware::IDC_BTN_DOWNLOAD);
    });
    const QImage picture(QString::fromStdString(path));
    ASSERT_FALSE(picture.isNull());
    // The saved file must load as a real picture of some width.
    EXPECT_GT(picture.width(), 400);
}

} // namespace
