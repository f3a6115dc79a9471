#pragma once
// Work handed from a worker thread to the user-interface thread, and the wait
// cursor of a long operation.
#include <functional>

class QObject;

namespace ui {
// Queues the call onto the user-interface thread; callable from any thread.
void PostToUiThread(std::function<void()> call);
// Queues the call onto the thread of receiver, to run unless receiver is gone
// by then; callable from any thread. False when it could not be queued.
bool PostToThreadOf(QObject* receiver, std::function<void()> call);
// Runs what is queued for the user-interface thread (tests, long handlers).
void ProcessPendingEvents();
} // namespace ui

// Shows the wait cursor for its lifetime; nests.
class CWaitCursor {
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
