#pragma once
// The data view's fixed use of its chart: which series shows what, the four
// axes, and the colours of the gauge's display (Windows colours, 0x00BBGGRR).
#include "chart/ChartControl.h"
#include "chart/ChartState.h"

namespace dataview {

namespace ChartSeries {
constexpr int kWaveform = 0;        // "Bar Data": MIN/MAX pairs
constexpr int kMarker = 2;          // STD and C1 mode marker
constexpr int kMarkerBracket = 3;   // E TO E, C2 and C3 modes
constexpr int kMainBangBlank = 4;   //
constexpr int kInterfaceBlank = 5;  // gate 1 in flaw-detector files
constexpr int kC3Blank = 6;         // gate 2 in flaw-detector files
constexpr int kWindowBracket = 7;   //
constexpr int kBScanCompanion = 9;  // shown and hidden with the B-scan bars
constexpr int kRejectMark = 10;     // also the B-scan position mark
constexpr int kRejectMarkRf = 11;   //
constexpr int kDacFirst = 12;       // DAC curves: 12, 14 to 18
constexpr int kPeak = 13;           // "Peak Data"
constexpr int kBScanNormal = 19;    // B-scan bars
constexpr int kBScanHighLow = 20;   //
constexpr int kBScanWarning = 21;   //
constexpr int kScaledWaveform = 22; // flaw detector
constexpr int kLegsFirst = 23;      // angle-beam legs, 23 to 31
constexpr int kLegsLast = 31;
// What the B-scan view shows and hides together.
constexpr int kBScanViewSeries[] = {kBScanCompanion, kRejectMark,   kRejectMarkRf,
                                    kBScanNormal,    kBScanHighLow, kBScanWarning};
} // namespace ChartSeries

namespace ChartAxis {
constexpr int kBottom = 0;
constexpr int kLeft = 1;
constexpr int kTop = 2;
constexpr int kRight = 3;
} // namespace ChartAxis

namespace PlotColor {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kDarkGreen = 0x00CC00;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kOrange = 0x00A5FF;
constexpr COLORREF kCyan = 0xFFFF00;
constexpr COLORREF kBlue = 0xFF0000;
} // namespace PlotColor

// White grid and axis line, as every axis of the data view has them.
inline void SetWhiteAxisGrid(chart::ChartControl& chart, int axis) {
    chart.SetAxisGrid(axis, TRUE);
    chart.SetAxisGridColor(axis, PlotColor::kWhite);
    chart.SetAxisColor(axis, PlotColor::kWhite);
}

// One point of the series drawn as a marker.
inline void SendMarkPoint(chart::ChartControl& chart, int series, double x, double y, COLORREF colour) {
    chart.SetSeriesData(series, "Scatter Data", &x, &y, 1);
    chart.SetSeriesVisible(series, TRUE);
    chart.SetSeriesStyle(series, chart::kStyleMarkers);
    chart.SetSeriesMarkerColor(series, colour);
    chart.SetSeriesMarkerStyle(series, 2);
    chart.SetSeriesMarkerSize(series, 5);
}

// An axis up to end, labelled over labelSpan in four divisions.
inline void SetAxisSpan(chart::ChartControl& chart, int axis, double end, double labelSpan) {
    chart.SetAxisMax(axis, end);
    chart.SetAxisLabelSpan(axis, labelSpan);
    chart.SetAxisDivisions(axis, 4);
}

} // namespace dataview
