#include "ui/SynchronousOperation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "ui/ProgressCtrl.h"
#include "ui/WidgetProperties.h"
#include "ui/Wnd.h"

namespace ui {

bool RepaintPacer::Due(platform::Clock::TimePoint now) {
    if (started_ && now - last_ < interval_)
        return false;
    started_ = true;
    last_ = now;
    return true;
}

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsOperationRunningIn(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    return window && window->property(property::kOperations).toInt() > 0;
}

// Marks the operation's window as running one, and sees every event of the
// application first: input to that window goes nowhere, and so does its
// close box. Other windows (the message boxes the operation shows) take
// input and run their commands as usual.
class SynchronousOperation::WindowHold : public QObject {
  public:
    explicit WindowHold(QWidget* window) : window_(window) {
        Count(+1);
        qApp->installEventFilter(this);
    }
    ~WindowHold() override {
        qApp->removeEventFilter(this);
        Count(-1);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !window_ || widget->window() != window_)
            return false;
        if (event->type() == QEvent::Close && widget == window_) {
            event->ignore(); // the window stays
            return true;
        }
        return IsUserInput(event->type());
    }

  private:
    void Count(int change) {
        if (window_)
            window_->setProperty(property::kOperations,
                                 window_->property(property::kOperations).toInt() + change);
    }

    QPointer<QWidget> window_;
};

SynchronousOperation::SynchronousOperation(CWnd& window) {
    QWidget* widget = window.GetSafeHwnd();
    hold_ = std::make_unique<WindowHold>(widget ? widget->window() : nullptr);
    RefreshNow();
}

SynchronousOperation::~SynchronousOperation() {
    // Input and commands that arrived meanwhile are read and dropped before
    // the window takes them again.
    RefreshNow();
}

void SynchronousOperation::SetProgress(CProgressCtrl& bar, int position) {
    if (bar_ && bar_ != &bar)
        ApplyHeldProgress();
    bar_ = &bar;
    heldPosition_ = position;
    held_ = true;
}

void SynchronousOperation::ApplyHeldProgress() {
    if (held_ && bar_)
        bar_->SetPos(heldPosition_);
    held_ = false;
}

bool SynchronousOperation::Refresh() {
    if (!pacer_.Due(platform::CurrentClock().Now()))
        return false;
    ApplyHeldProgress();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return true;
}

void SynchronousOperation::RefreshNow() {
    pacer_.Due(platform::CurrentClock().Now());
    ApplyHeldProgress();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace ui
