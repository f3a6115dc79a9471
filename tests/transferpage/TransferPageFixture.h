#pragma once
// The transfer page in a property sheet of its own, driven headless against
// the gauge emulator: a fresh application object over a temporary folder
// (the host folder is its "data" sub-folder), instant time-outs, a manual
// clock that records the waits, scripted message boxes and folder picker.
// A test puts files on the gauge and in the host folder, then runs its body
// while the sheet is on screen; the sheet closes after the body.
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/FolderPicker.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/Profile.h"
#include "core/TextFile.h"
#include "emulator/Emulator.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedFolderPicker.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "transfer/FileListRules.h"
#include "transfer/FileTransferPage.h"
#include "ui/PropertySheet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Failures show a CString as text.
inline void PrintTo(const CString& text, std::ostream* out) {
    *out << '"' << text.Str() << '"';
}

class TransferPageTest : public ::testing::Test {
  protected:
    mutable gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFolderPicker picker;
    std::string root = std::filesystem::canonical(testing_ui::MakeTempFolder("transferpage")).string();
    std::string host = root + "/data";
    std::string oldCwd = platform::CurrentDirectory();
    quorixs::AppLinkReporter reporter;
    std::unique_ptr<transfer::CFileTransferPage> page;
    std::vector<std::string> opened;             // what the shell was asked to open
    bool shellFails = false;                     // the shell reports that it could not open it
    int drainLimitMs = gaugelink::kDrainLimitMs; // how long the page waits for a gauge that still sends

    TransferPageTest() {
        std::filesystem::create_directory(host);
        std::filesystem::create_directory(root + "/settings");
        app.m_strSettingsFolder = root + "/settings";
        app.m_strDataFolder = root;
        app.m_strHostDirPath = host;
    }
    ~TransferPageTest() override {
        gaugelink::CUsbDevice().Close();
        platform::SetCurrentDirectory(oldCwd);
        std::filesystem::remove_all(root);
    }

