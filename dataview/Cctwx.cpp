#include "Cctwx.h"

#include "chart/ChartWidget.h"
#include "ui/CustomControl.h"

namespace dataview {

CCTWX::CCTWX() {
    // The data view's template names the chart class; its control must be a chart.
    ui::RegisterControlClass(kChartClassId, &chart::CreateChartWidget);
}

CCTWX::~CCTWX() = default;

void CCTWX::OnAttached() {
    widget_ = dynamic_cast<chart::ChartWidget*>(GetSafeHwnd());
}

chart::ChartWidget* CCTWX::BoundWidget() const {
    return widget_ && widget_ == GetSafeHwnd() ? widget_.data() : nullptr;
}

chart::RecordingChart& CCTWX::Target() {
    if (chart::ChartWidget* widget = BoundWidget())
        return *widget;
    return own_;
}

const chart::RecordingChart& CCTWX::Recording() const {
    if (chart::ChartWidget* widget = BoundWidget())
        return *widget;
    return own_;
}
chart::RecordingChart& CCTWX::Recording() {
    return Target();
}

void CCTWX::SetSeriesData(int series, const std::string& name, const double* x, const double* y, int count) {
    Target().SetSeriesData(series, name, x, y, count);
}
void CCTWX::Refresh() {
    Target().Refresh();
}
void CCTWX::PrintChart() {
    Target().PrintChart();
}
BOOL CCTWX::CopyToClipboard() {
    return Target().CopyToClipboard();
}

void CCTWX::SetSeriesVisible(int series, BOOL shown) {
    Target().SetSeriesVisible(series, shown);
}
void CCTWX::SetSeriesColor(int series, COLORREF colour) {
    Target().SetSeriesColor(series, colour);
}
void CCTWX::SetSeriesLineWidth(int series, int width) {
    Target().SetSeriesLineWidth(series, width);
}
void CCTWX::SetSeriesStyle(int series, int style) {
    Target().SetSeriesStyle(series, style);
}
void CCTWX::SetSeriesMarkerColor(int series, COLORREF colour) {
    Target().SetSeriesMarkerColor(series, colour);
}
void CCTWX::SetSeriesMarkerStyle(int series, int markerStyle) {
    Target().SetSeriesMarkerStyle(series, markerStyle);
}
void CCTWX::SetSeriesMarkerSize(int series, int size) {
    Target().SetSeriesMarkerSize(series, size);
}
void CCTWX::SetSeriesProperty125(int series, int value) {
    Target().SetSeriesProperty125(series, value);
}
void CCTWX::SetSeriesProperty128(int series, BOOL value) {
    Target().SetSeriesProperty128(series, value);
}
void CCTWX::SetSeriesProperty139(int series, int value) {
    Target().SetSeriesProperty139(series, value);
}
void CCTWX::SetSeriesProperty153(int series, int value) {
    Target().SetSeriesProperty153(series, value);
}
void CCTWX::SetAxisMin(int axis, double value) {
    Target().SetAxisMin(axis, value);
}
void CCTWX::SetAxisMax(int axis, double value) {
    Target().SetAxisMax(axis, value);
}
void CCTWX::SetAxisLabelSpan(int axis, double value) {
    Target().SetAxisLabelSpan(axis, value);
}
void CCTWX::SetAxisDivisions(int axis, int count) {
    Target().SetAxisDivisions(axis, count);
}
void CCTWX::SetAxisCrossing(int axis, double value) {
    Target().SetAxisCrossing(axis, value);
}
void CCTWX::SetAxisVisible(int axis, BOOL shown) {
    Target().SetAxisVisible(axis, shown);
}
void CCTWX::SetAxisColor(int axis, COLORREF colour) {
    Target().SetAxisColor(axis, colour);
}
void CCTWX::SetAxisGrid(int axis, BOOL on) {
    Target().SetAxisGrid(axis, on);
}
void CCTWX::SetAxisGridColor(int axis, COLORREF colour) {
    Target().SetAxisGridColor(axis, colour);
}
void CCTWX::SetAxisTitle(int axis, const std::string& text) {
    Target().SetAxisTitle(axis, text);
}
void CCTWX::SetAxisTitleColor(int axis, COLORREF colour) {
    Target().SetAxisTitleColor(axis, colour);
}
void CCTWX::SetAxisProperty87(int axis, BOOL value) {
    Target().SetAxisProperty87(axis, value);
}
void CCTWX::SetAxisProperty98(int axis, int value) {
    Target().SetAxisProperty98(axis, value);
}
void CCTWX::SetAxisProperty101(int axis, int value) {
    Target().SetAxisProperty101(axis, value);
}
void CCTWX::SetAxisProperty102(int axis, int value) {
    Target().SetAxisProperty102(axis, value);
}
void CCTWX::SetAxisProperty111(int axis, int value) {
    Target().SetAxisProperty111(axis, value);
}
void CCTWX::SetAxisProperty112(int axis, int value) {
    Target().SetAxisProperty112(axis, value);
}
void CCTWX::SetAxisProperty116(int axis, int value) {
    Target().SetAxisProperty116(axis, value);
}
void CCTWX::SetAxisProperty117(int axis, int value) {
    Target().SetAxisProperty117(axis, value);
}
void CCTWX::SetAxisProperty170(int axis, BOOL value) {
    Target().SetAxisProperty170(axis, value);
}
void CCTWX::SetTitleText(int title, const std::string& text) {
    Target().SetTitleText(title, text);
}
void CCTWX::SetTitleColor(int title, COLORREF colour) {
    Target().SetTitleColor(title, colour);
}
void CCTWX::SetProperty1(int value) {
    Target().SetProperty1(value);
}
void CCTWX::SetProperty9(int value) {
    Target().SetProperty9(value);
}
void CCTWX::SetProperty25(int value) {
    Target().SetProperty25(value);
}
void CCTWX::SetProperty50(int value) {
    Target().SetProperty50(value);
}
void CCTWX::SetPrintOption26(BOOL value) {
    Target().SetPrintOption26(value);
}
void CCTWX::SetPrintOption27(BOOL value) {
    Target().SetPrintOption27(value);
}
void CCTWX::SetPrintOption28(BOOL value) {
    Target().SetPrintOption28(value);
}
void CCTWX::SetPrintOption29(BOOL value) {
    Target().SetPrintOption29(value);
}

} // namespace dataview
