#pragma once
// The strip under the chart that shows the legs' caption line: a fixed-width
// font whose characters each cover 2.1 chart columns, starting where the plot
// starts, so each leg's label stands at its leg line.
class QWidget;

namespace chart {
class ChartWidget;
}

namespace dataview {

// The caption places a label at character x / 2.1 for a leg label at chart column x.
inline constexpr double kLegColumnsPerCharacter = 2.1;

void FitLegsCaptionStrip(QWidget& strip, const chart::ChartWidget& chart);

} // namespace dataview
