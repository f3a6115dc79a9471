// The B-scan view on classic segments and family B-scan tables: the groups'
// points worked out row by row, the mark, when the bars are rebuilt and sent,
// the scrolling window with its cut at x = 180, and the selections and tables
// that draw nothing.
#include "dataview/BscanView.h"
#include "OverlayTestSupport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace dataview;
using namespace ChartSeries;

namespace {

struct Row {
    double thickness;
    std::string alarm, bScan;
};

// A classic file of these rows (setup 1 with BS RANGE 0.500 in).
std::string ClassicFile(const std::vector<Row>& rows, const std::string& bsRange = "0.500") {
    std::ostringstream f;
    f << "Product:47-306,Version:v1.09A,\n"
         "Filename,Type,# ID,# Setup,# Notes,\nB.CSV,LINEAR,"
      << rows.size() << ",1,0,\n\nID,Thickness,Units,Alarm,Note #,Setup #,Meas Mode,B Scan,A Scan,\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        f << i + 1 << "," << rows[i].thickness << ",IN," << rows[i].alarm << ",0,1,STD," << rows[i].bScan
          << ",OFF,\n";
    f << "\nSetup #,Units,Velocity,BS Range,BS Resolution,\n1,IN,0.233," << bsRange << ",0.5,\n";
    return f.str();
}

// A segment of n rows, START to STOP, all OFF, thickness from the row.
std::vector<Row> Segment(int n, double (*thickness)(int)) {
    std::vector<Row> rows;
    for (int r = 0; r < n; ++r)
        rows.push_back({thickness(r), "OFF", r == 0 ? "START" : r == n - 1 ? "STOP" : "BODY"});
    return rows;
}

// A family file with one "ON" reading per table, each table of these sizes.
std::string FamilyFile(const std::vector<int>& tableRows) {
    std::ostringstream f;
    f << "ZOD: 1,Product: 47-311,Version: V1.03,\n"
         "Filename,Type,# ID,# Setup,# Notes,\nT.CSV,LINEAR,"
      << tableRows.size() << ",1,0,\n\n";
    for (std::size_t k = 0; k < tableRows.size(); ++k) {
        f << "ID,THICKNESS,UNITS,ALARM,NOTE #,SETUP #,B SCAN,A SCAN,\n"
          << k + 1 << ",0.300,IN,OFF,,0,ON,OFF,\n,BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX\n";
        for (int p = 0; p < tableRows[k]; ++p)
            f << "," << p + 1 << "," << 0.100 + 0.001 * (p % 100) + 0.1 * double(k) << ",IN,"
              << (p % 7 == 6 ? "HIGH" : "OFF") << ", \n";
        f << "\n";
    }
    f << "SETUP #,UNITS,VELOCITY,BS RANGE,\n0,IN,0.23300,0.500,\n";
    return f.str();
}

float Percent(double thickness) {
    return static_cast<float>(thickness) * 100.0f / 0.5f;
}

int SentBars(const chart::RecordingChart& chart) {
    return static_cast<int>(
        std::count_if(chart.Calls().begin(), chart.Calls().end(),
                      [](const std::string& c) { return c.rfind("SetSeriesData(19", 0) == 0; }));
}

chart::Point Mark(const PlotDriver& d) {
    const auto& points = d.Series(kRejectMark).points;
    return points.size() == 1 ? points[0] : chart::Point{-1, -1};
}

} // namespace

