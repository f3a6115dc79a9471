#pragma once
// The operations the data view calls on its 2-D chart control, one member per
// dispatch operation of the hosted control (ids in the comments). The program
// only writes to the chart and never reads a value back. Indexes outside
// 0..kMaxIndex are refused without effect.
#include <cstdint>
#include <string>

#include "core/WinTypes.h"

// A Windows colour: 0x00BBGGRR.
using COLORREF = DWORD;

namespace chart {

constexpr int kMaxIndex = 31;
constexpr int kIndexCount = kMaxIndex + 1;

class ChartControl {
  public:
    virtual ~ChartControl() = default;

    // Methods.
    // Replaces the series' points by (x[i], y[i]) for i < count and names it;
    // the points are copied, so the arrays may go away afterwards.
    virtual void SetSeriesData(int series, const std::string& name, const double* x, const double* y,
                               int count) = 0; // 70
    virtual void Refresh() = 0;                // 51
    virtual void PrintChart() = 0;             // 78
    virtual BOOL CopyToClipboard() = 0;        // 80

    // Series properties.
    virtual void SetSeriesVisible(int series, BOOL shown) = 0;          // 152
    virtual void SetSeriesColor(int series, COLORREF colour) = 0;       // 126
    virtual void SetSeriesLineWidth(int series, int width) = 0;         // 127
    virtual void SetSeriesStyle(int series, int style) = 0;             // 124: 0 line, 2 markers
    virtual void SetSeriesMarkerColor(int series, COLORREF colour) = 0; // 134
    virtual void SetSeriesMarkerStyle(int series, int markerStyle) = 0; // 135
    virtual void SetSeriesMarkerSize(int series, int size) = 0;         // 136
    virtual void SetSeriesProperty125(int series, int value) = 0;       // 125: 1 fills down to y = 0
    virtual void SetSeriesProperty128(int series, BOOL value) = 0;      // 128
    virtual void SetSeriesProperty139(int series, int value) = 0;       // 139
    virtual void SetSeriesProperty153(int series, int value) = 0;       // 153

    // Axis properties: 0 bottom X, 1 left Y, 2 top X, 3 right Y.
    virtual void SetAxisMin(int axis, double value) = 0;              // 83
    virtual void SetAxisMax(int axis, double value) = 0;              // 84: below the minimum runs reversed
    virtual void SetAxisLabelSpan(int axis, double value) = 0;        // 94
    virtual void SetAxisDivisions(int axis, int count) = 0;           // 93
    virtual void SetAxisCrossing(int axis, double value) = 0;         // 90: a value of the other axis
    virtual void SetAxisVisible(int axis, BOOL shown) = 0;            // 86
    virtual void SetAxisColor(int axis, COLORREF colour) = 0;         // 91
    virtual void SetAxisGrid(int axis, BOOL on) = 0;                  // 113
    virtual void SetAxisGridColor(int axis, COLORREF colour) = 0;     // 114
    virtual void SetAxisTitle(int axis, const std::string& text) = 0; // 103
    virtual void SetAxisTitleColor(int axis, COLORREF colour) = 0;    // 109
    virtual void SetAxisProperty87(int axis, BOOL value) = 0;         // 87
    virtual void SetAxisProperty98(int axis, int value) = 0;          // 98
    virtual void SetAxisProperty101(int axis, int value) = 0;         // 101
    virtual void SetAxisProperty102(int axis, int value) = 0;         // 102
    virtual void SetAxisProperty111(int axis, int value) = 0;         // 111
    virtual void SetAxisProperty112(int axis, int value) = 0;         // 112
    virtual void SetAxisProperty116(int axis, int value) = 0;         // 116
    virtual void SetAxisProperty117(int axis, int value) = 0;         // 117
    virtual void SetAxisProperty170(int axis, BOOL value) = 0;        // 170

    // Chart titles (index 0 is the one in use).
    virtual void SetTitleText(int title, const std::string& text) = 0; // 118
    virtual void SetTitleColor(int title, COLORREF colour) = 0;        // 120

    // Whole-chart properties.
    virtual void SetProperty1(int value) = 0;      // 1
    virtual void SetProperty9(int value) = 0;      // 9
    virtual void SetProperty25(int value) = 0;     // 25
    virtual void SetProperty50(int value) = 0;     // 50
    virtual void SetPrintOption26(BOOL value) = 0; // 26
    virtual void SetPrintOption27(BOOL value) = 0; // 27
    virtual void SetPrintOption28(BOOL value) = 0; // 28
    virtual void SetPrintOption29(BOOL value) = 0; // 29
};

} // namespace chart
