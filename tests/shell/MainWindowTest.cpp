// The start-up runs the main dialog, which shows the sheet with the pages
// the switches turn on, traces every step and restores the current directory.
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/LumaqAppDlg.h"
#include "core/Folders.h"
#include "core/TextFile.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "tools/ToolPages.h"

namespace fs = std::filesystem;

namespace {

// The caption the tests wait for when the sheet is shown; the About box test expects the same text
// in one of its labels.
const QString kCaption = "Quorix - Version 3.26.0.5";

// Each test runs in a fresh folder that is also the current directory, with a copy of the shipped
// Language.ini and HOME pointing at a home folder inside it, so nothing the program reads or
// writes lies outside that folder.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before anything changes so TearDown can return to it; the trace test separately
        // checks that the program itself comes back to root_.
        startDir_ = platform::CurrentDirectory();
        root_ = testing_ui::MakeTempFolder("shell");
        fs::create_directories(root_ + "/home");
        // With HOME set and XDG_CONFIG_HOME unset, the settings path the trace test expects is
        // root_/home/.config/Quorix/Settings.ini.
        setenv("HOME", (root_ + "/home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        // A test may overwrite this copy, as the language test does to rename a tab and the Close
        // button.
        fs::copy_file(std::string(QUORIX_RESOURCES_DIR) + "/Language.ini", root_ + "/Language.ini");
        // The program reads AppConfig.ini from the current directory: the trace shows "Before
        // reading config file: " followed by root_/AppConfig.ini.
        ASSERT_TRUE(platform::SetCurrentDirectory(root_));
    }
    // Returns to the start directory first, so the process no longer stands in root_ when it is
    // removed.
    void TearDown() override {
        platform::SetCurrentDirectory(startDir_);
        fs::remove_all(root_);
    }

    void WriteAppConfig(const std::string& switches) {
        // Opening the stream truncates any earlier file, so each case in a loop starts from its
        // own switch lines under [CONFIG].
        std::ofstream(root_ + "/AppConfig.ini") << "[CONFIG]\nAppTitle=Quorix\n" << switches;
    }

    // Runs the whole start-up; the action sees the sheet, then it is closed.
    std::vector<std::string> RunProgram(std::function<void(QWidget*)> action = {}) {
        // Builds the app as the program does: the default pages plus the tool pages, whose
        // settings are read from this app, captured by reference and alive until this function
        // returns.
        app::CLumaqAppApp app;
        quorixs::AppLinkReporter reporter;
        app::PageFactories pages = app::DefaultPageFactories();
        tools::AddToolPages(pages, {[&app] { return quorixs::AppLinkSettings(app); }, reporter});
        app::InstallMainDialog(app, std::move(pages));
        std::vector<std::string> tabs;
        // The callback is registered before InitInstance, which returns only after the sheet
        // closes; the tabs are read before the action runs, so an action cannot change the list
        // returned.
        testing_ui::WhenShown(kCaption, [&](QWidget* sheet) {
            auto* tabWidget = sheet->findChild<QTabWidget*>();
            for (int i = 0; i < tabWidget->count(); ++i)
                tabs.push_back(tabWidget->tabText(i).toStdString());
            if (action)
                action(sheet);
            // Only a button captioned "&Close" is clicked; when a language file renames it, the
            // action has to close the sheet itself.
            for (QPushButton* b : sheet->findChildren<QPushButton*>())
                if (b->text() == "&Close")
                    b->click();
        });
        // A start-up that ran the dialog to its end returns false.
        EXPECT_FALSE(app.InitInstance());
        return tabs;
    }

    std::string startDir_;
    std::string root_;
};

} // namespace

// DataLogger=0 leaves out Data File Transfer, ShowFileTransferTabOnly=1 leaves out Software
// Upgrade and Terminal yet keeps User Velocity, while Terminal=2 and Preferences=-1 add no page,
// just as an absent key adds none.
TEST_F(MainWindowTest, EachSwitchAddsOrLeavesOutItsPage) {
    const struct {
        const char* switches;
        std::vector<std::string> tabs;
    } cases[] = {
        {"", {"Data File Transfer", "Software Upgrade"}},
        {"ShowFileTransferTabOnly=1\nUserVelocity=1\nTerminal=1\n", {"Data File Transfer", "User Velocity"}},
        {"Terminal=2\nPreferences=-1\n", {"Data File Transfer", "Software Upgrade"}},
        {"DataLogger=0\nTerminal=1\n", {"Software Upgrade", "Terminal"}},
        {"ShowFileTransferTabOnly=2\nDataLogger=0\n", {}},
        {"Terminal=1\nPreferences=1\nFileCreate=1\nFileMerge=1\nQVRXFileConvert=1\nExcelInterface=1\n"
         "FileConverter=1\nUserVelocity=1\n",
         {"Data File Transfer", "Software Upgrade", "Terminal", "Preferences", "File Create", "File Merge",
          "QVRX File Convert", "Excel Interface", "File Converter", "User Velocity"}},
    };
    for (const auto& c : cases) {
        WriteAppConfig(c.switches);
        EXPECT_EQ(RunProgram([&](QWidget* sheet) {
                      // Ten tabs is the case with every page, and no tab the case with none; each
                      // is saved as a picture.
                      if (c.tabs.size() == 10)
                          testing_ui::SaveScreenshot(sheet, "main-sheet-all-pages.png");
                      if (c.tabs.empty())
                          testing_ui::SaveScreenshot(sheet, "main-sheet-no-pages.png");
                  }),
                  c.tabs)
            << c.switches;
    }
}

