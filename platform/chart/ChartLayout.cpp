/*
 * Works out, without drawing anything, the numbers the chart painter needs: an axis range that can
 * safely be divided by, the values an axis ticks at, the text of each tick, and where the parts of
 * a blank-spaced title go. UsableRange is the base of the rest. AxisTicks computes in the range it
 * returns, and the painter maps values to pixels through the same range, so the grid lines, labels
 * and points all agree.
 */
#include "chart/ChartLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace chart {

namespace {
// Blanks that separate the parts of a spaced title; single blanks stay inside a part.
constexpr std::size_t kFieldGap = 3;
} // namespace

AxisRange UsableRange(const Axis& axis) {
    AxisRange range{std::isfinite(axis.min) ? axis.min : 0.0, std::isfinite(axis.max) ? axis.max : 0.0};
    // A non-finite max, a non-finite span or equal ends all make the end start + 1. For example,
    // min 5 and max 5 become 5..6, and min NaN with max 3 becomes 0..3.
    if (!std::isfinite(axis.max) || !std::isfinite(range.end - range.start) || range.end == range.start)
        range.end = range.start + 1;
    return range;
}

std::vector<double> AxisTicks(const Axis& axis) {
    AxisRange range = UsableRange(axis);
    double low = std::min(range.start, range.end);
    double high = std::max(range.start, range.end);
    // Ticks count from 0 whenever the range contains it. For example, with a range of -2..8, no
    // label span and 5 divisions, the span is 8 and the ticks are 0, 1.6, 3.2, 4.8, 6.4 and 8, so
    // nothing below 0 is labelled.
    double origin = (low <= 0 && 0 <= high) ? 0.0 : range.start;
    double span = axis.labelSpan;
    if (!std::isfinite(span) || span == 0)
        span = range.end - origin;
    // This case is reached when 0 is the range's end: the first fallback gives a span of 0, so the
    // full length of the range is used instead.
    if (span == 0)
        span = range.end - range.start;
    int steps = std::max(axis.divisions, 1);
    // A hostile division count must not make thousands of grid lines.
    steps = std::min(steps, 100);
    // A tolerance of a billionth of the range keeps an end tick that lands just outside the range
    // through rounding.
    double tolerance = (high - low) * 1e-9;
    std::vector<double> ticks;
    for (int i = 0; i <= steps; ++i) {
        double value = origin + span * i / steps;
        if (value >= low - tolerance && value <= high + tolerance)
            ticks.push_back(value);
    }
    return ticks;
}

std::string TickLabel(double value) {
    // 0.0005 is half of the last decimal shown. Anything smaller would print as 0.000, or as
    // -0.000 when negative.
    if (std::fabs(value) < 0.0005)
        value = 0; // no "-0"
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (result.ec != std::errc())
        return "";
    std::string text(buffer, result.ptr);
    // Fixed format with three decimals always writes a point, so the trimming stops at the point
    // at the latest: 2.500 becomes 2.5 and 3.000 becomes 3.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::vector<TitleField> SplitSpacedTitle(const std::string& title) {
    std::size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::size_t last = title.find_last_not_of(' ');
    // A run of three or more blanks at only one end pushes a lone part to the opposite end. For
    // example, "   END" places END at 1.0 with its end on the anchor.
    bool leadingGap = first >= kFieldGap;
    bool trailingGap = title.size() - 1 - last >= kFieldGap;
    const std::string gap(kFieldGap, ' ');
    std::vector<std::string> parts;
    for (std::size_t i = first; i != std::string::npos && i <= last;) {
        // Each part ends at the next run of three blanks or just after the last non-blank. Shorter
        // runs stay inside a part, so "A B   C" gives "A B" and "C".
        std::size_t end = std::min(title.find(gap, i), last + 1);
        parts.push_back(title.substr(i, end - i));
        i = title.find_first_not_of(' ', end);
    }
    std::vector<TitleField> fields;
    if (parts.size() == 1) {
        TitleField field{parts[0], 0.5, Anchor::Middle};
        if (leadingGap && !trailingGap)
            field = {parts[0], 1.0, Anchor::End};
        else if (trailingGap && !leadingGap)
            field = {parts[0], 0.0, Anchor::Start};
        fields.push_back(field);
    } else {
        for (std::size_t k = 0; k < parts.size(); ++k) {
            // Two or more parts are spread evenly along the axis. For example, three parts go to
            // 0, 0.5 and 1, anchored at their start, middle and end.
            double position = double(k) / double(parts.size() - 1);
            Anchor anchor = k == 0 ? Anchor::Start : k + 1 == parts.size() ? Anchor::End : Anchor::Middle;
            fields.push_back({parts[k], position, anchor});
        }
    }
    return fields;
}

} // namespace chart
