#pragma once
// The one place where a Windows colour (0x00BBGGRR) becomes a Qt colour.
#include <QColor>

#include "chart/ChartControl.h"

namespace chart {

inline QColor ToQColor(COLORREF colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

} // namespace chart