TEST_F(MainWindowTest, TheShippedConfigurationShowsEveryPage) {
    fs::copy_file(std::string(QUORIX_RESOURCES_DIR) + "/AppConfig.ini", root_ + "/AppConfig.ini");
    // The shipped AppConfig.ini turns on all ten pages, in the same order as the all-switches case
    // above.
    EXPECT_EQ(RunProgram(),
              (std::vector<std::string>{"Data File Transfer", "Software Upgrade", "Terminal", "Preferences",
                                        "File Create", "File Merge", "QVRX File Convert", "Excel Interface",
                                        "File Converter", "User Velocity"}));
}

TEST_F(MainWindowTest, ALanguageFileRenamesATabAndClose) {
    WriteAppConfig("FileMerge=1\n");
    // The ENU section of the language file supplies the texts; the tab keeps the "&" of "Zusammen
    // & fuegen" as it stands, and Close becomes "&Schliessen", so RunProgram's own "&Close" click
    // finds nothing.
    std::ofstream(root_ + "/Language.ini") << "[Language]\nSupported=ENU\n[ENU]\nIDD_DIALOG_TITLE_FILEMERGE="
                                              "Zusammen & fuegen\nIDC_BTN_MAIN_CLOSE=&Schliessen\n";
    // The sheet's Close has a key of its own too.
    const auto closeInGerman = [](QWidget* sheet) {
        for (QPushButton* b : sheet->findChildren<QPushButton*>())
            if (b->text() == "&Schliessen")
                return b->click();
        ADD_FAILURE() << "no &Schliessen";
    };
    EXPECT_EQ(RunProgram(closeInGerman),
              (std::vector<std::string>{"Data File Transfer", "Software Upgrade", "Zusammen & fuegen"}));
}

// Checks that one visible button is left, 120 wide, and that x + 60, its middle, equals half the
// sheet's width, so the button is centred below the tabs.
TEST_F(MainWindowTest, TheSheetHasOnlyCloseAndLooksTidy) {
    WriteAppConfig("");
    RunProgram([](QWidget* sheet) {
        std::vector<QPushButton*> shown;
        for (QPushButton* b : sheet->findChildren<QPushButton*>())
            if (b->isVisible())
                shown.push_back(b);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->text(), "&Close");
        EXPECT_EQ(shown[0]->width(), 120);
        EXPECT_EQ(shown[0]->x() + 60, sheet->width() / 2);
        EXPECT_TRUE(sheet->windowFlags() & Qt::WindowMinimizeButtonHint);
        auto* tabs = sheet->findChild<QTabWidget*>();
        EXPECT_LE(tabs->geometry().bottom(), shown[0]->geometry().top());
        EXPECT_TRUE(testing_ui::SaveScreenshot(sheet, "main-sheet.png"));
    });
}

