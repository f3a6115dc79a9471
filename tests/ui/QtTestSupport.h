#pragma once
// Helpers for tests that drive windows headless: a Qt application for the
// whole test program, and a way to act inside a modal loop once its window
// is on screen.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace testing_ui {

// Polls until a visible top-level window with this title exists, then runs
// the action with it (once); a test failure, naming the window, when none
// is on screen within 60 s.
void WhenShown(const QString& title, std::function<void(QWidget*)> action);

// The visible top-level window with this title, or nullptr.
QWidget* FindWindow(const QString& title);

// Renders the window (without its frame) to a PNG file of that name in the
// build tree's screenshots folder; false when writing failed.
bool SaveScreenshot(QWidget* window, const std::string& name);

// Queues a left click at the widget's middle as the window system queues
// the user's: it is handled only when the event loop runs.
void PostClick(QWidget* widget);

// A fresh empty folder below the system's temporary folder.
std::string MakeTempFolder(const std::string& name);

} // namespace testing_ui
