#pragma once
// The window a modal dialog or box opens over. When the modal window closes,
// the owner is activated again and the control that had the focus in it gets
// it back: a window manager left to choose may activate no window at all
// (above all when the owner's own modal window closes right after a box), and
// the next keys would go nowhere.
#include <QPointer>
#include <QWidget>

namespace ui {

class ModalOwner {
  public:
    // The window of owner; without one, the active window (else the modal
    // window on top, which a box may open over while nothing is active).
    explicit ModalOwner(QWidget* owner = nullptr);
    ~ModalOwner();
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    QWidget* Window() const { return window_; }

  private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace ui
