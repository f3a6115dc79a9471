/*
 * Sets up the Qt application and installs Qt message boxes and file dialogs as the platform
 * services for this object's lifetime.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QFileInfo>

#include "ui/QtServices.h"
#include "ui/Text.h"

namespace ui {

struct Application::Services {
    QtMessageBoxes messageBoxes;
    QtFileDialogs fileDialogs;
};

Application::Application(int& argc, char** argv)
    : app_(std::make_unique<QApplication>(argc, argv)), services_(std::make_unique<Services>()) {
    // The program ends when its main dialog returns, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The caption is argv[0]'s file name without its last suffix: "/opt/app/editor.bin" gives
    // "editor".
    if (argc > 0)
        platform::SetMessageBoxCaption(FromQt(QFileInfo(ToQt(argv[0])).completeBaseName()));
    platform::SetMessageBoxService(&services_->messageBoxes);
    platform::SetFileDialogService(&services_->fileDialogs);
}

Application::~Application() {
    // The services live in services_, so they are unregistered here, before the members are
    // destroyed.
    platform::SetMessageBoxService(nullptr);
    platform::SetFileDialogService(nullptr);
}

} // namespace ui
