#pragma once
// What the preloaded drivers of the end-to-end tests share: finding a
// control by its id, the driver's log ($QUORIX_DRIVER_LOG), clicks, and the
// answer to every message box on screen (its default button).
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ui/WidgetProperties.h"

namespace endtoend {

inline QWidget* FindById(QWidget* root, int id) {
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->property(ui::property::kControlId).toInt() == id)
            return w;
    return nullptr;
}

inline void Log(const std::string& line) {
    const char* path = std::getenv("QUORIX_DRIVER_LOG");
    if (std::FILE* f = path ? std::fopen(path, "a") : nullptr) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

inline std::string Text(QWidget* w) {
    return w ? w->property(ui::property::kText).toString().toStdString() : "?";
}

inline void Click(QWidget* window, int id) {
    auto* button = qobject_cast<QAbstractButton*>(FindById(window, id));
    Log("click " + std::to_string(id) + (button && button->isEnabled() ? "" : " (not enabled)"));
    if (button)
        button->click();
}

// A mouse click on the row of the list that shows this name.
inline bool ClickRow(QWidget* window, int listId, const QString& name) {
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

// Boxes open inside the pages' handlers: a driver's timer answers them.
inline void AnswerMessageBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            Log("box " + box->text().toStdString());
            QAbstractButton* button = box->defaultButton();
            if (!button)
                button = box->buttons().value(0);
            if (button)
                button->click();
        }
}

// Starts the driver: a periodic timer answers the message boxes and runs
// tick; once a window for which isMain holds is on screen, run(window) goes
// once, from a single shot of its own, so that the modal loops it opens
// leave the timer free to fire.
inline void DriveWhenShown(std::function<bool(QWidget*)> isMain, std::function<void(QWidget*)> run,
                           std::function<void()> tick = {}) {
    auto* timer = new QTimer(qApp);
    auto started = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        AnswerMessageBoxes();
        if (tick)
            tick();
        if (*started)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && isMain(w)) {
                *started = true;
                timer->setInterval(20);
                QTimer::singleShot(0, w, [run, w] { run(w); });
                return;
            }
    });
    timer->start(50);
}

} // namespace endtoend