    // Runs body with the page on screen. The page is made here, so a test
    // may change the settings before.
    void Run(const std::function<void()>& body, CPropertyPage* second = nullptr) {
        gaugelink::LinkSettings link = quorixs::AppLinkSettings(app);
        link.drainLimitMs = drainLimitMs;
        page = std::make_unique<transfer::CFileTransferPage>(link, reporter, app.m_hostFolders);
        page->m_shellOpen = [this](const std::string& path, std::function<void()> failed) {
            opened.push_back(path);
            if (shellFails)
                failed();
        };
        CPropertySheet sheet("Transfer test");
        sheet.AddPage(page.get());
        if (second)
            sheet.AddPage(second);
        testing_ui::WhenShown("Transfer test", [&](QWidget* window) {
            // Focus moves only inside the active window.
            QApplication::setActiveWindow(window);
            body();
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }

    // A transfer's fixed waits set to none, and the manual clock moved by
    // every wait the emulator skips (a packet's delay, a read's time-out);
    // onWait hears each one after.
    void TimeFollowsTheGauge() {
        app.m_nWaitAfterSendingFileReadCommand = 0;
        app.m_nWaitMultipleFileTransfer = 0;
        app.m_nWaitAfterSendingFileWriteCommand = 0;
        emu->SetWaitHook([this](int ms) {
            clock.Advance(std::chrono::milliseconds(ms));
            if (onWait)
                onWait();
        });
    }
    std::function<void()> onWait;

    gaugeemu::Gauge& AddGauge(int product = 0x9010, int vendor = 0xFFFF) {
        return emu->AddGauge(std::uint16_t(vendor), std::uint16_t(product));
    }

    // ---- the page's controls ----
    QWidget* Control(int id) const { return page->GetDlgItem(id)->GetSafeHwnd(); }
    QTreeView* List(int id) const { return static_cast<QTreeView*>(Control(id)); }
    QComboBox* Combo(int id) const { return static_cast<QComboBox*>(Control(id)); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    void Press(int id) { static_cast<QPushButton*>(Control(id))->click(); }
    std::string Status() const { return page->GetDlgItemText(transfer::IDC_STATIC_STATUS_LINE); }
    int Progress() const { return page->m_progressTransfer.GetPos(); }

    std::vector<std::string> Names(int listId) const {
        const CListCtrl& list =
            listId == transfer::IDC_LIST_GAUGE_FILES ? page->m_listGaugeFiles : page->m_listHostFiles;
        std::vector<std::string> names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            names.push_back(list.GetItemText(row, 0));
        return names;
    }
    std::vector<std::string> Row(int listId, int row) const {
        const CListCtrl& list =
            listId == transfer::IDC_LIST_GAUGE_FILES ? page->m_listGaugeFiles : page->m_listHostFiles;
        return {list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)};
    }
    int RowOf(int listId, const std::string& name) const {
        const auto names = Names(listId);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return int(i);
        return -1;
    }

    // A mouse click on a row of a list (-1: below the last row), with Ctrl
    // to add it to the selection.
    void ClickRow(int listId, int row, bool control = false) {
        QTreeView* view = List(listId);
        QPoint at(view->viewport()->width() / 2, view->viewport()->height() - 2);
        if (row >= 0)
            at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier,
                          at);
    }
    void DoubleClickRow(int listId, int row) {
        QTreeView* view = List(listId);
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void ClickByName(int listId, const std::string& name, bool control = false) {
        const int row = RowOf(listId, name);
        ASSERT_GE(row, 0) << name;
        ClickRow(listId, row, control);
    }
    void Key(int listId, Qt::Key key) { QTest::keyClick(List(listId), key); }
    void ChooseCombo(int id, const std::string& text) {
        QComboBox* combo = Combo(id);
        const int index = combo->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    std::vector<std::string> ComboTexts(int id) const {
        std::vector<std::string> texts;
        for (int i = 0; i < Combo(id)->count(); ++i)
            texts.push_back(Combo(id)->itemText(i).toStdString());
        return texts;
    }

    // ---- files ----
    void WriteHostFile(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(textfile::WriteFileAtomic(host + "/" + name, bytes));
    }
    std::string Setting(const char* key) const {
        return GetPrivateProfileString("CONFIG", key, "?", 256, (root + "/settings/Settings.ini").c_str());
    }
    std::optional<std::string> HostFile(const std::string& name) const {
        return textfile::ReadAll(host + "/" + name);
    }

    // ---- what went to the gauge and what was shown ----
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (gaugeemu::Gauge* g : emu->Gauges())
            for (const auto& c : g->Commands())
                out.push_back(c);
        return out;
    }
    // The commands that begin with this word ("read ", "write ").
    std::vector<std::string> CommandsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : Commands())
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const auto& call : boxes.Calls())
            out.push_back(call.text);
        return out;
    }
    // The waits of one kind: sleeps in ms, busy waits in us.
    std::vector<std::int64_t> Waits(platform::ManualClock::Wait::Kind kind) const {
        std::vector<std::int64_t> out;
        for (const auto& w : clock.Waits())
            if (w.kind == kind)
                out.push_back(w.amount);
        return out;
    }
    std::vector<std::int64_t> Sleeps() const { return Waits(platform::ManualClock::Wait::Sleep); }
    // The listing and the transfers share one connection pattern: open,
    // configuration, claim ... reset, reset, release, close.
    int Connections() const {
        int n = 0;
        for (const auto& name : gaugeemu::Lifecycle(emu->Transcript()))
            n += name == "usb_open";
        return n;
    }
};

inline constexpr const char* kOpenFailure = "Error in initializing USB device.\n\nMake sure that RVK-27 is "
                                            "ON and is connnected to USB port of your PC. "
                                            "Unplug and replug USB cable if failure continues.";
