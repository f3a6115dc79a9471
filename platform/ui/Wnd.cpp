/*
 * CWnd ties one QWidget, held by a QPointer, to a WndHook that filters the widget's events and
 * owns its timers. AttachWidget registers the wrapper in its parent's children_ under its control
 * id, and Detach and LeaveParent undo this. Control ids are widget properties, and FindControl
 * searches them depth-first without entering widgets marked as dialogs. Deleting an owned widget
 * raises destroyed, which leads to OnWidgetDestroyed: children are released, PostNcDestroy runs,
 * and the wrapper may free itself. Notify runs a control's event past the running-operation check,
 * then the child's OnChildNotify, then the multimap of mapped handlers.
 */
#include "ui/Wnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "ui/Dc.h"
#include "ui/MnemonicKeys.h"
#include "ui/SynchronousOperation.h"
#include "ui/Text.h"
#include "ui/UiThread.h"
#include "ui/WidgetProperties.h"
#include "ui/WndHook.h"

namespace ui {

// Depth-first in children() order, returning the first match. A widget marked kDialog is still
// tested against the id itself, but its descendants are skipped. A null root yields null.
QWidget* FindControl(QWidget* root, int id) {
    if (!root)
        return nullptr;
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        if (ControlId(w) == id)
            return w;
        if (w->property(ui::property::kDialog).toBool())
            continue;
        if (QWidget* found = FindControl(w, id))
            return found;
    }
    return nullptr;
}

void MarkAsDialog(QWidget* widget) {
    widget->setProperty(ui::property::kDialog, true);
    KeepMnemonicKeysFromControls();
}
void SetControlId(QWidget* widget, int id) {
    widget->setProperty(ui::property::kControlId, id);
}
// Without the property the id is -1, so a search for -1 finds the first widget that has no id.
int ControlId(const QWidget* widget) {
    const QVariant v = widget->property(ui::property::kControlId);
    return v.isValid() ? v.toInt() : -1;
}

} // namespace ui

CWnd::CWnd() : hook_(std::make_unique<ui::WndHook>(this)) {}

// The parent's entry is erased only while it still names this wrapper, because another wrapper
// attached later under the same id replaces it in the map.
void CWnd::LeaveParent() {
    if (parent_) {
        auto it = parent_->children_.find(registeredId_);
        if (it != parent_->children_.end() && it->second == this)
            parent_->children_.erase(it);
    }
    parent_ = nullptr;
}

// Clearing the children's parent_ stops their own LeaveParent from touching this map once it is
// freed. The widget is read before Detach clears widget_. After Detach has cut the destroyed
// connection, deleting an owned widget does not reach OnWidgetDestroyed.
CWnd::~CWnd() {
    LeaveParent();
    for (auto& [id, child] : children_)
        child->parent_ = nullptr;
    QWidget* w = widget_.data();
    Detach();
    if (w && owns_)
        delete w;
}

// Detach and LeaveParent run first, so a re-attach drops the old filter, connections, timers and
// registration. With a null widget, parent_ is set but nothing is registered. registeredId_ keeps
// the id used here, so LeaveParent finds the entry even if the widget's id changes later.
void CWnd::AttachWidget(QWidget* widget, CWnd* parent, bool owns) {
    Detach();
    LeaveParent();
    widget_ = widget;
    owns_ = owns;
    parent_ = parent;
    if (!widget)
        return;
    hook_->Watch(widget);
    // The connection hangs on hook_, so it ends when the hook is destroyed; Detach also
    // disconnects it explicitly.
    QObject::connect(widget, &QObject::destroyed, hook_.get(), [this] { OnWidgetDestroyed(); });
    if (parent)
        parent->children_[registeredId_ = GetDlgCtrlID()] = this;
    OnAttached();
}

QObject* CWnd::EventContext() const {
    return hook_.get();
}

