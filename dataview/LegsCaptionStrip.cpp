#include "dataview/LegsCaptionStrip.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "chart/ChartPainter.h"
#include "chart/ChartWidget.h"

namespace dataview {

void FitLegsCaptionStrip(QWidget& strip, const chart::ChartWidget& chart) {
    const chart::ChartState& state = chart.State();
    const QRectF plot = chart::PlotArea(QRectF(chart.rect()), state, const_cast<chart::ChartWidget*>(&chart));
    const double columns = state.axes[chart::kAxisBottom].max - state.axes[chart::kAxisBottom].min;
    if (!(columns > 0) || plot.width() <= 0)
        return;
    const double character = kLegColumnsPerCharacter * plot.width() / columns;
    // The largest fixed font whose glyphs fit a character's width and the
    // strip's height, but not below a readable size: on a wide screen its
    // glyphs then stand closer than their width.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    constexpr int kReadablePixels = 10;
    int pixels = std::max(kReadablePixels, strip.height() - 2);
    for (; pixels > kReadablePixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(u'L') <= character)
            break;
    }
    font.setPixelSize(pixels);
    font.setLetterSpacing(QFont::AbsoluteSpacing, character - QFontMetricsF(font).horizontalAdvance(u'L'));
    strip.setFont(font);
    const QPoint plotStart = chart.mapTo(chart.window(), plot.topLeft().toPoint());
    const QPoint stripStart = strip.mapTo(strip.window(), QPoint(0, 0));
    strip.setContentsMargins(std::max(0, plotStart.x() - stripStart.x()), 0, 0, 0);
}

} // namespace dataview
