// Preloaded into the real QuorixS by the end-to-end test: once the program's
// window is on screen it acts as the user would: on the File Create page it
// picks ZENTA 9 and 2D, fills the dialog and creates TANK1.CSV; on the
// transfer page it refreshes the host folder and uploads the new file to
// the emulated gauge. Every message box is answered with its default
// button; what the driver saw goes to $QUORIX_DRIVER_LOG.
#include "EndToEndDriverSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <string>

namespace {

using endtoend::Click;
using endtoend::ClickRow;
using endtoend::FindById;
using endtoend::Log;
using endtoend::Text;

constexpr int kCreatePage = 153;
constexpr int kTransferPage = 130;

bool ShowTab(QWidget* window, const QString& caption) {
    auto* tabs = window->findChild<QTabWidget*>();
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            return true;
        }
    return false;
}

void Choose(QWidget* page, int id, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(FindById(page, id));
    const int index = combo ? combo->findText(text) : -1;
    Log("choose " + text.toStdString() + (index < 0 ? " (missing)" : ""));
    if (index < 0)
        return;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void Type(QWidget* dialog, int id, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(FindById(dialog, id)))
        edit->setText(text);
}

// The 2D dialog, once it is on screen: the grid of the expected file.
void FillTheDialog(QWidget* dialog) {
    Log("dialog " + dialog->windowTitle().toStdString());
    const std::pair<int, const char*> fields[] = {{1081, "TANK1"},  {1117, "T"},     {1087, "A"},
                                                  {1089, "F"},      {1095, "01"},    {1097, "12"},
                                                  {1121, "TANK 1"}, {1123, "NORTH"}, {1125, "7"}};
    for (const auto& [id, text] : fields)
        Type(dialog, id, text);
    Click(dialog, 1); // Create File
}

void RunTheUser(QWidget* window) {
    Log("window");
    Log(std::string("create tab ") + (ShowTab(window, "File Create") ? "shown" : "missing"));
    QWidget* create = FindById(window, kCreatePage);
    if (create) {
        Choose(create, 1079, "ZENTA 9");
        Choose(create, 1083, "2D"); // runs the dialog
    }
    Log(std::string("transfer tab ") + (ShowTab(window, "Data File Transfer") ? "shown" : "missing"));
    if (QWidget* transfer = FindById(window, kTransferPage)) {
        Click(transfer, 1011); // Refresh Directory
        Log(std::string("host row ") + (ClickRow(transfer, 1006, "TANK1.CSV") ? "found" : "missing"));
        Click(transfer, 1004); // << Transfer <<
        Log("status " + Text(FindById(transfer, 1012)));
    }
    Log("close");
    window->close();
}

// The dialog runs from a single shot of its own, so the success box it
// opens leaves the driver's timer free to answer it.
void Drive() {
    auto filled = std::make_shared<bool>(false);
    endtoend::DriveWhenShown([](QWidget* w) { return w->findChild<QTabWidget*>() != nullptr; }, RunTheUser,
                             [filled] {
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (!*filled && w->isVisible() && w->windowTitle() == "2D" &&
                                         FindById(w, 1081)) {
                                         *filled = true;
                                         QTimer::singleShot(0, w, [w] { FillTheDialog(w); });
                                     }
                             });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
