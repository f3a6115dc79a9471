/*
 * Converts template dialog units to pixels: BaseUnitsOf measures a font's average letter width and
 * its height, and the DluToPixels functions scale by them with MulDiv-style rounding. DialogFont
 * supplies the font to measure.
 */
#include "ui/DialogUnits.h"

#include <QApplication>
#include <QFontMetrics>

namespace ui {

namespace {
// a * b / c rounded half away from zero, as MulDiv.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    // Rounds half away from zero on both signs: 91/4 gives (91+2)/4 = 23, and -91/4 gives (-93)/4
    // = -23.
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}
} // namespace

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics fm(font);
    const int width =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average over 52 letters, and adding one before halving rounds
    // it: a width of 338 gives 13, then 7.
    return {(width / 26 + 1) / 2, fm.height()};
}

int DluToPixelsX(int dlu, BaseUnits units) {
    return MulDiv(dlu, units.cx, 4);
}
int DluToPixelsY(int dlu, BaseUnits units) {
    return MulDiv(dlu, units.cy, 8);
}

CRect DluToPixels(int x, int y, int cx, int cy, BaseUnits units) {
    const int left = DluToPixelsX(x, units);
    const int top = DluToPixelsY(y, units);
    return {left, top, left + DluToPixelsX(cx, units), top + DluToPixelsY(cy, units)};
}

QFont DialogFont(int pointSize) {
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

} // namespace ui
