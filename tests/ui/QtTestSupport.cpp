#include "QtTestSupport.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace testing_ui {

QWidget* FindWindow(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    return nullptr;
}

void WhenShown(const QString& title, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, title, action = std::move(action)] {
        QWidget* w = FindWindow(title);
        if (!w)
            return;
        timer->stop();
        timer->deleteLater();
        action(w);
    });
    timer->start();
}

bool SaveScreenshot(QWidget* window, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(QUORIX_SCREENSHOT_DIR, ec);
    const std::string path = std::string(QUORIX_SCREENSHOT_DIR) + "/" + name;
    return window->grab().save(QString::fromStdString(path), "PNG");
}

std::string MakeTempFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quorix-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

} // namespace testing_ui
