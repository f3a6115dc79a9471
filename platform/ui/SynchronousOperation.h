#pragma once
// A long operation that runs inside a handler on the user-interface thread
// (a gauge transfer between USB packets). While it lives, the window it runs
// in shows the wait cursor, keeps repainting, and discards mouse and key input
// to its top-level window instead of queueing it; the close box is ignored.
// No command of that window runs meanwhile either (IsOperationRunningIn).
// Progress and status changes reach the screen at most every 50 ms, and at
// once at the start and the end, so reporting after every packet costs next
// to nothing. Pages report progress through it.
#include <QPointer>
#include <chrono>
#include <memory>

#include "core/Clock.h"
#include "ui/UiThread.h"

class CWnd;
class CProgressCtrl;
class QWidget;

namespace ui {

inline constexpr std::chrono::milliseconds kRepaintInterval{50};

// When a paced repaint is due: at the first call, then whenever the interval
// has passed since the last repaint that was due.
class RepaintPacer {
  public:
    explicit RepaintPacer(std::chrono::milliseconds interval = kRepaintInterval) : interval_(interval) {}
    bool Due(platform::Clock::TimePoint now);

  private:
    std::chrono::milliseconds interval_;
    platform::Clock::TimePoint last_{};
    bool started_ = false;
};

// True while an operation runs in widget's top-level window, from before it
// first lets the window system run. The window's commands are then dropped
// as its input is (CWnd::Notify, CWnd's timers): a click that comes late (a
// mnemonic key presses its button a moment after the key), a list's click,
// an edit left, a choice in a list, the sheet's buttons, a timer's tick. A
// list still asks for the texts it paints.
bool IsOperationRunningIn(const QWidget* widget);

class SynchronousOperation {
  public:
    // The operation runs in window's top-level window; it is shown at once.
    explicit SynchronousOperation(CWnd& window);
    // Shows what is still held back and lets input go to the window again.
    ~SynchronousOperation();
    SynchronousOperation(const SynchronousOperation&) = delete;
    SynchronousOperation& operator=(const SynchronousOperation&) = delete;

    // The bar's new position, shown at the next paced repaint.
    void SetProgress(CProgressCtrl& bar, int position);
    // Repaints what changed and lets the window system run when a repaint
    // is due; true when it did.
    bool Refresh();
    // The same at once (a status text, the start or the end of a step).
    void RefreshNow();

  private:
    class WindowHold;
    void ApplyHeldProgress();

    CWaitCursor wait_;
    std::unique_ptr<WindowHold> hold_;
    RepaintPacer pacer_;
    CProgressCtrl* bar_ = nullptr;
    int heldPosition_ = 0;
    bool held_ = false;
};

} // namespace ui