// FileMerge=1 gives the tabs Data File Transfer, Software Upgrade and File Merge, so indexes 0 and
// 2 are the transfer and merge pages.
TEST_F(MainWindowTest, EnterNeverEndsTheProgramOnlyCloseDoes) {
    WriteAppConfig("FileMerge=1\n");
    RunProgram([](QWidget* sheet) {
        QApplication::setActiveWindow(sheet); // keys reach only the active window
        QPushButton* close = nullptr;
        for (QPushButton* b : sheet->findChildren<QPushButton*>())
            if (b->text() == "&Close")
                close = b;
        ASSERT_TRUE(close);
        int closes = 0;
        // Counts clicks of Close; the connection's context is the button itself, so the counter is
        // no longer reached once the button is gone.
        QObject::connect(close, &QPushButton::clicked, close, [&] { ++closes; });
        const auto enterIn = [&](QWidget* target, const QString& what) {
            target->setFocus();
            // Both the main Return key and keypad Enter are sent, and after each target there must
            // be no click and the sheet must still be shown.
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_EQ(closes, 0) << what.toStdString();
            EXPECT_TRUE(sheet->isVisible()) << what.toStdString();
        };
        // Every edit and list of the transfer and merge pages.
        auto* tabs = sheet->findChild<QTabWidget*>();
        for (int tab : {0, 2}) {
            tabs->setCurrentIndex(tab);
            QWidget* page = tabs->currentWidget();
            for (QLineEdit* edit : page->findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->isEnabled())
                    enterIn(edit, tabs->tabText(tab) + " edit");
            for (QAbstractItemView* list : page->findChildren<QAbstractItemView*>())
                if (list->isVisible())
                    enterIn(list, tabs->tabText(tab) + " list");
        }
        // The window with nothing focused (as after a dialog closed), and Close focused.
        enterIn(sheet, "sheet");
        // Even with Close focused, Enter does not click it; a mouse click or Alt+C does.
        enterIn(close, "Close");
        // Its Alt shortcut stays.
        EXPECT_EQ(close->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    });
}

TEST_F(MainWindowTest, TraceHoldsEveryStepAndTheStartDirectoryComesBack) {
    WriteAppConfig("");
    RunProgram([&](QWidget*) {
        fs::create_directories(root_ + "/elsewhere");
        // Moving the current directory from inside a page must neither move the trace file nor
        // survive the run.
        platform::SetCurrentDirectory(root_ + "/elsewhere"); // as a page does
    });
    EXPECT_EQ(platform::CurrentDirectory(), root_);
    const auto trace = textfile::ReadAll(root_ + "/quorix-trace.log");
    ASSERT_TRUE(trace);
    // The trace lines end with CRLF; SplitLines then gives the steps without any CR.
    EXPECT_NE(trace->find("\r\n"), std::string::npos);
    const std::string settings = root_ + "/home/.config/Quorix/Settings.ini";
    // The config has no ExcelInterface key, yet the trace reads it as 0, so a missing switch is
    // traced as 0.
    EXPECT_EQ(textfile::SplitLines(*trace),
              (std::vector<std::string>{
                  "Launch first step", "Before reading config file: " + root_ + "/AppConfig.ini",
                  "Read from config file: ExcelInterface=0", "Before OS Version check",
                  "After Version check - Settings file: " + settings, "Before launching app dialog",
                  "After dlg class constructor", "Before calling dlg.DoModal()",
                  "App dialog Init dialog complete - after setTimer",
                  "App dialog - before adding propery page", "App dialog - after adding propery page",
                  "App dialog - Before Removing property pages", "App Dialog - After Removing property pages",
                  "In destructor - Before ReleaseDispatch", "In destructor - After ReleaseDispatch"}));
    // The trace file stays in the start directory, not in the one the page moved to.
    EXPECT_FALSE(fs::exists(root_ + "/elsewhere/quorix-trace.log"));
}

// The sheet's context menu lists Minimize, a separator and About, and choosing About opens the
// About box, whose buttons are clicked so that it closes.
TEST_F(MainWindowTest, TheSheetsWindowMenuOpensTheAboutBox) {
    WriteAppConfig("");
    std::vector<std::string> items;
    bool aboutShown = false;
    RunProgram([&](QWidget* sheet) {
        testing_ui::WhenShown("About LumaqApp", [&](QWidget* about) {
            aboutShown = true;
            for (QPushButton* b : about->findChildren<QPushButton*>())
                b->click();
        });
        // Picks the About item of the window menu once it pops up.
        auto* timer = new QTimer;
        // Polls every 5 ms for the popup menu, because it appears only after the context menu
        // event below is sent; once found, the timer stops and deletes itself.
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            timer->stop();
            timer->deleteLater();
            for (QAction* action : menu->actions()) {
                // A separator is recorded as "-", so the expected list is Minimize, "-", then the
                // About item.
                items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
                if (action->text() == "&About LumaqApp...")
                    menu->setActiveAction(action);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        });
        timer->start();
        const QPoint at(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, sheet->mapToGlobal(at));
        // The event is sent at the sheet's point (10, 10), with the global position mapped from
        // it, the way a right click there would come.
        QApplication::sendEvent(sheet, &event);
    });
    EXPECT_EQ(items, (std::vector<std::string>{"Minimize", "-", "&About LumaqApp..."}));
    EXPECT_TRUE(aboutShown);
}

TEST_F(MainWindowTest, AboutBoxShowsTheFixedVersion) {
    // The About box is built and run alone, without the start-up, and the test checks that DoModal
    // returns IDOK after its OK button is clicked.
    app::CAboutDlg about;
    testing_ui::WhenShown("About LumaqApp", [&](QWidget* window) {
        bool found = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            found |= label->text() == "Quorix - Version 3.26.0.5";
        EXPECT_TRUE(found);
        EXPECT_TRUE(testing_ui::SaveScreenshot(window, "about-box.png"));
        // The OK item's window handle is the QPushButton itself, so clicking it ends DoModal with
        // IDOK.
        static_cast<QPushButton*>(about.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
    EXPECT_EQ(about.DoModal(), IDOK);
}
