// Preloaded into the real QuorixS by the end-to-end test: once the program's
// window is on screen it acts as the user would on the transfer page (list
// the gauge, download a file, upload it back; or, with $QUORIX_DRIVER_DATAVIEW,
// open that host file in the data view), answers every message box with its
// default button, writes what it saw to $QUORIX_DRIVER_LOG and closes the
// window, which ends the program.
#include "EndToEndDriverSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTreeView>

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

// Selects the host file, presses Data View and reports what the new window shows.
void RunDataView(QWidget* window) {
    Log("window");
    const QString name = qEnvironmentVariable("QUORIX_DRIVER_DATAVIEW");
    Log(std::string("host row ") + (ClickRow(window, 1006, name) ? "found" : "missing"));
    Click(window, 1036); // Data View
    QWidget* view = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith("Data View - "))
            view = w;
    if (!view) {
        Log("no data view");
    } else {
        Log("data view " + view->windowTitle().toStdString());
        auto* readings = qobject_cast<QTreeView*>(FindById(view, 1037));
        Log("readings " + std::to_string(readings ? readings->model()->rowCount() : -1));
        Log("notes " + QString::fromStdString(Text(FindById(view, 1162))).trimmed().toStdString());
        QWidget* chart = FindById(view, 1040);
        Log(std::string("chart ") + (chart && chart->isVisible() ? "shown" : "missing"));
        Click(view, 1); // Close
    }
    Log("close");
    window->close();
}

void Drive() {
    endtoend::DriveWhenShown([](QWidget* w) { return FindById(w, 1010) != nullptr; },
                             qEnvironmentVariableIsSet("QUORIX_DRIVER_DATAVIEW") ? RunDataView : RunTheUser);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