TEST(BScanView, ClassicSegmentGroupsItsRowsByAlarmAndMarksTheSelection) {
    PlotDriver d(LoadText(ClassicFile({{0.200, "OFF", "START"},
                                       {0.275, "OFF", "BODY"},
                                       {0.250, "LOW", "BODY"},
                                       {0.240, "LOW WARNING", "BODY"},
                                       {0.3125, " HIGH ", "BODY"},
                                       {0.210, "OFF", "STOP"}})));
    d.chart.SetSeriesVisible(kLegsFirst, TRUE);
    d.caption.shown = true;
    d.Select(0);
    // 40 % then 55 %: a new run starts at 0 and the jump of 15 drops to 0.
    // The last row, after a HIGH row, starts a new run at x = 5.
    EXPECT_EQ(d.Series(kBScanNormal).points,
              Points({{0, 0}, {0, 40}, {0, 0}, {1, 0}, {1, 55}, {1, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 42}}));
    EXPECT_EQ(d.Series(kBScanHighLow).points,
              Points({{2, 0}, {2, 50}, {2, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 62.5}}));
    // LOW WARNING is a warning only.
    EXPECT_EQ(d.Series(kBScanWarning).points, Points({{3, 0}, {3, 48}}));
    EXPECT_EQ(d.Series(kBScanNormal).name, "Bar Data");
    EXPECT_EQ(d.Series(kBScanHighLow).color, PlotColor::kRed);
    EXPECT_EQ(d.Series(kBScanWarning).name, "Bar Data3");
    EXPECT_EQ(d.Series(kBScanWarning).color, PlotColor::kYellow);
    EXPECT_EQ(d.Series(kBScanNormal).property125, chart::kFillToZero);
    EXPECT_EQ(Mark(d), (chart::Point{0, 102}));
    EXPECT_EQ(d.Series(kRejectMark).markerColor, PlotColor::kWhite);
    EXPECT_FALSE(d.Series(kWaveform).visible);
    // No legs of an earlier reading stay drawn.
    EXPECT_FALSE(d.Series(kLegsFirst).visible);
    EXPECT_FALSE(d.caption.shown);

    // Depth runs from 0 % at the top to 100 % at the bottom.
    EXPECT_EQ(d.Axis(ChartAxis::kLeft).min, 102);
    EXPECT_EQ(d.Axis(ChartAxis::kLeft).max, -5);
    EXPECT_EQ(d.Axis(ChartAxis::kRight).crossing, 180);
    EXPECT_EQ(d.Axis(ChartAxis::kBottom).crossing, 100);
    EXPECT_EQ(d.Axis(ChartAxis::kBottom).title, "0.500IN" + std::string(76, ' '));
    EXPECT_TRUE(d.Axis(ChartAxis::kTop).visible);
    EXPECT_EQ(d.chart.State().titles[0].text, "F.CSV - ID # 1 THK 0.2 IN ");

    // A step inside the segment moves the mark alone.
    d.chart.LogCalls(true);
    d.Select(3);
    EXPECT_EQ(SentBars(d.chart), 0);
    EXPECT_EQ(Mark(d), (chart::Point{3, 102}));
    d.Select(5);
    EXPECT_EQ(Mark(d), (chart::Point{5, 102}));
    EXPECT_EQ(SentBars(d.chart), 0);
    EXPECT_EQ(d.Series(kBScanNormal).points.size(), 10u);
}

TEST(BScanView, LongSegmentScrollsAWindowEndingAtTheSelectionAndRebuildsOnTheWayBack) {
    // 400 rows rising by 0.5 % a row from 20 %, back to 20 % every 50 rows.
    const auto ramp = [](int r) { return (20 + 0.5 * (r % 50)) * 0.005; };
    PlotDriver d(LoadText(ClassicFile(Segment(400, ramp))));
    d.Select(0);
    d.chart.LogCalls(true);
    d.Select(99);
    EXPECT_EQ(SentBars(d.chart), 0);
    EXPECT_EQ(Mark(d), (chart::Point{99, 102}));

    // Off 200: rows 21 to 399 at x = 0, 1, ..., the mark at 179; the points
    // from the last at x = 180 on are not sent.
    d.Select(200);
    EXPECT_EQ(SentBars(d.chart), 1);
    EXPECT_EQ(Mark(d), (chart::Point{179, 102}));
    const auto& window = d.Series(kBScanNormal).points;
    ASSERT_GT(window.size(), 2u);
    EXPECT_EQ(window[0], (chart::Point{0, 0}));
    EXPECT_NEAR(window[1].y, Percent(ramp(21)), 1e-4);
    EXPECT_EQ(window[1].x, 0);
    EXPECT_LT(window.back().x, 180);
    EXPECT_NEAR(window.back().y, Percent(ramp(21 + 179)), 1e-4);
    const auto& groups = d.overlays.BScan().Groups();
    EXPECT_GT(groups[0].x.back(), 370); // the whole window is built, only sent up to the cut

    // Back to off 10: the bars come again from the segment start.
    d.chart.ClearCalls();
    d.Select(10);
    EXPECT_EQ(SentBars(d.chart), 1);
    EXPECT_EQ(Mark(d), (chart::Point{10, 102}));
    EXPECT_NEAR(d.Series(kBScanNormal).points[1].y, Percent(ramp(0)), 1e-4);
}

