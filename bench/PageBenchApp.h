#pragma once
// What every page bench runs in: Qt (offscreen unless a display is asked
// for), the application object and message boxes that answer by script.
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <QApplication>

namespace bench {

inline int& OffscreenUnlessAsked(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

struct PageBenchApp {
    PageBenchApp(int& argc, char** argv) : qt(OffscreenUnlessAsked(argc), argv) {}

    QApplication qt;
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
};

} // namespace bench
