// Preloaded into the real QuorixS by the end-to-end test: once the program's
// window is on screen it acts as the user would on the transfer page (list
// the gauge, download a file, upload it back; or, with $QUORIX_DRIVER_DATAVIEW,
// open that host file in the data view; or, with $QUORIX_DRIVER_END_DOWNLOAD,
// end the program by that signal while a download is written; or, with
// $QUORIX_DRIVER_DESCRIPTORS, say what its standard descriptors are open
// on; or, with $QUORIX_DRIVER_END_AFTER_CHOICES, pick a folder and the storage
// and end the program by that signal), answers every
// message box with its default button, writes what it saw to
// $QUORIX_DRIVER_LOG and closes the window, which ends the program.
#include "EndToEndDriverSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTreeView>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include <string>

namespace {

using endtoend::Click;
using endtoend::ClickRow;
using endtoend::FindById;
using endtoend::Log;
using endtoend::Text;

// Lists the gauge and selects the file ($QUORIX_DRIVER_FILE) in its list.
QString ListTheGaugeAndSelectTheFile(QWidget* window) {
    Log("window");
    const QString name = qEnvironmentVariable("QUORIX_DRIVER_FILE");
    Click(window, 1010); // Refresh Gage Files List
    Log("status " + Text(FindById(window, 1012)));
    Log(std::string("gauge row ") + (ClickRow(window, 1009, name) ? "found" : "missing"));
    return name;
}

void RunTheUser(QWidget* window) {
    const QString name = ListTheGaugeAndSelectTheFile(window);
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

// A hidden ".NAME.<random>.part" of a file being written stands in the folder.
bool HoldsPart(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") && name.ends_with(".part"))
            return true;
    }
    return false;
}

// Lists the gauge and starts the download of the file, a long one; once its
// part stands in the host folder ($QUORIX_DRIVER_HOST) the process gets the
// signal, as from a user's kill or a logout.
void RunEndedDownload(QWidget* window) {
    ListTheGaugeAndSelectTheFile(window);
    const int signal = qEnvironmentVariableIntValue("QUORIX_DRIVER_END_DOWNLOAD");
    const std::string host = qEnvironmentVariable("QUORIX_DRIVER_HOST").toStdString();
    std::thread([signal, host] {
        // The download takes seconds: its part stands long before this.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!HoldsPart(host)) {
            if (std::chrono::steady_clock::now() > end) {
                Log("no part");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Log("part seen");
        ::kill(::getpid(), signal);
    }).detach();
    Click(window, 1005); // >> Transfer >>
    Log("status " + Text(FindById(window, 1012)));
    window->close();
}

// Reports what the program's standard descriptors are open on.
void RunDescriptorsCheck(QWidget* window) {
    Log("window");
    std::string line = "descriptors";
    for (int fd : {0, 1, 2}) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        line += " " + (ec ? std::string("closed") : target.string());
    }
    Log(line);
    window->close();
}

// Once the folder picker is on screen, selects the folder of that name in
// its tree (the picker opens on the host folder, the chosen one below it)
// and presses OK.
void PickFolderWhenShown(const QString& name) {
    QTimer::singleShot(0, qApp, [name] {
        QWidget* picker = nullptr;
        if (!QTest::qWaitFor([&] { return (picker = QApplication::activeModalWidget()) != nullptr; },
                             30000)) {
            Log("no folder picker");
            return;
        }
        auto* tree = qobject_cast<QTreeView*>(FindById(picker, 1009));
        const QModelIndexList found =
            tree ? tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                        Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive)
                 : QModelIndexList();
        if (found.isEmpty()) {
            Log("folder missing");
            picker->close();
            return;
        }
        tree->scrollTo(found[0]);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(found[0]).center());
        Click(picker, 1); // OK
    });
}

// Lists a newer gauge, chooses "sd" as its storage, picks the folder
// ($QUORIX_DRIVER_PICK) with Select Directory, then the process gets the
// signal, as at a logout or when its terminal is closed.
void RunEndedAfterChoices(QWidget* window) {
    Log("window");
    Click(window, 1010); // Refresh Gage Files List
    auto* storage = qobject_cast<QComboBox*>(FindById(window, 1088));
    const int sd = storage ? storage->findText("sd") : -1;
    Log(std::string("storage ") + (sd >= 0 ? "sd" : "missing"));
    if (sd >= 0) {
        storage->setCurrentIndex(sd);
        emit storage->activated(sd);
    }
    PickFolderWhenShown(qEnvironmentVariable("QUORIX_DRIVER_PICK"));
    Click(window, 1008); // Select Directory
    Log("host " + Text(FindById(window, 1007)));
    ::kill(::getpid(), qEnvironmentVariableIntValue("QUORIX_DRIVER_END_AFTER_CHOICES"));
}

void Drive() {
    const auto run = qEnvironmentVariableIsSet("QUORIX_DRIVER_DATAVIEW")            ? RunDataView
                     : qEnvironmentVariableIsSet("QUORIX_DRIVER_END_DOWNLOAD")      ? RunEndedDownload
                     : qEnvironmentVariableIsSet("QUORIX_DRIVER_DESCRIPTORS")       ? RunDescriptorsCheck
                     : qEnvironmentVariableIsSet("QUORIX_DRIVER_END_AFTER_CHOICES") ? RunEndedAfterChoices
                                                                                    : RunTheUser;
    endtoend::DriveWhenShown([](QWidget* w) { return FindById(w, 1010) != nullptr; }, run);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
