#pragma once
// The plain calculations behind the chart's drawing: which values an axis
// labels, how a label reads, and how a title spaced out with blanks lays out
// along its axis. No Qt here, so they are tested on their own.
#include <string>
#include <vector>

#include "chart/ChartState.h"

namespace chart {

// The axis range with a usable span: non-finite ends become 0 and start + 1,
// equal ends get a span of 1. start may be above end (a reversed axis).
struct AxisRange {
    double start = 0;
    double end = 1;
};
AxisRange UsableRange(const Axis& axis);

// The label and grid values of an axis: from 0 when the range holds it, else
// from the range start, in `divisions` equal steps over the label span (the
// two ends only for 0 divisions); only values inside the range are kept.
std::vector<double> AxisTicks(const Axis& axis);

// A tick value as text: at most three decimals, no trailing zeros, in the C
// locale whatever the user's.
std::string TickLabel(double value);

// Titles such as "DELAY" + 75 blanks + "END" use runs of blanks to place
// their parts along the axis. Each part gets an anchor from 0 (axis start)
// to 1 (axis end) and the side of the text that sits on the anchor.
enum class Anchor { Start, Middle, End };
struct TitleField {
    std::string text;
    double position = 0.5;
    Anchor anchor = Anchor::Middle;
    bool operator==(const TitleField&) const = default;
};
std::vector<TitleField> SplitSpacedTitle(const std::string& title);

} // namespace chart
