// Preloaded into the real QuorixS by the end-to-end test: once the program's
// window is on screen it acts as the user would on the transfer page (list
// the gauge, download a file, upload it back), answers every message box
// with its default button, writes what it saw to $QUORIX_DRIVER_LOG and
// closes the window, which ends the program.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/WidgetProperties.h"

namespace {

QWidget* FindById(QWidget* root, int id) {
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->property(ui::property::kControlId).toInt() == id)
            return w;
    return nullptr;
}

void Log(const std::string& line) {
    const char* path = std::getenv("QUORIX_DRIVER_LOG");
    if (std::FILE* f = path ? std::fopen(path, "a") : nullptr) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

std::string Text(QWidget* w) {
    return w ? w->property(ui::property::kText).toString().toStdString() : "?";
}

void Click(QWidget* window, int id) {
    auto* button = qobject_cast<QAbstractButton*>(FindById(window, id));
    Log("click " + std::to_string(id) + (button && button->isEnabled() ? "" : " (not enabled)"));
    if (button)
        button->click();
}

// A mouse click on the row of the list that shows this name.
bool ClickRow(QWidget* window, int listId, const QString& name) {
    auto* view = qobject_cast<QTreeView*>(FindById(window, listId));
    if (!view)
        return false;
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found[0]).center());
    return true;
}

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
    auto* timer = new QTimer(qApp);
    auto busy = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, busy] {
        // Boxes open inside the page's handlers: answer them from here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                Log("box " + box->text().toStdString());
                QAbstractButton* button = box->defaultButton();
                if (!button)
                    button = box->buttons().value(0);
                if (button)
                    button->click();
            }
        if (*busy)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && FindById(w, 1010)) {
                *busy = true;
                timer->setInterval(20);
                RunTheUser(w);
                return;
            }
    });
    timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
