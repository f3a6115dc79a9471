/*
 * Helpers that act on windows through the Qt event loop. WhenShown polls every 5 ms from a heap
 * timer, so nothing happens until a loop such as DoModal runs; it then passes the first visible
 * top-level window with that title to the action once and deletes the timer.
 */
#include "QtTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace testing_ui {

namespace {
// A window shows within a second on a quiet machine.
constexpr qint64 kShownLimitMs = 60000;
} // namespace

QWidget* FindWindow(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    return nullptr;
}

void WhenShown(const QString& title, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QElapsedTimer since;
    since.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, title, since, action = std::move(action)] {
        QWidget* w = FindWindow(title);
        if (!w && since.elapsed() < kShownLimitMs)
            return;
        // Stopping before the action means a nested loop inside it, such as a modal dialog, cannot
        // run it again; deleteLater is needed because this is the timer's own slot.
        timer->stop();
        timer->deleteLater();
        if (w)
            action(w);
        else
            ADD_FAILURE() << "no window \"" << title.toStdString() << "\" was on screen within "
                          << kShownLimitMs / 1000 << " s";
    });
    timer->start();
}

bool SaveScreenshot(QWidget* window, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(QUORIX_SCREENSHOT_DIR, ec);
    const std::string path = std::string(QUORIX_SCREENSHOT_DIR) + "/" + name;
    return window->grab().save(QString::fromStdString(path), "PNG");
}

void PostClick(QWidget* widget) {
    const QPointF at = QPointF(widget->rect().center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(widget, new QMouseEvent(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
}

std::string MakeTempFolder(const std::string& name) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart: name "file-dialogs" with pid 4242 gives
    // quorix-file-dialogs-4242. Leftovers are removed first, and failures throw
    // std::filesystem::filesystem_error.
    const fs::path dir = fs::temp_directory_path() / ("quorix-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

} // namespace testing_ui
