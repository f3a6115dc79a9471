#pragma once
// The plain value types and message numbers the class library's shapes rely
// on: rectangles and points in pixels, message parameters, notification codes.
#include <cstdint>

#include "core/WinTypes.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;

struct CPoint {
    int x = 0;
    int y = 0;
};

struct CSize {
    int cx = 0;
    int cy = 0;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // As PtInRect: the right and bottom edges are outside.
    bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    bool operator==(const CRect&) const = default;
};

// Window messages that pages send, post or handle.
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_APP = 0x8000;

// Commands of the system menu.
constexpr unsigned SC_MINIMIZE = 0xF020;

// Notification codes a control sends to its dialog.
enum NotifyCode : int {
    BN_CLICKED = 0,
    EN_CHANGE = 0x0300,
    EN_KILLFOCUS = 0x0200,
    CBN_SELCHANGE = 1,
    CBN_EDITCHANGE = 5,
    NM_CLICK = -2,
    NM_DBLCLK = -3,
    LVN_ITEMCHANGED = -101,
    LVN_ENDLABELEDIT = -106,
    LVN_COLUMNCLICK = -108,
    LVN_GETDISPINFO = -150,
    TVN_SELCHANGED = -402,
    TVN_ITEMEXPANDED = -406,
    SB_NOTIFY = 0x7F00, // a scroll bar moved (WM_HSCROLL / WM_VSCROLL)
};

// Scroll bar request codes.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_ENDSCROLL = 8;

// Check states of buttons.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// A tree item handle: opaque to pages.
struct TreeItemHandle;
using HTREEITEM = TreeItemHandle*;

// Virtual key codes a window may see before its dialog does.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_OTHER = 0x100; // any other key

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Window styles a page may change at run time.
constexpr unsigned WS_MINIMIZEBOX = 0x00020000;
constexpr unsigned LVS_EDITLABELS = 0x0200;
constexpr unsigned TVS_EDITLABELS = 0x0008;
