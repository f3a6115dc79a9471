/*
 * Checks that RecordingChart keeps the chart's state as plain data that tests can read back.
 * SetSeriesData copies the caller's points and replaces a series' points whole. Calls with an
 * index outside 0 to 31, or with arrays it cannot use, change nothing. Dump prints the chart
 * counters and then only the titles, axes and series that were touched. The call log records calls
 * only while LogCalls(true) is in force. Each test builds its own chart, so no state carries from
 * one test to the next.
 */
#include <climits>
#include <gtest/gtest.h>
#include <vector>

#include "chart/RecordingChart.h"

namespace {

using chart::RecordingChart;

// Fills a series with count points where y is twice x; for example, count 3 gives (0,0) (1,2)
// (2,4). The name is always "Bar Data".
void SetLine(RecordingChart& c, int series, int count) {
    std::vector<double> x(static_cast<std::size_t>(count)), y(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        x[std::size_t(i)] = i, y[std::size_t(i)] = 2 * i;
    c.SetSeriesData(series, "Bar Data", x.data(), y.data(), count);
}

TEST(RecordingChart, NewPointsReplaceTheOldOnesAndAreCopiedDuringTheCall) {
    RecordingChart c;
    SetLine(c, 0, 180);
    ASSERT_EQ(c.State().series[0].points.size(), 180u);
    {
        std::vector<double> x{1, 2, 3}, y{4, 5, 6};
        c.SetSeriesData(0, "Scatter Data", x.data(), y.data(), 3);
        // Overwriting the arrays after the call proves the chart copied them, because the check
        // below still sees 4, 5 and 6.
        x.assign(3, -1); // the caller reuses its arrays before the next refresh
        y.assign(3, -1);
    }
    const chart::Series& s = c.State().series[0];
    EXPECT_EQ(s.name, "Scatter Data");
    EXPECT_EQ(s.points, (std::vector<chart::Point>{{1, 4}, {2, 5}, {3, 6}}));
    SetLine(c, 0, 180);
    // A 50-point series after a 180-point one leaves exactly 50 points, so nothing of the longer
    // series survives.
    SetLine(c, 0, 50);
    EXPECT_EQ(c.State().series[0].points.size(), 50u);
    // Null arrays with count 0 are accepted and empty the series, unlike the null arrays with
    // count 2 further down.
    c.SetSeriesData(0, "empty", nullptr, nullptr, 0); // an overlay with no points
    EXPECT_TRUE(c.State().series[0].points.empty());
}

TEST(RecordingChart, IndexesOutsideZeroToThirtyOneAndBadArraysChangeNothing) {
    RecordingChart c;
    SetLine(c, 3, 5);
    const std::string before = c.Dump();
    double x[2] = {1, 2};
    // Both int extremes are included, so the range check must refuse them like any other
    // out-of-range index.
    for (int index : {-1, 32, 1000, INT_MAX, INT_MIN}) {
        SetLine(c, index, 4);
        c.SetSeriesVisible(index, FALSE);
        c.SetSeriesColor(index, 0xFF);
        c.SetAxisMax(index, 5);
        c.SetAxisTitle(index, "x");
        c.SetTitleText(index, "t");
        EXPECT_EQ(c.DumpSeries(index), "");
        EXPECT_EQ(c.DumpAxis(index), "");
        EXPECT_EQ(c.DumpTitle(index), "");
    }
    c.SetSeriesData(3, "bad", x, nullptr, 2);
    c.SetSeriesData(3, "bad", nullptr, x, 2);
    c.SetSeriesData(3, "bad", x, x, -1);
    // An identical dump shows that the refused calls did not touch series 3 or create any other
    // entry.
    EXPECT_EQ(c.Dump(), before);

    // Index 31 is the last one accepted.
    SetLine(c, 31, 2);
    c.SetSeriesVisible(31, FALSE);
    c.SetAxisMin(31, -3);
    EXPECT_FALSE(c.State().series[31].visible);
    EXPECT_EQ(c.State().series[31].points.size(), 2u);
    EXPECT_EQ(c.State().axes[31].min, -3);
}

TEST(RecordingChart, DumpListsTheChartThenEveryTouchedTitleAxisAndSeries) {
    RecordingChart c;
    double x[2] = {0, 0.5}, y[2] = {-5, 100};
    c.SetSeriesData(2, "Scatter Data", x, y, 2);
    c.SetSeriesStyle(2, 2);
    c.SetSeriesMarkerColor(2, 0xFFFFFF);
    c.SetAxisMax(1, -5);
    c.SetAxisMin(1, 102);
    c.SetAxisLabelSpan(1, 100);
    c.SetAxisGrid(1, TRUE);
    c.SetAxisGridColor(1, 0xFFFFFF);
    c.SetAxisTitleColor(1, 0x00FFFF);
    c.SetTitleText(0, "F1 - ID # 12");
    c.SetTitleColor(0, 0x00FFFF);
    c.Refresh();
    c.PrintChart();
    EXPECT_EQ(c.CopyToClipboard(), TRUE);
    // Untouched fields print their defaults, such as color 0x00FF00 and width 1. Min 102 and max
    // -5 are stored as given even though min exceeds max.
    EXPECT_EQ(c.Dump(),
              "chart refreshes=1 prints=1 copies=1\n"
              "title 0 text=\"F1 - ID # 12\" color=0x00FFFF\n"
              "axis 1 min=102 max=-5 span=100 divisions=4 crossing=0 visible=1 color=0xFFFFFF grid=1 "
              "gridColor=0xFFFFFF title=\"\" titleColor=0x00FFFF\n"
              "series 2 name=\"Scatter Data\" visible=1 color=0x00FF00 width=1 style=2 markerColor=0xFFFFFF "
              "markerStyle=2 markerSize=5 p125=0 count=2 points=(0,-5) (0.5,100)\n");
}

TEST(RecordingChart, LogsEachCallInOrderOnlyWhenAsked) {
    RecordingChart c;
    // This call comes before LogCalls(true), so the log stays empty.
    c.SetAxisMax(0, 180);
    EXPECT_TRUE(c.Calls().empty());
    c.LogCalls(true);
    double x[1] = {41}, y[1] = {-5};
    c.SetAxisMax(0, 180.5);
    c.SetAxisLabelSpan(0, 180.5);
    c.SetSeriesData(2, "Scatter Data", x, y, 1);
    c.SetSeriesColor(0, 0x0000FF);
    c.SetSeriesVisible(40, TRUE); // refused, but the caller did make it
    c.SetAxisTitle(0, "a b");
    c.Refresh();
    // SetSeriesData logs only the index, name and count, never the points. Colors are logged as
    // six hex digits and BOOL values as 1.
    EXPECT_EQ(c.Calls(), (std::vector<std::string>{"SetAxisMax(0, 180.5)", "SetAxisLabelSpan(0, 180.5)",
                                                   "SetSeriesData(2, \"Scatter Data\", 1)",
                                                   "SetSeriesColor(0, 0x0000FF)", "SetSeriesVisible(40, 1)",
                                                   "SetAxisTitle(0, \"a b\")", "Refresh()"}));
    c.ClearCalls();
    EXPECT_TRUE(c.Calls().empty());
}

} // namespace
