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

    void SetSeriesData(int series, const std::string& name, const double* x, const double* y,
                       int count) override;
    void Refresh() override;
    void PrintChart() override;
    BOOL CopyToClipboard() override;

    void SetSeriesVisible(int series, BOOL shown) override;
    void SetSeriesColor(int series, COLORREF colour) override;
    void SetSeriesLineWidth(int series, int width) override;
    void SetSeriesStyle(int series, int style) override;
    void SetSeriesMarkerColor(int series, COLORREF colour) override;
    void SetSeriesMarkerStyle(int series, int markerStyle) override;
    void SetSeriesMarkerSize(int series, int size) override;
    void SetSeriesProperty125(int series, int value) override;
    void SetSeriesProperty128(int series, BOOL value) override;
    void SetSeriesProperty139(int series, int value) override;
    void SetSeriesProperty153(int series, int value) override;

    void SetAxisMin(int axis, double value) override;
    void SetAxisMax(int axis, double value) override;
    void SetAxisLabelSpan(int axis, double value) override;
    void SetAxisDivisions(int axis, int count) override;
    void SetAxisCrossing(int axis, double value) override;
    void SetAxisVisible(int axis, BOOL shown) override;
    void SetAxisColor(int axis, COLORREF colour) override;
    void SetAxisGrid(int axis, BOOL on) override;
    void SetAxisGridColor(int axis, COLORREF colour) override;
    void SetAxisTitle(int axis, const std::string& text) override;
    void SetAxisTitleColor(int axis, COLORREF colour) override;
    void SetAxisProperty87(int axis, BOOL value) override;
    void SetAxisProperty98(int axis, int value) override;
    void SetAxisProperty101(int axis, int value) override;
    void SetAxisProperty102(int axis, int value) override;
    void SetAxisProperty111(int axis, int value) override;
    void SetAxisProperty112(int axis, int value) override;
    void SetAxisProperty116(int axis, int value) override;
    void SetAxisProperty117(int axis, int value) override;
    void SetAxisProperty170(int axis, BOOL value) override;

    void SetTitleText(int title, const std::string& text) override;
    void SetTitleColor(int title, COLORREF colour) override;

    void SetProperty1(int value) override;
    void SetProperty9(int value) override;
    void SetProperty25(int value) override;
    void SetProperty50(int value) override;
    void SetPrintOption26(BOOL value) override;
    void SetPrintOption27(BOOL value) override;
    void SetPrintOption28(BOOL value) override;
    void SetPrintOption29(BOOL value) override;

  protected:
    void OnAttached() override;

  private:
    chart::ChartWidget* BoundWidget() const;
    chart::RecordingChart& Target();

    chart::RecordingChart own_;
    QPointer<chart::ChartWidget> widget_;
};

} // namespace dataview
