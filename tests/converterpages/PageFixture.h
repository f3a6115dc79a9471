#pragma once
// A converter page in a sheet of its own, driven headless: a temporary
// program folder that holds the program to run (the real converter or the
// console stub under the program's name), scripted file dialogs and boxes,
// and the manual clock that the page's pause after a run is measured on.
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "app/core/StringTable.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "ui/PropertySheet.h"

// The manual clock, counting how often it is read (the page reads it at
// each pass of its timer while it pauses after a run).
class WatchedClock : public platform::ManualClock {
  public:
    TimePoint Now() override {
        ++reads_;
        return ManualClock::Now();
    }
    int Reads() const { return reads_; }

  private:
    std::atomic<int> reads_{0};
};

template <class Page> class PageFixture : public ::testing::Test {
  protected:
    app::CLumaqAppApp app;
    WatchedClock clock;
    platform::ScopedClock scopedClock{clock};
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::string root = std::filesystem::canonical(testing_ui::MakeTempFolder("conversionpage")).string();
    std::string record = root + "/record.txt";
    std::unique_ptr<Page> page;

    PageFixture() {
        std::filesystem::create_directories(root + "/data");
        app.m_strAppFolder = root;
    }
    ~PageFixture() override { std::filesystem::remove_all(root); }

    // The program the page runs, under its name in the program folder.
    void Install(const std::string& name, const std::string& program) {
        std::filesystem::remove(root + "/" + name);
        std::filesystem::create_symlink(program, root + "/" + name);
    }

    void Run(const std::function<void()>& body) {
        page = std::make_unique<Page>();
        CPropertySheet sheet("Conversion test");
        sheet.AddPage(page.get());
        testing_ui::WhenShown("Conversion test", [&](QWidget* window) {
            QApplication::setActiveWindow(window);
            body();
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }

    QWidget* Control(int id) const { return page->GetDlgItem(id)->GetSafeHwnd(); }
    std::string Text(int id) const { return page->GetDlgItemText(id); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    void Press(int id) { static_cast<QPushButton*>(Control(id))->click(); }
    QProgressBar* Bar() const { return static_cast<QProgressBar*>(Control(Page::IDC_PROGRESS)); }
    std::string Status() const { return Text(Page::IDC_STATUS_TEXT); }

    static std::string Completed() {
        return app::LoadBuiltInString(app::IDS_STATUS_FILE_CONVERSION_COMPLETE);
    }
    static std::string Failed() { return app::LoadBuiltInString(app::IDS_STATUS_FILE_CONVERSION_FAILED); }

    // Runs the event loop until the run has ended (its last status shows,
    // a failure with its reason after it), then lets the page's pause pass
    // on the clock; false when either takes longer than its limit (a quiet
    // machine takes a second or less).
    bool FinishRun() {
        const bool ended = QTest::qWaitFor(
            [&] { return Status() == Completed() || Status().rfind(Failed(), 0) == 0; }, 60000);
        clock.Advance(std::chrono::seconds(1));
        return QTest::qWaitFor([&] { return !page->Converting(); }, 30000) && ended;
    }
};
