#pragma once
// CCTWX: the data view's window over its chart control (control 1040, whose
// template names the chart class kChartClassId). Each operation goes to the
// chart widget it is bound to; while it is bound to none (or the control is
// not a chart) the operations go to a recording chart of its own, so nothing
// is lost and nothing fails.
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

class CCTWX : public CWnd, public chart::ChartControl {
  public:
    CCTWX();
    ~CCTWX() override;

    // What the chart holds now (the bound widget's state, else the own one).
    const chart::RecordingChart& Recording() const;
    chart::RecordingChart& Recording();

#define CHART_METHOD(result, name, id, parameters, arguments) result name parameters override;
#define CHART_SERIES(name, id, type, member) void name(int series, type value) override;
#define CHART_AXIS(name, id, type, member) void name(int axis, type value) override;
#define CHART_TITLE(name, id, type, member) void name(int title, type value) override;
#define CHART_PROPERTY(name, id, type, member) void name(type value) override;
#include "chart/ChartOperations.def"

  protected:
    void OnAttached() override;

  private:
    chart::ChartWidget* BoundWidget() const;
    chart::RecordingChart& Target();

    chart::RecordingChart own_;
    QPointer<chart::ChartWidget> widget_;
};

} // namespace dataview
