#include "ui/ModalOwner.h"

#include <QApplication>

namespace ui {

ModalOwner::ModalOwner(QWidget* owner) {
    if (owner)
        window_ = owner->window();
    else if (QWidget* active = QApplication::activeWindow())
        window_ = active;
    else
        window_ = QApplication::activeModalWidget();
    if (window_)
        focus_ = window_->focusWidget();
}

ModalOwner::~ModalOwner() {
    if (!window_ || !window_->isVisible())
        return;
    // Given now, the focus is the window's again once it is active.
    if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled())
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    window_->activateWindow();
}

} // namespace ui
