// The focus tests' main: the Qt application on an X display of its own with
// a window manager, which decides which window is active as on a desktop.
#include "VirtualDisplay.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_ui::VirtualDisplay display;
    if (display.Name().empty() || !display.StartWindowManager()) {
        fprintf(stderr, "Xvfb with openbox did not start\n");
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
