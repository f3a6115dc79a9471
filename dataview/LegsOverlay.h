#pragma once
// The angle-beam legs of a flaw-detector reading: where the gauge marked the
// end of each leg of the sound path on its screen (one vertical line and a
// label "L<n>" per leg), put into chart series 23 with the labels spaced into
// the caption line under the chart.
#include <string>
#include <vector>

#include "chart/ChartControl.h"
#include "dataview/GaugeScreen.h"

namespace dataview {

// sin(i degrees) to 4 decimals for i = 0 to 89, as the gauge's table holds it.
float SineTableEntry(int degrees);

struct LegLine {
    unsigned x = 0, y1 = 0, y2 = 0;
};
struct LegLabel {
    int x = 0;
    std::string text;
};
struct Legs {
    bool drawn = false; // false: no geometry (no thickness, an angle outside 1..89, nothing to scale)
    std::vector<LegLine> lines;
    std::vector<LegLabel> labels; // one per line
};
inline constexpr int kMaxLegLines = 3000;

// Where the label of a leg at column c starts, kept inside the screen.
int LegLabelX(int column, int width, const std::string& label);

// Walks the legs of the reading's setup (angle and part thickness from its
// angle-beam setup) across a screen of width columns.
Legs ComputeLegs(const SetupValues& setup, int width, int& unitsCode);

// The labels spaced into the 120 characters of the caption line.
std::string LegCaption(const std::vector<LegLabel>& labels);

// Series 23 from the lines; returns the caption (empty when nothing was drawn).
std::string PlotLegs(chart::ChartControl& chart, const Legs& legs);

} // namespace dataview