// Only unhooks: the widget is neither deleted nor unregistered from the parent, and all timers
// stop.
void CWnd::Detach() {
    if (QWidget* w = widget_.data()) {
        hook_->Unwatch(w);
        QObject::disconnect(w, nullptr, hook_.get(), nullptr);
    }
    hook_->KillAllTimers();
    widget_ = nullptr;
}

// Runs after the widget is gone. Children are released before PostNcDestroy, so an override there
// sees no stale child wrappers.
void CWnd::OnWidgetDestroyed() {
    widget_ = nullptr;
    hook_->KillAllTimers();
    ReleaseChildren();
    const bool freeNow = freedWithWindow_; // read before PostNcDestroy may delete this
    PostNcDestroy();
    if (freeNow)
        delete this;
}

// Child wrappers are only detached and unregistered, not deleted, and their widgets stay; the
// temporary wrappers in temps_ are owned, so clearing deletes them.
void CWnd::ReleaseChildren() {
    for (auto& [id, child] : children_) {
        child->Detach();
        child->parent_ = nullptr;
    }
    children_.clear();
    temps_.clear();
}

// OnDestroy runs while the widget still exists. An owned widget is deleted later, and its
// destroyed signal then leads to PostNcDestroy. A widget that is not owned is only detached, so it
// stays hidden and PostNcDestroy does not run.
void CWnd::DestroyWindow() {
    QWidget* w = widget_.data();
    if (!w)
        return;
    OnDestroy();
    ReleaseChildren();
    w->hide();
    // Later, so a window may close itself from its own handlers.
    if (owns_)
        w->deleteLater();
    else
        Detach();
}

void CWnd::DestroyWindowNow() {
    QWidget* w = widget_.data();
    if (!w)
        return;
    OnDestroy();
    ReleaseChildren();
    if (owns_)
        delete w; // raises OnWidgetDestroyed
    else
        Detach();
}

// Attaches without ownership, so destroying this wrapper leaves the control in place. It fails
// when there is no parent or no control with that id.
bool CWnd::SubclassDlgItem(int id, CWnd* parent) {
    QWidget* w = parent ? ui::FindControl(parent->GetSafeHwnd(), id) : nullptr;
    if (!w)
        return false;
    AttachWidget(w, parent, false);
    return true;
}

void CWnd::UnsubclassWindow() {
    LeaveParent();
    Detach();
}

int CWnd::GetDlgCtrlID() const {
    return widget_ ? ui::ControlId(widget_) : -1;
}

