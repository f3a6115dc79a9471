// The focus tests' main: the Qt application on an X display of its own with
// a window manager, which decides which window is active as on a desktop.
#include "VirtualDisplay.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_ui::VirtualDisplay display;
    const long long limit = testing_ui::VirtualDisplay::kStartLimit.count();
    if (display.Name().empty()) {
        fprintf(stderr, "Xvfb did not start and tell its display within %lld s\n", limit);
        return 1;
    }
    if (!display.StartWindowManager()) {
        fprintf(stderr, "openbox did not start and manage the screen of %s within %lld s\n",
                display.Name().c_str(), limit);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        result = RUN_ALL_TESTS();
    }
    return result;
}
