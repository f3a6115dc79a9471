#pragma once
// Dialog units become pixels through the dialog font: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of
// its height.
#include <QFont>

#include "ui/WinTypes.h"

namespace ui {

struct BaseUnits {
    int cx = 0; // average character width in pixels
    int cy = 0; // character height in pixels
};

// Average width of the 52 Latin letters, rounded as the dialog manager does.
BaseUnits BaseUnitsOf(const QFont& font);

int DluToPixelsX(int dlu, BaseUnits units);
int DluToPixelsY(int dlu, BaseUnits units);
CRect DluToPixels(int x, int y, int cx, int cy, BaseUnits units);

// The desktop's sans font in the size a template names ("MS Sans Serif 8"
// and "MS Shell Dlg 8" both become the default family at 8 points).
QFont DialogFont(int pointSize);

} // namespace ui
