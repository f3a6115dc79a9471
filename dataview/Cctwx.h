#pragma once
// CCTWX: the data view's window over its chart control (IDC_CHART, whose
// template names the chart class kChartClassId). Chart() is the chart widget
// it is bound to; while it is bound to none (or the control is not a chart) it
// is a recording chart of its own, so nothing is lost and nothing fails.
#include <QPointer>

#include "chart/ChartControl.h"
#include "chart/RecordingChart.h"
#include "ui/Wnd.h"

namespace chart {
class ChartWidget;
}

namespace dataview {

// The window class of the chart control in dialog templates.
inline constexpr const char* kChartClassId = "{7E779A86-B73D-11D0-A956-00C0F6A06F60}";

class CCTWX : public CWnd {
  public:
    CCTWX();
    ~CCTWX() override;

    // The chart the data view draws into now.
    chart::ChartControl& Chart();
    // What that chart holds.
    const chart::RecordingChart& Recording() const;

  protected:
    void OnAttached() override;

  private:
    chart::ChartWidget* BoundWidget() const;

    chart::RecordingChart own_;
    QPointer<chart::ChartWidget> widget_;
};

} // namespace dataview
