#include "ui/UiThread.h"

#include <QApplication>
#include <QCursor>

#if defined(__SANITIZE_THREAD__)
#define QUORIX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUORIX_THREAD_SANITIZER 1
#endif
#endif
#ifdef QUORIX_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace ui {

namespace {

// What the thread did so far happens, for the thread sanitizer, before what
// follows an acquire of the same address on another thread; nothing in the
// other builds.
void Release([[maybe_unused]] void* address) {
#ifdef QUORIX_THREAD_SANITIZER
    __tsan_release(address);
#endif
}
void Acquire([[maybe_unused]] void* address) {
#ifdef QUORIX_THREAD_SANITIZER
    __tsan_acquire(address);
#endif
}

// Qt's queue of posted calls is not built with the thread sanitizer, which
// so sees no order between what the posting thread did and the call: every
// closure handed over, and everything the thread wrote before it posted,
// would look raced. The hand-over is told to it: a release once the call is
// in Qt's slot object (the move into it is the last thing the posting thread
// writes there; Qt's own code, which queues it, is not instrumented), and an
// acquire where the call runs and where Qt destroys it (also unrun, when the
// receiver is gone). What the thread writes after the post stays unordered.
class HandedOverCall {
  public:
    explicit HandedOverCall(std::function<void()> call) : call_(std::move(call)) {}
    HandedOverCall(HandedOverCall&& other) noexcept : call_(std::move(other.call_)) { Release(this); }
    HandedOverCall(const HandedOverCall&) = delete;
    HandedOverCall& operator=(const HandedOverCall&) = delete;
    HandedOverCall& operator=(HandedOverCall&&) = delete;
    ~HandedOverCall() { Acquire(this); }
    void operator()() {
        Acquire(this);
        call_();
    }

  private:
    std::function<void()> call_;
};

} // namespace

void PostToUiThread(std::function<void()> call) {
    PostToThreadOf(QCoreApplication::instance(), std::move(call));
}

bool PostToThreadOf(QObject* receiver, std::function<void()> call) {
    return QMetaObject::invokeMethod(receiver, HandedOverCall(std::move(call)), Qt::QueuedConnection);
}

void ProcessPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ui

CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}
