#pragma once
// The chart as data: every operation changes the state it names, nothing is
// drawn. Tests read the state or its text dump; the rendering widget draws
// what this holds at each Refresh. Refused calls (an index outside 0..31, a
// negative count, missing arrays) change nothing.
#include <string>
#include <vector>

#include "chart/ChartControl.h"
#include "chart/ChartState.h"

namespace chart {

class RecordingChart : public ChartControl {
  public:
    const ChartState& State() const { return state_; }
    int RefreshCount() const { return refreshes_; }
    int PrintCount() const { return prints_; }
    int CopyCount() const { return copies_; }

    // Each call as text, e.g. "SetAxisMax(0, 180)", once logging is on (off by
    // default, so a long session does not grow a log).
    void LogCalls(bool on) { logging_ = on; }
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // Text dump of everything set so far: the chart line, then each touched
    // title, axis and series (with all its points), one block per line.
    std::string Dump() const;
    std::string DumpSeries(int series) const; // "" when out of range
    std::string DumpAxis(int axis) const;
    std::string DumpTitle(int title) const;
    std::string DumpProperties() const;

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

  private:
    template <class Item, class Value, class Apply>
    void Change(std::array<Item, kIndexCount>& items, const char* op, int index, const Value& value,
                Apply apply);
    template <class Value> void ChangeChart(const char* op, const Value& value, Value& member);
    void Log(std::string call);

    ChartState state_;
    int refreshes_ = 0;
    int prints_ = 0;
    int copies_ = 0;
    bool logging_ = false;
    std::vector<std::string> calls_;
};

} // namespace chart
