#pragma once
// Runs the live-readings page behind an empty first page in a sheet of its
// own, and waits for what its reader thread posts.
#include "QtTestSupport.h"
#include "tools/livereadings/ExcelInterface.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QApplication>

#include <chrono>
#include <functional>
#include <thread>

namespace testing_livereadings {

// Runs the user-interface queue until the condition holds; false after the time limit.
inline bool WaitFor(const std::function<bool()>& condition, int seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        ui::ProcessPendingEvents();
        std::this_thread::yield();
    }
    return true;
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
            WaitFor([&] { return page.SpreadsheetIdle(); }, 150); // an office starting cold
            ui::ProcessPendingEvents();                           // what the writer told
        }
        body(sheet);
        sheet.SetActivePage(0);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
}

} // namespace testing_livereadings