TEST(BScanView, FamilyTableDrawsItsPositionsAndScrolls) {
    PlotDriver d(LoadText(FamilyFile({50, 600})));
    d.Select(0);
    // The click selects position 0 of the table; its 50 rows are drawn.
    EXPECT_EQ(d.input.selectedRow, 0);
    EXPECT_EQ(Mark(d), (chart::Point{0, 102}));
    const auto& normal = d.Series(kBScanNormal).points;
    ASSERT_FALSE(normal.empty());
    EXPECT_NEAR(normal[1].y, Percent(0.100), 1e-4);
    EXPECT_EQ(d.Series(kBScanHighLow).points[0], (chart::Point{6, 0}));
    EXPECT_EQ(d.overlays.BScan().Groups()[0].x.back(), 49);
    EXPECT_EQ(d.chart.State().titles[0].text, "F.CSV - ID # 1 THK 0.1 IN ");

    d.chart.LogCalls(true);
    d.Scroll(20);
    EXPECT_EQ(Mark(d), (chart::Point{20, 102}));
    EXPECT_EQ(SentBars(d.chart), 0);
    d.Scroll(49); // the end of the table stands for STOP
    EXPECT_EQ(Mark(d), (chart::Point{49, 102}));

    // The second reading's table is rebuilt although both start at 0.
    d.chart.ClearCalls();
    d.Select(1);
    EXPECT_EQ(SentBars(d.chart), 1);
    EXPECT_NEAR(d.Series(kBScanNormal).points[1].y, Percent(0.200), 1e-4);
    d.Scroll(400);
    EXPECT_EQ(Mark(d), (chart::Point{179, 102}));
    EXPECT_NEAR(d.Series(kBScanNormal).points[1].y, Percent(0.200 + 0.001 * ((400 - 179) % 100)), 1e-4);
    d.Scroll(599);
    EXPECT_EQ(Mark(d), (chart::Point{179, 102}));
    EXPECT_LE(d.Series(kBScanNormal).points.back().x, 179);
}

TEST(BScanView, SelectionsOutsideTheirTablesDrawNothing) {
    const auto hidden = [](const PlotDriver& d) {
        return !d.Series(kBScanNormal).visible && !d.Series(kRejectMark).visible &&
               !d.Series(kBScanHighLow).visible;
    };
    // A segment that never stops holds no selection.
    PlotDriver open(LoadText(ClassicFile({{0.2, "OFF", "START"}, {0.2, "OFF", "BODY"}})));
    open.Select(1);
    EXPECT_TRUE(hidden(open));

    // A family table without rows ends at -1.
    PlotDriver empty(LoadText(FamilyFile({0})));
    ASSERT_EQ(dataview::BScanTableEnd(empty.file, 0), -1);
    empty.Select(0);
    EXPECT_TRUE(hidden(empty));

    // A table number the file does not have, and a position past the table.
    PlotDriver family(LoadText(FamilyFile({5})));
    family.Select(0);
    family.input.bScanBlock = 150;
    family.Plot();
    EXPECT_TRUE(hidden(family));
    family.input.bScanBlock = 0;
    family.Scroll(10000);
    EXPECT_TRUE(hidden(family));

    // Without a B-scan range the bars have no height (and nothing is not a number).
    PlotDriver noRange(LoadText(ClassicFile(Segment(5, [](int) { return 0.25; }), "0")));
    noRange.Select(0);
    for (const chart::Point& p : noRange.Series(kBScanNormal).points)
        EXPECT_EQ(p.y, 0);
    EXPECT_EQ(Mark(noRange), (chart::Point{0, 102}));
}
