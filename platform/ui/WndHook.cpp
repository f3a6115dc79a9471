/*
 * WndHook is the Qt object behind one CWnd. Installed as an event filter on the wrapped widget, it
 * turns key, focus, show, hide, close and context-menu events into the owner's private Handle
 * calls. It also owns the QTimers, keyed by id, whose timeouts call HandleTimer. All these
 * connections hang on the hook, so they end with it.
 */
#include "ui/WndHook.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "ui/Text.h"
#include "ui/Wnd.h"

namespace ui {

namespace {
// Only these keys get distinct codes, with keypad Enter counted as Return; every other key reaches
// PreTranslateKeyDown as VK_OTHER.
int VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    default:
        return VK_OTHER;
    }
}
} // namespace

void WndHook::Watch(QWidget* widget) {
    widget->installEventFilter(this);
}
void WndHook::Unwatch(QWidget* widget) {
    widget->removeEventFilter(this);
}

// The timer is made and connected once per id; later calls only restart it with the new interval.
unsigned WndHook::SetTimer(unsigned id, unsigned elapseMs) {
    auto& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] { owner_->HandleTimer(id); });
    }
    timer->start(static_cast<int>(elapseMs));
    return id;
}

// Returns false for an id that has no timer. The map gives up ownership before erase, so erasing
// does not delete the timer.
bool WndHook::KillTimer(unsigned id) {
    auto it = timers_.find(id);
    if (it == timers_.end())
        return false;
    // The timer may be the one whose timeout is running now.
    it->second.release()->deleteLater();
    timers_.erase(it);
    return true;
}

bool WndHook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The owner's answer is returned, so true eats the key before the widget sees it.
        return owner_->HandleKey(VirtualKey(key->key()), key->modifiers() & Qt::ControlModifier);
    }
    case QEvent::FocusOut:
        owner_->HandleFocusOut();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // Show and hide count only for the owner's own widget.
        if (watched == owner_->GetSafeHwnd())
            owner_->HandleShow(event->type() == QEvent::Show);
        break;
    case QEvent::Close:
        // The close is refused here and left to OnClose, whose default calls DestroyWindow.
        if (static_cast<QWidget*>(watched)->isWindow()) {
            event->ignore(); // the window decides in OnClose
            owner_->HandleClose();
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        const auto& items = owner_->GetSystemMenu()->Items();
        // Shown only for a window with system-menu items. Each action carries its item id, and the
        // event is consumed even when nothing is chosen.
        if (items.empty() || !static_cast<QWidget*>(watched)->isWindow())
            break;
        QMenu menu;
        for (const auto& item : items) {
            if (item.flags & MF_SEPARATOR)
                menu.addSeparator();
            else
                menu.addAction(ToQt(item.text))->setData(item.id);
        }
        if (QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos()))
            owner_->HandleSysCommand(chosen->data().toUInt());
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace ui
