// Preloaded into the real QuorixS by the end-to-end test: once the program's
// window is on screen it acts as the user would on the transfer page (list
// the gauge, download a file, upload it back), answers every message box
// with its default button, writes what it saw to $QUORIX_DRIVER_LOG and
// closes the window, which ends the program.
#include "EndToEndDriverSupport.h"

#include <QCoreApplication>

#include <string>

namespace {

using endtoend::Click;
using endtoend::ClickRow;
using endtoend::FindById;
using endtoend::Log;
using endtoend::Text;

void RunTheUser(QWidget* window) {
    Log("window");
    const QString name = qEnvironmentVariable("QUORIX_DRIVER_FILE");
    Click(window, 1010); // Refresh Gage Files List
    Log("status " + Text(FindById(window, 1012)));
    Log(std::string("gauge row ") + (ClickRow(window, 1009, name) ? "found" : "missing"));
    Click(window, 1005); // >> Transfer >>
    Log("status " + Text(FindById(window, 1012)));
    Log(std::string("host row ") + (ClickRow(window, 1006, name) ? "found" : "missing"));
    Click(window, 1004); // << Transfer <<
    Log("status " + Text(FindById(window, 1012)));
    Log("close");
    window->close();
}

void Drive() {
    endtoend::DriveWhenShown([](QWidget* w) { return FindById(w, 1010) != nullptr; }, RunTheUser);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
