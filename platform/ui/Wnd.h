#pragma once
// CWnd: a window or control of the layer. It wraps one Qt widget, finds its
// children by control id, delivers their notifications to the handlers a
// page maps (the message map), runs timers, and takes messages sent on the
// user-interface thread or posted from any thread.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Menu.h"
#include "ui/WinTypes.h"

class CWnd;
struct CFont;

namespace ui {
class WndHook;
template <class T> T* FreeWithWindow(std::unique_ptr<T> wnd);
} // namespace ui

// What a control tells its dialog, and what the handler answers.
struct NotifyInfo {
    CWnd* from = nullptr; // the control
    int idFrom = 0;
    int code = 0;
    int item = -1;    // list row
    int subItem = -1; // list column
    HTREEITEM hItem = nullptr;
    unsigned state = 0; // tree: the item's state after the change
    int action = 0;     // tree: TVE_EXPAND or TVE_COLLAPSE
    CPoint point;       // click position in the control's client coordinates; -1, -1 for a key
    std::string text;   // LVN_GETDISPINFO: the text the handler supplies
    int scrollCode = 0; // SB_NOTIFY
    int scrollPos = 0;
    LRESULT result = 0;
};

class CWnd {
  public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    bool IsWindow() const { return !widget_.isNull(); }
    QWidget* GetSafeHwnd() const { return widget_.data(); }
    int GetDlgCtrlID() const;
    CWnd* GetParent() const { return parent_; }

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void ShowWindow(int cmd);
    bool IsWindowVisible() const;
    bool IsIconic() const;
    void SetFocus();
    bool HasFocus() const;
    // Position in the parent's client coordinates.
    void MoveWindow(const CRect& rect, bool repaint = true);
    void GetWindowRect(CRect* rect) const; // screen coordinates
    virtual void GetClientRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void Invalidate(bool erase = true);
    // Repaints at once, so a handler that runs long can show progress.
    void UpdateWindow();
    void SetRedraw(bool redraw);
    unsigned GetStyle() const { return style_; }
    void ModifyStyle(unsigned remove, unsigned add);
    CFont GetFont() const;
    void SetFont(const CFont& font, bool redraw = true);

    // Children by control id.
    CWnd* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;

    // A timer delivers OnTimer(id) on the user-interface thread until killed.
    unsigned SetTimer(unsigned id, unsigned elapseMs);
    bool KillTimer(unsigned id);

    // SendMessage runs the mapped handler at once (user-interface thread);
    // PostMessage may be called from any thread and queues the call onto the
    // user-interface thread; it is dropped when the window is gone by then.
    LRESULT SendMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Modeless windows and self-owned controls end through this.
    virtual void DestroyWindow();

    // Makes this object the wrapper of the parent's control with that id.
    bool SubclassDlgItem(int id, CWnd* parent);
    void UnsubclassWindow();

    CMenu* GetSystemMenu() { return &systemMenu_; }

    // Layer internals: the notification entry of a window, and attaching.
    void Notify(NotifyInfo& info);
    void AttachWidget(QWidget* widget, CWnd* parent, bool owns);

  protected:
    // The message map: handlers of this window for its controls' events.
    void MapCommand(int id, int code, std::function<void()> handler);
    void MapNotify(int id, int code, std::function<void(NotifyInfo&)> handler);
    void MapMessage(unsigned message, std::function<LRESULT(WPARAM, LPARAM)> handler);

    virtual void OnTimer(unsigned id) { (void)id; }
    virtual void OnClose() { DestroyWindow(); }
    virtual void OnDestroy() {}
    virtual void PostNcDestroy() {}
    virtual void OnKillFocus() {}
    // The window is about to be shown or has been hidden (WM_SHOWWINDOW).
    virtual void OnShowWindow(BOOL show, unsigned status) { (void)show, (void)status; }
    virtual void OnSysCommand(unsigned id, LPARAM lParam);
    // A key pressed in this window before anything else sees it; true eats it.
    virtual bool PreTranslateKeyDown(int vk, bool control) {
        (void)vk, (void)control;
        return false;
    }
    // A notification of this control to its parent, seen first by the
    // control itself (reflection); true keeps it from the parent.
    virtual bool OnChildNotify(NotifyInfo& info) {
        (void)info;
        return false;
    }
    // The window's own style bits changed.
    virtual void OnStyleChanged() {}
    // SetRedraw turned the window's redrawing off or on.
    virtual void OnSetRedraw(bool redraw) { (void)redraw; }
    // A notification for which the message map has no handler.
    virtual void OnUnmappedNotify(NotifyInfo& info) { (void)info; }
    // The wrapper has just been attached to its widget.
    virtual void OnAttached() {}

    // The Qt object that connections made for this wrapper hang on: they end
    // when the wrapper lets go of its widget.
    QObject* EventContext() const;

    // Destroys the window at once (not from inside its own handlers).
    void DestroyWindowNow();
    // Children wrappers and temporary wrappers go when the window goes.
    void ReleaseChildren();

  private:
    friend class ui::WndHook;
    template <class T> friend T* ui::FreeWithWindow(std::unique_ptr<T> wnd);
    void OnWidgetDestroyed();
    bool HandleKey(int vk, bool control) { return PreTranslateKeyDown(vk, control); }
    void HandleFocusOut() { OnKillFocus(); }
    void HandleShow(bool show) { OnShowWindow(show ? TRUE : FALSE, 0); }
    void HandleClose() { OnClose(); }
    void HandleTimer(unsigned id);
    void HandleSysCommand(unsigned id) { OnSysCommand(id, 0); }
    void Detach();
    void LeaveParent();

    QPointer<QWidget> widget_;
    CWnd* parent_ = nullptr;
    int registeredId_ = 0; // the id under which the parent knows this wrapper
    bool owns_ = false;
    unsigned style_ = 0;
    std::unique_ptr<ui::WndHook> hook_;
    std::map<int, CWnd*> children_; // wrappers attached to controls, by id
    mutable std::map<int, std::unique_ptr<CWnd>> temps_;
    std::multimap<std::pair<int, int>, std::function<void(NotifyInfo&)>> notifyMap_;
    std::map<unsigned, std::function<LRESULT(WPARAM, LPARAM)>> messageMap_;
    CMenu systemMenu_;
    bool freedWithWindow_ = false;
};

namespace ui {
// Hands a window object whose window exists to that window: the object is
// freed once the window is destroyed, after PostNcDestroy (the class
// library's self-deleting windows; their PostNcDestroy then frees nothing).
// The caller keeps only the pointer.
template <class T> T* FreeWithWindow(std::unique_ptr<T> wnd) {
    static_cast<CWnd&>(*wnd).freedWithWindow_ = true;
    return wnd.release();
}

// The control with that id below root, not looking into nested dialogs.
QWidget* FindControl(QWidget* root, int id);
// Marks a widget as a window of its own (a dialog or page) for FindControl,
// whose Alt keys are mnemonics only (MnemonicKeys.h).
void MarkAsDialog(QWidget* widget);
void SetControlId(QWidget* widget, int id);
int ControlId(const QWidget* widget);
} // namespace ui