// The text is always stored in kText as well, so GetWindowText has something to return for widget
// kinds with no text of their own. A combo box that is not editable only gets the property.
void CWnd::SetWindowText(const std::string& text) {
    QWidget* w = widget_.data();
    if (!w)
        return;
    const QString t = ui::ToQt(text);
    w->setProperty(ui::property::kText, t);
    if (w->isWindow())
        w->setWindowTitle(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(l->buddy() || l->property(ui::property::kNoPrefix).toBool() ? t : ui::StripMnemonic(t));
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (p->toPlainText() != t) // a new text scrolls back to the top
            p->setPlainText(t);
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
        c->setEditText(t);
}

// Checked in this order, with isWindow first. A label falls through to kText, so it returns the
// text exactly as passed to SetWindowText, even where the shown text had its mnemonic stripped.
std::string CWnd::GetWindowText() const {
    QWidget* w = widget_.data();
    if (!w)
        return {};
    if (w->isWindow())
        return ui::FromQt(w->windowTitle());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return ui::FromQt(e->text());
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return ui::FromQt(p->toPlainText());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return ui::FromQt(c->currentText());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return ui::FromQt(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return ui::FromQt(g->title());
    return ui::FromQt(w->property(ui::property::kText).toString());
}

void CWnd::EnableWindow(bool enable) {
    if (widget_)
        widget_->setEnabled(enable);
}
bool CWnd::IsWindowEnabled() const {
    return widget_ && widget_->isEnabled();
}

// Any command other than SW_HIDE, SW_MINIMIZE and SW_RESTORE maps to show().
void CWnd::ShowWindow(int cmd) {
    QWidget* w = widget_.data();
    if (!w)
        return;
    if (cmd == SW_HIDE)
        w->hide();
    else if (cmd == SW_MINIMIZE)
        w->showMinimized();
    else if (cmd == SW_RESTORE)
        w->showNormal();
    else
        w->show();
}

bool CWnd::IsWindowVisible() const {
    return widget_ && widget_->isVisible();
}
bool CWnd::IsIconic() const {
    return widget_ && widget_->isMinimized();
}
void CWnd::SetFocus() {
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}
bool CWnd::HasFocus() const {
    return widget_ && widget_->hasFocus();
}

// move() places the frame, so the frame is shifted by the gap between the client origin and the
// target. Example: client at (108,131), frame at (100,100), target (200,200): the frame moves to
// (192,169).
void CWnd::MoveWindow(const CRect& r, bool repaint) {
    if (!widget_)
        return;
    if (widget_->isWindow()) {
        // A window's rectangle is its client area on the screen (as
        // GetWindowRect gives it), and a dialog keeps the size it is given.
        const QPoint at = widget_->mapToGlobal(QPoint(0, 0));
        widget_->setFixedSize(r.Width(), r.Height());
        if (at != QPoint(r.left, r.top))
            widget_->move(widget_->pos() + QPoint(r.left, r.top) - at);
    } else {
        // A child's rectangle is already in its parent's client coordinates.
        widget_->setGeometry(r.left, r.top, r.Width(), r.Height());
    }
    if (repaint)
        widget_->update();
}

// Client origin on screen plus client size, frame excluded. The rectangle is empty when no widget
// is attached.
void CWnd::GetWindowRect(CRect* rect) const {
    *rect = {};
    if (!widget_)
        return;
    const QPoint tl = widget_->mapToGlobal(QPoint(0, 0));
    *rect = {tl.x(), tl.y(), tl.x() + widget_->width(), tl.y() + widget_->height()};
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = {};
    if (widget_)
        *rect = {0, 0, widget_->width(), widget_->height()};
}

void CWnd::ScreenToClient(CPoint* p) const {
    if (!widget_)
        return;
    const QPoint q = widget_->mapFromGlobal(QPoint(p->x, p->y));
    *p = {q.x(), q.y()};
}

// Only the top-left corner is converted, and the whole rectangle is shifted by that amount, so its
// size is unchanged.
void CWnd::ScreenToClient(CRect* r) const {
    CPoint tl{r->left, r->top};
    ScreenToClient(&tl);
    r->OffsetRect(tl.x - r->left, tl.y - r->top);
}

void CWnd::Invalidate(bool) {
    if (widget_)
        widget_->update();
}

void CWnd::UpdateWindow() {
    if (widget_)
        widget_->repaint();
}

void CWnd::SetRedraw(bool redraw) {
    if (!widget_)
        return;
    widget_->setUpdatesEnabled(redraw);
    OnSetRedraw(redraw);
    // Changes made while redrawing was off are painted once it is turned back on.
    if (redraw)
        widget_->update();
}

// The style is only stored here; OnStyleChanged lets a subclass apply it. Example: style 0b1010,
// remove 0b0010, add 0b0100 gives 0b1100.
void CWnd::ModifyStyle(unsigned remove, unsigned add) {
    style_ = (style_ & ~remove) | add;
    OnStyleChanged();
}

CFont CWnd::GetFont() const {
    return CFont{widget_ ? widget_->font() : QFont()};
}

void CWnd::SetFont(const CFont& font, bool redraw) {
    if (!widget_)
        return;
    widget_->setFont(font.font);
    if (redraw)
        widget_->update();
}

// A registered wrapper is used only while it still has its widget. Otherwise a temporary wrapper
// in temps_ is made or reused, given widget_ directly: no hook, no registration, no ownership. A
// new control under the id replaces the temporary wrapper, which frees any pointer returned for it
// earlier.
CWnd* CWnd::GetDlgItem(int id) const {
    auto attached = children_.find(id);
    if (attached != children_.end() && attached->second->IsWindow())
        return attached->second;
    QWidget* w = ui::FindControl(widget_.data(), id);
    if (!w)
        return nullptr;
    auto& temp = temps_[id];
    if (!temp || temp->GetSafeHwnd() != w) {
        temp = std::make_unique<CWnd>();
        temp->widget_ = w;
    }
    return temp.get();
}

void CWnd::SetDlgItemText(int id, const std::string& text) {
    if (CWnd* w = GetDlgItem(id))
        w->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(int id) const {
    CWnd* w = GetDlgItem(id);
    return w ? w->GetWindowText() : std::string();
}

// Any value other than BST_CHECKED unchecks the button; a missing control or one that is not a
// button is ignored.
void CWnd::CheckDlgButton(int id, int check) {
    if (CWnd* w = GetDlgItem(id))
        if (auto* b = qobject_cast<QAbstractButton*>(w->GetSafeHwnd()))
            b->setChecked(check == BST_CHECKED);
}

int CWnd::IsDlgButtonChecked(int id) const {
    CWnd* w = GetDlgItem(id);
    auto* b = w ? qobject_cast<QAbstractButton*>(w->GetSafeHwnd()) : nullptr;
    return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// Returns 0 without a widget. Otherwise it returns the id, and reusing an id restarts that timer.
unsigned CWnd::SetTimer(unsigned id, unsigned elapseMs) {
    return widget_ ? hook_->SetTimer(id, elapseMs) : 0;
}
bool CWnd::KillTimer(unsigned id) {
    return hook_->KillTimer(id);
}

// Several handlers for one (id, code) pair can coexist in the multimap, and Notify runs all of
// them in the order they were mapped.
void CWnd::MapCommand(int id, int code, std::function<void()> handler) {
    notifyMap_.emplace(std::pair(id, code), [h = std::move(handler)](NotifyInfo&) { h(); });
}

void CWnd::MapNotify(int id, int code, std::function<void(NotifyInfo&)> handler) {
    notifyMap_.emplace(std::pair(id, code), std::move(handler));
}

// One handler per message; mapping a message again replaces the earlier handler.
void CWnd::MapMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messageMap_[message] = std::move(handler);
}

void CWnd::Notify(NotifyInfo& info) {
    // No command runs while an operation runs in the window; a list still
    // asks for the texts it paints.
    if (info.code != LVN_GETDISPINFO && ui::IsOperationRunningIn(widget_.data()))
        return;
    auto child = children_.find(info.idFrom);
    if (child != children_.end() && child->second->OnChildNotify(info))
        return;
    // OnUnmappedNotify runs only when no handler at all is mapped for this id and code.
    auto [first, last] = notifyMap_.equal_range(std::pair(info.idFrom, info.code));
    if (first == last) {
        OnUnmappedNotify(info);
        return;
    }
    for (auto it = first; it != last; ++it)
        it->second(info);
}

// A mapped handler takes precedence even for WM_CLOSE. An unmapped WM_CLOSE calls OnClose, and
// every other unmapped message returns 0.
LRESULT CWnd::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    auto it = messageMap_.find(message);
    if (it != messageMap_.end())
        return it->second(wParam, lParam);
    if (message == WM_CLOSE)
        OnClose();
    return 0;
}

bool CWnd::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    // The hook lives on the user-interface thread; the queued call is dropped
    // with it when the window object is gone.
    return ui::PostToThreadOf(hook_.get(),
                              [this, message, wParam, lParam] { SendMessage(message, wParam, lParam); });
}

void CWnd::HandleTimer(unsigned id) {
    // A tick while an operation runs in the window is dropped: the timer
    // repeats, so its work comes at its first tick after.
    if (!ui::IsOperationRunningIn(widget_.data()))
        OnTimer(id);
}

void CWnd::OnSysCommand(unsigned id, LPARAM) {
    // The low four bits are masked off before the compare; any command other than minimize is
    // ignored.
    if ((id & 0xFFF0) == SC_MINIMIZE)
        ShowWindow(SW_MINIMIZE);
}
