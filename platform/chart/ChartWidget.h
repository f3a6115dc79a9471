#pragma once
// The rendering chart: a widget that keeps the chart's state as the
// recording chart does and, at each Refresh, draws it. Print and copy use
// the state of the last Refresh, as the screen shows it.
#include <QImage>
#include <QWidget>

#include "chart/RecordingChart.h"

namespace chart {

class ChartWidget : public QWidget, public RecordingChart {
  public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // What the screen shows: the state at the last Refresh.
    const ChartState& ShownState() const { return shown_; }
    // The shown chart in an image of that size (the widget's own when empty).
    QImage RenderImage(QSize size = {}, qreal scale = 1.0) const;

    void Refresh() override;
    // Landscape, on one page, where the print dialog says (see chart/Printer.h).
    void PrintChart() override;
    // A PNG of the shown chart; FALSE when there is no clipboard.
    BOOL CopyToClipboard() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ChartState shown_;
};

// The chart control's factory for dialog templates.
QWidget* CreateChartWidget(QWidget* parent);

} // namespace chart
