/*
 * Tests the chart's pure layout arithmetic: the tick values of an axis from its min, max,
 * labelSpan and divisions, the text of a tick label, and the split of a space-padded axis title
 * into parts anchored along the axis. Each test is a case table checked in a loop, with the axis
 * range printed on failure.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "chart/ChartLayout.h"

namespace {

using chart::Anchor;
using chart::TitleField;

// Builds an axis with only the four fields that AxisTicks reads set.
chart::Axis MakeAxis(double min, double max, double span, int divisions) {
    chart::Axis a;
    a.min = min;
    a.max = max;
    a.labelSpan = span;
    a.divisions = divisions;
    return a;
}

TEST(ChartLayout, AxisTicksStartAtZeroAndStepOverTheLabelSpan) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        chart::Axis axis;
        std::vector<double> ticks;
    } cases[] = {
        {MakeAxis(0, 180, 180, 4), {0, 45, 90, 135, 180}},
        {MakeAxis(0, 181, 181, 4), {0, 45.25, 90.5, 135.75, 181}},
        {MakeAxis(-5, 100, 100, 4), {0, 25, 50, 75, 100}},    // the A-scan's Y axis
        {MakeAxis(102, -5, 100, 4), {0, 25, 50, 75, 100}},    // the reversed B-scan depth axis
        {MakeAxis(0, 180, 180, 0), {0, 180}},                 // the legs plot: the ends only
        {MakeAxis(0, 100, 0, 4), {0, 25, 50, 75, 100}},       // no span: the range
        {MakeAxis(50, 150, 100, 4), {50, 75, 100, 125, 150}}, // 0 outside: from the start
        {MakeAxis(nan, nan, nan, 2), {0, 0.5, 1}},            // nothing usable: 0 to 1
        {MakeAxis(7, 7, 7, 1), {7}},                          // an empty range gets a span of 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart::AxisTicks(c.axis), c.ticks) << c.axis.min << ".." << c.axis.max;
    // A division count of 1 << 30 still gives only 101 ticks, so the count is bounded whatever the
    // axis asks.
    EXPECT_EQ(chart::AxisTicks(MakeAxis(0, 1e9, 1e9, 1 << 30)).size(), 101u);
}

// Values are rounded to three decimals before the trailing zeros go, so 1/3 shows "0.333", and
// -0.0001 and 2.5e-4 both round to plain "0" with no minus sign.
TEST(ChartLayout, TickLabelsShowAtMostThreeDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(chart::TickLabel(180), "180");
    EXPECT_EQ(chart::TickLabel(45.25), "45.25");
    EXPECT_EQ(chart::TickLabel(1.0 / 3), "0.333");
    EXPECT_EQ(chart::TickLabel(-5), "-5");
    EXPECT_EQ(chart::TickLabel(-0.0001), "0");
    EXPECT_EQ(chart::TickLabel(2.5e-4), "0");
}

// A title splits at runs of three or more spaces, while the two spaces in "DELAY 1  US" keep it
// whole. One part before trailing padding anchors at the start (0), one after leading padding
// anchors at the end (1), one unpadded part sits in the middle (0.5), and three parts take start,
// middle and end. A blank title gives no parts.
TEST(ChartLayout, SpacedTitlesSpreadTheirPartsAlongTheAxis) {
    const std::string gap75(75, ' ');
    struct Case {
        std::string title;
        std::vector<TitleField> fields;
    } cases[] = {
        {"0.000" + gap75 + "10.000", {{"0.000", 0, Anchor::Start}, {"10.000", 1, Anchor::End}}},
        {gap75 + "0.000", {{"0.000", 1, Anchor::End}}},                      // the reset chart's title
        {"1.000IN" + std::string(76, ' '), {{"1.000IN", 0, Anchor::Start}}}, // the B-scan's
        {"DELAY 1  US", {{"DELAY 1  US", 0.5, Anchor::Middle}}},
        {"A   B     C", {{"A", 0, Anchor::Start}, {"B", 0.5, Anchor::Middle}, {"C", 1, Anchor::End}}},
        {std::string(91, ' '), {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart::SplitSpacedTitle(c.title), c.fields) << '"' << c.title << '"';
}

} // namespace
