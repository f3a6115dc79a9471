#pragma once
// Waiting, on the test's X display, for what the window manager and the
// server do in their own time: a window made active, a key delivered.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <functional>

#include "XKeyboard.h"

namespace testing_ui {

// A window that is not active this long after it was asked to be has not
// been made so: the window manager is far slower than on a quiet machine
// (a second or less) or never gets to it.
constexpr int kActivationLimitMs = 30000;

// Waits until the condition holds, handling events; false after limitMs.
inline bool WaitFor(const std::function<bool()>& condition, int limitMs = kActivationLimitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The window is active, for Qt and for the X server: Qt takes a window for
// active as soon as the window manager names it so, which may be a while
// before the manager gives it the server's focus; a key typed meanwhile goes
// where the server's focus still is.
inline bool HasFocus(QWidget* window, XKeyboard& keyboard) {
    return QApplication::activeWindow() == window && keyboard.FocusWindow() == window->winId();
}

} // namespace testing_ui
