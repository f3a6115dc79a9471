#pragma once
// Drawing for owner-drawn controls: a device context over a Qt painter with
// the few operations the widgets use (fills, pens and lines, text).
#include <QFont>
#include <QPainter>
#include <string>

#include "ui/WinTypes.h"

using COLORREF = unsigned; // 0x00BBGGRR

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// System colours, taken from the desktop's palette.
enum SysColor {
    COLOR_3DFACE,
    COLOR_3DHIGHLIGHT,
    COLOR_3DSHADOW,
    COLOR_BTNTEXT,
    COLOR_WINDOW,
    COLOR_WINDOWTEXT
};
COLORREF GetSysColor(SysColor which);

struct CFont {
    QFont font;
};

constexpr int PS_SOLID = 0;

struct CPen {
    CPen(int penStyle, int penWidth, COLORREF penColor) : style(penStyle), width(penWidth), color(penColor) {}
    int style;
    int width;
    COLORREF color;
};

// DrawText formats.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

class CDC {
  public:
    explicit CDC(QPainter* painter) : p_(painter) {}
    int SaveDC();
    void RestoreDC(int saved);
    void IntersectClipRect(const CRect& rect);
    void FillSolidRect(const CRect& rect, COLORREF color);
    // Returns the pen that was selected before.
    CPen SelectObject(const CPen& pen);
    void SelectObject(const CFont& font);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // One line of text in the rectangle; texts are never taken as markup.
    void DrawText(const std::string& text, const CRect& rect, unsigned format);
    CSize GetTextExtent(const std::string& text) const;

  private:
    QPainter* p_;
    CPoint pos_;
    CPen pen_{PS_SOLID, 1, 0};
    int saves_ = 0;
};

// Measures text in a window's font (the in-place editor's width).
class CClientDC {
  public:
    explicit CClientDC(const QFont& font) : font_(font) {}
    void SelectObject(const CFont& font) { font_ = font.font; }
    CSize GetTextExtent(const std::string& text) const;

  private:
    QFont font_;
};
