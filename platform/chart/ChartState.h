#pragma once
// What the chart holds, as plain data: what the recording chart keeps and
// what the painter draws. Values start as the control's own initial look.
#include <array>
#include <string>
#include <vector>

#include "chart/ChartControl.h"

namespace chart {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// Series styles and the fill attribute as the data view sets them.
constexpr int kStyleLine = 0;
constexpr int kStyleMarkers = 2;
constexpr int kFillToZero = 1; // attribute 125: bars from y = 0, one X unit wide

struct Series {
    bool touched = false; // set by any operation since the start
    std::string name;
    std::vector<Point> points;
    bool visible = true;
    COLORREF color = 0x00FF00;
    int lineWidth = 1;
    int style = kStyleLine;
    COLORREF markerColor = 0xFFFFFF;
    int markerStyle = 2;
    int markerSize = 5;
    int property125 = 0;
};

struct Axis {
    bool touched = false;
    double min = 0;
    double max = 100;
    double labelSpan = 100;
    int divisions = 4;
    double crossing = 0;
    bool visible = false;
    COLORREF color = 0xFFFFFF;
    bool grid = false;
    COLORREF gridColor = 0x808080;
    std::string title;
    COLORREF titleColor = 0xFFFFFF;
};

// Axis numbers.
constexpr int kAxisBottom = 0;
constexpr int kAxisLeft = 1;
constexpr int kAxisTop = 2;
constexpr int kAxisRight = 3;

struct Title {
    bool touched = false;
    std::string text;
    COLORREF color = 0xFFFFFF;
};

struct ChartState {
    ChartState();
    std::array<Series, kIndexCount> series;
    std::array<Axis, kIndexCount> axes;
    std::array<Title, kIndexCount> titles;
};

} // namespace chart
