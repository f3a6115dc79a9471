#pragma once
// The Qt side of a CWnd: watches its widget's events (keys, focus, close,
// context menu) and owns its timers. Layer-internal.
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

class CWnd;

namespace ui {

class WndHook : public QObject {
  public:
    explicit WndHook(CWnd* owner) : owner_(owner) {}
    void Watch(QWidget* widget);
    void Unwatch(QWidget* widget);
    unsigned SetTimer(unsigned id, unsigned elapseMs);
    bool KillTimer(unsigned id);
    void KillAllTimers() { timers_.clear(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CWnd* owner_;
    std::map<unsigned, std::unique_ptr<QTimer>> timers_;
};

} // namespace ui
