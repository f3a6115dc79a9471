#pragma once
// Runs the live-readings page behind an empty first page in a sheet of its
// own, and waits for what its reader thread and its spreadsheet writer post.
#include "QtTestSupport.h"
#include "emulator/Emulator.h"
#include "tools/livereadings/ExcelInterface.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testing_livereadings {

// What a quiet machine takes for a cold office start, four times over, and
// more than the page gives a slow one.
constexpr int kOfficeStartSeconds = 360;

// Runs the user-interface queue until the condition holds; a failure after
// the time limit names what was waited for.
inline ::testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& condition,
                                          int seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return ::testing::AssertionFailure() << "waited " << seconds << " s for " << what;
        ui::ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ::testing::AssertionSuccess();
}

// The page's reader has taken every packet the gauge sent: none waits, and
// a read that brought nothing came after the last of them.
inline bool GaugeDrained(gaugeemu::ScopedEmulator& emu, gaugeemu::Gauge& gauge) {
    if (gauge.PendingPackets() > 0)
        return false;
    const auto reads = gaugeemu::Only(emu->Transcript(), "usb_bulk_read");
    return !reads.empty() && reads.back().result == -ETIMEDOUT;
}

// The page has taken what the gauge sent, and its writer has done it.
inline ::testing::AssertionResult Settled(tools::livereadings::CExcelInterface& page,
                                          gaugeemu::ScopedEmulator& emu, gaugeemu::Gauge* gauge) {
    auto settled = WaitFor("the gauge's readings taken and written", [&] {
        return (!gauge || GaugeDrained(emu, *gauge)) && page.SpreadsheetIdle() && page.PendingReadings() == 0;
    });
    ui::ProcessPendingEvents(); // what the writer told on its way
    return settled;
}

// body runs once the sheet is shown, the page was asked to become active and
// its spreadsheet has started.
inline void RunInSheet(const char* title, tools::livereadings::CExcelInterface& page,
                       const std::function<void(CPropertySheet&)>& body, bool waitForSpreadsheet = true) {
    CPropertyPage first(900);
    CPropertySheet sheet(title);
    sheet.AddPage(&first);
    sheet.AddPage(&page);
    testing_ui::WhenShown(title, [&](QWidget* window) {
        QApplication::setActiveWindow(window);
        sheet.SetActivePage(1);
        if (waitForSpreadsheet) {
            EXPECT_TRUE(WaitFor(
                "the page's first spreadsheet", [&] { return page.SpreadsheetIdle(); }, kOfficeStartSeconds));
            ui::ProcessPendingEvents(); // what the writer told
        }
        body(sheet);
        sheet.SetActivePage(0);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
}

} // namespace testing_livereadings
