/*
 * Implements the device context over a QPainter, and the system colours over the application
 * palette. COLORREF keeps red in its low byte, so ToQColor and FromQColor shift bytes each way.
 * CDC keeps its own pen, current position and save count; the pen reaches the painter only when
 * LineTo draws, and DrawText always paints in the palette's button-text colour.
 */
#include "ui/Dc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

#include "ui/Text.h"

namespace {
// RGB(255, 128, 0) is 0x000080FF, which gives red 0xFF, green 0x80 and blue 0.
QColor ToQColor(COLORREF c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
COLORREF FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}
} // namespace

COLORREF GetSysColor(SysColor which) {
    const QPalette pal = QApplication::palette();
    switch (which) {
    case COLOR_3DFACE:
        return FromQColor(pal.color(QPalette::Button));
    case COLOR_3DHIGHLIGHT:
        return FromQColor(pal.color(QPalette::Light));
    case COLOR_3DSHADOW:
        return FromQColor(pal.color(QPalette::Dark));
    case COLOR_BTNTEXT:
        return FromQColor(pal.color(QPalette::ButtonText));
    case COLOR_WINDOW:
        return FromQColor(pal.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
        return FromQColor(pal.color(QPalette::Text));
    }
    // A value outside the enumerators yields 0, which is black.
    return 0;
}

int CDC::SaveDC() {
    p_->save();
    // The returned level is what RestoreDC later takes to unwind to it.
    return ++saves_;
}

void CDC::RestoreDC(int saved) {
    // Pops every save from the current level down to and including the given one: with three
    // saves, RestoreDC(2) restores twice and leaves one. The count never goes below zero.
    while (saves_ >= saved && saves_ > 0) {
        p_->restore();
        --saves_;
    }
}

void CDC::IntersectClipRect(const CRect& r) {
    p_->setClipRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::IntersectClip);
}

void CDC::FillSolidRect(const CRect& r, COLORREF color) {
    p_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
}

CPen CDC::SelectObject(const CPen& pen) {
    CPen old = pen_;
    pen_ = pen;
    return old;
}

void CDC::SelectObject(const CFont& font) {
    p_->setFont(font.font);
}

void CDC::MoveTo(int x, int y) {
    pos_ = {x, y};
}

void CDC::LineTo(int x, int y) {
    // GDI lines leave out their last pixel.
    QPen pen(ToQColor(pen_.color));
    pen.setWidth(pen_.width);
    pen.setCapStyle(Qt::FlatCap);
    p_->setPen(pen);
    if (pos_.x != x || pos_.y != y)
        p_->drawLine(QLineF(pos_.x + 0.5, pos_.y + 0.5, x + 0.5, y + 0.5));
    pos_ = {x, y};
}

void CDC::DrawText(const std::string& text, const CRect& r, unsigned format) {
    const QRect rect(r.left, r.top, r.Width(), r.Height());
    QString t = ui::ToQt(text);
    // Without DT_NOPREFIX the mnemonic markers are removed before measuring, so elision works on
    // the text that is shown.
    if (!(format & DT_NOPREFIX))
        t = ui::StripMnemonic(t);
    if (format & DT_END_ELLIPSIS)
        t = QFontMetrics(p_->font()).elidedText(t, Qt::ElideRight, rect.width());
    int flags = Qt::TextSingleLine;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    // The clip is set inside its own save, so it cannot narrow later drawing on the same painter.
    if (!(format & DT_NOCLIP)) {
        p_->save();
        p_->setClipRect(rect, Qt::IntersectClip);
    }
    p_->setPen(QApplication::palette().color(QPalette::ButtonText));
    p_->drawText(rect, flags, t);
    if (!(format & DT_NOCLIP))
        p_->restore();
}

CSize CDC::GetTextExtent(const std::string& text) const {
    const QFontMetrics fm(p_->font());
    return {fm.horizontalAdvance(ui::ToQt(text)), fm.height()};
}

// Measures with the font kept in the object, so no painter is needed.
CSize CClientDC::GetTextExtent(const std::string& text) const {
    const QFontMetrics fm(font_);
    return {fm.horizontalAdvance(ui::ToQt(text)), fm.height()};
}
