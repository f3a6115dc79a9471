/*
 * Turns the rows of the B-scan segment or family B-scan table that holds the selected reading into
 * chart bars, one series per alarm group. Plot picks the row range and uses state kept from its
 * last call to decide whether to rebuild the bars from the segment start or from a scrolling
 * window, then sends the bars and a mark. Row parses each row's thickness and alarm once per
 * segment and range. Build groups those values into point lists through AddRow, and SendBars cuts
 * the lists at column 180.
 */
#include "dataview/BscanView.h"

#include <cmath>

#include "chart/ChartState.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/PlotNumbering.h"

namespace dataview {

namespace {

using namespace ChartSeries;
using namespace ChartAxis;
using namespace PlotColor;

// This is one column past kBScanWindow (179); SentCount cuts every group at this column.
constexpr int kCutColumn = 180;

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

bool IsStart(std::string_view cell) {
    return cell == "START" || cell == "START MIN";
}

// A classic file draws a B-scan only for segment keywords, including the zero-segment one; a
// family table reading always draws.
bool DrawsBScan(std::string_view cell, bool familyTable) {
    return datafile::IsSegmentKeyword(cell) || cell == datafile::kSegmentZeroKeyword || familyTable;
}

// Which groups a row's alarm puts it in; a full rebuild also counts "ON" as normal.
std::array<bool, 3> GroupsOf(std::string_view alarm, bool rebuild) {
    // A row can fall into several groups or into none. "HIGH" and "LOW" must match exactly, while
    // "OFF", "WARNING" and, on a rebuild, "ON" count wherever they appear in the trimmed alarm.
    const bool normal = Contains(alarm, "OFF") || alarm == " " || alarm.empty() || alarm == "-" ||
                        (rebuild && Contains(alarm, "ON"));
    return {normal, alarm == "HIGH" || alarm == "LOW", Contains(alarm, "WARNING")};
}

// Each group holds at most kBScanGroupPoints points; any later points are dropped without notice.
void AddPoint(BScanBarGroup& g, double x, double y) {
    if (g.Count() >= kBScanGroupPoints)
        return;
    g.x.push_back(x);
    g.y.push_back(y);
}

// A new run (the alarm differs from the previous row's) first drops the group to 0 at its last
// column and rises from 0 at k, so separate runs of one group do not join. A jump of more than 10
// points inside a run does the same: with last y 50 and percent 65, trunc(15) > 10 adds (previous
// x, 0), (k, 0), then (k, 65).
void AddRow(BScanBarGroup& g, int k, float percent, bool newRun) {
    if (newRun) {
        if (g.Count() > 0)
            AddPoint(g, g.x.back(), 0);
        AddPoint(g, k, 0);
    }
    const double last = g.Count() > 0 ? g.y.back() : 0.0;
    const double jump = std::trunc(percent - last);
    if ((jump > 10 || jump < -10) && g.Count() > 1) {
        AddPoint(g, g.x.back(), 0);
        AddPoint(g, k, 0);
    }
    AddPoint(g, k, percent);
}

// Points up to the last one at the cut column, which the chart's X axis ends at.
int SentCount(const BScanBarGroup& g) {
    // Searching from the end finds the last point at column 180. Returning its index sends only
    // the points before it, so that point and any after it stay off the chart. With no such point,
    // every point is sent.
    for (int i = g.Count() - 1; i >= 0; --i)
        if (g.x[i] == kCutColumn)
            return i;
    return g.Count();
}

} // namespace

// Reparses every row of the range when the table, its start, the range text or the row count has
// changed; otherwise it returns the cached value. Percent is thickness × 100 / range, so thickness
// 7.5 with range "10" gives 75. r must lie between rows.start and rows.end.
const BScanView::RowValue& BScanView::Row(const Rows& rows, int r, const std::string& range) {
    if (valuesTable_ != rows.table || valuesStart_ != rows.start || valuesRange_ != range ||
        static_cast<int>(values_.size()) != rows.end - rows.start + 1) {
        valuesTable_ = rows.table;
        valuesStart_ = rows.start;
        valuesRange_ = range;
        values_.assign(static_cast<std::size_t>(rows.end - rows.start + 1), {});
        const float scale = static_cast<float>(crt::Atof(range));
        for (int i = rows.start; i <= rows.end; ++i) {
            const datafile::CellList& cells = (*rows.table)[static_cast<std::size_t>(i)];
            RowValue& v = values_[static_cast<std::size_t>(i - rows.start)];
            v.alarm = std::string(ascii::Trim(cells.At(rows.alarmCol)));
            // Without a B-scan range the bars have no height.
            const float percent = static_cast<float>(crt::Atof(cells.At(rows.thicknessCol))) * 100.0f / scale;
            // A zero or unparsable range makes the quotient infinite or NaN, and either is stored
            // as 0.
            v.percent = std::isfinite(percent) ? percent : 0.0f;
        }
    }
    return values_[static_cast<std::size_t>(r - rows.start)];
}

// k is the chart column, 0 at row first. Because previous starts empty, the first row opens a run
// only when its alarm is not empty.
void BScanView::Build(const Rows& rows, int first, const std::string& range, bool rebuild) {
    for (BScanBarGroup& g : groups_) {
        g.x.clear();
        g.y.clear();
    }
    std::string previous;
    for (int r = first, k = 0; r <= rows.end; ++r, ++k) {
        const RowValue& v = Row(rows, r, range);
        const std::array<bool, 3> in = GroupsOf(v.alarm, rebuild);
        for (int g = 0; g < 3; ++g)
            if (in[g])
                AddRow(groups_[g], k, v.percent, v.alarm != previous);
        previous = v.alarm;
    }
}

std::string BScanView::Plot(chart::ChartControl& chart, const PlotInput& in, PlotViewState& view,
                            const PlotExtent& extent) {
    const DataLoggerCsvFile& file = *in.file;
    const bool family = file.familyGauge;
    const bool tableReading = ShowsFamilyBScan(file, in.reading, in.bScanBlock);
    // Bars left over from a STOP row are hidden before anything else is decided.
    Close(chart);
    const std::string& cell = in.reading.bScan;
    // The empty return tells the caller the view does not apply.
    if (!DrawsBScan(cell, tableReading) || view.aScanView)
        return {};
    view.plottedBScan = cell;
    if (view.bScanView)
        SetUpAxes(chart, in, extent.xEnd);

    // A family table's positions run from 0; a classic segment's rows from its START.
    Rows rows;
    const int segment = family ? -1 : file.SegmentHolding(in.selectedRow);
    if (family) {
        // A block out of range leaves the table null and end at -1, so the check below hides the
        // bars.
        if (in.bScanBlock >= 0 && in.bScanBlock < static_cast<int>(file.bScanTables.size())) {
            rows.table = &file.bScanTables[static_cast<std::size_t>(in.bScanBlock)].positions;
            rows.end = static_cast<int>(rows.table->size()) - 1;
        }
        rows.thicknessCol = file.bScanThicknessCol;
        rows.alarmCol = file.bScanAlarmCol;
        selSegmentStart_ = 0;
    } else if (segment >= 0) {
        const BScanSegment& s = file.segments[static_cast<std::size_t>(segment)];
        rows.table = &file.readingRows;
        rows.end = std::min(s.end, static_cast<int>(rows.table->size()) - 1);
        rows.thicknessCol = file.thicknessCol;
        rows.alarmCol = file.alarmCol;
        selSegmentStart_ = s.start;
    }
    rows.start = selSegmentStart_;
    // A selection in no segment, or a table that is not there, draws no bars.
    if (!rows.table || rows.end < rows.start || in.selectedRow > rows.end) {
        HideBars(chart);
        return in.reading.thickness;
    }

    const std::string& range = in.setup->bScanRange;
    const int off = in.selectedRow - selSegmentStart_;
    // Stepping back from a scrolled window (offset 179 or more) into the first 179 readings needs
    // a full rebuild.
    const bool back = lastPlottedOffset_ >= kBScanWindow && off < kBScanWindow;
    const bool newOnReading = tableReading && in.plotRow != lastOnReading_;
    // A full rebuild happens at a START row, on a new segment, on that step back, or on a
    // different family reading; rowsPlotted_ then counts every row of the range.
    const bool rebuilt = IsStart(cell) || selSegmentStart_ != cachedSegmentStart_ || back || newOnReading;
    if (rebuilt) {
        atStop_ = false;
        HideBars(chart);
        Build(rows, rows.start, range, true);
        rowsPlotted_ = rows.end - rows.start + 1;
    }
    // A family table ends at its last position.
    const std::string shown = family && in.selectedRow == rows.end ? "STOP" : cell;
    // atStop_ makes the next Plot's Close hide the bars first.
    if (shown == "STOP" || shown == "STOP MIN")
        atStop_ = true;

    // Past the window, the bars are rebuilt from 179 rows before the selection, so the selection
    // sits at column 179. For example, at offset 250 the bars start at offset 71, and rows after
    // the selection fall at column 180 or beyond, where SentCount cuts them off.
    const bool scrolling = off >= kBScanWindow;
    int markColumn = off;
    if (scrolling) {
        Build(rows, in.selectedRow - kBScanWindow, range, false);
        markColumn = kBScanWindow;
    }
    // The mark sits at y 102, the minimum of the left axis; a START row puts it at column 0.
    if (off < rowsPlotted_)
        SendMarkPoint(chart, kRejectMark, IsStart(shown) ? 0 : markColumn, 102, kWhite);
    const bool changed =
        (rebuilt && (IsStart(cell) || tableReading)) || scrolling || selSegmentStart_ != cachedSegmentStart_;
    // Bars are resent only when their points have changed or after a step back; an ordinary step
    // moves the mark alone.
    if ((changed && off < rowsPlotted_) || back)
        SendBars(chart);

    // These values let the next call detect a new segment, a step back or a new family reading.
    cachedSegmentStart_ = selSegmentStart_;
    lastPlottedOffset_ = off;
    if (tableReading)
        lastOnReading_ = in.plotRow;
    return in.reading.thickness;
}

// Does nothing unless the last plot reached a STOP row.
void BScanView::Close(chart::ChartControl& chart) {
    if (!atStop_)
        return;
    HideBars(chart);
    atStop_ = false;
}

void BScanView::SendBars(chart::ChartControl& chart) const {
    struct Bars {
        int series;
        const char* name;
        COLORREF colour;
    };
    constexpr std::array<Bars, 3> kBars = {Bars{kBScanNormal, "Bar Data", kGreen},
                                           {kBScanHighLow, "Bar Data2", kRed},
                                           {kBScanWarning, "Bar Data3", kYellow}};
    for (int g = 0; g < 3; ++g) {
        const int n = kBars[g].series;
        chart.SetSeriesProperty125(n, 1);
        chart.SetSeriesData(n, kBars[g].name, groups_[g].x.data(), groups_[g].y.data(),
                            SentCount(groups_[g]));
        chart.SetSeriesVisible(n, TRUE);
        chart.SetSeriesColor(n, kBars[g].colour);
        chart.SetSeriesStyle(n, chart::kStyleLine);
        chart.SetSeriesColor(n, kBars[g].colour);
    }
}

void BScanView::HideBars(chart::ChartControl& chart) {
    for (int n : kBScanViewSeries)
        chart.SetSeriesVisible(n, FALSE);
}

// Hides the series from kWaveform through kWindowBracket and shows the B-scan series. The top and
// bottom axes span to xEnd. The left and right axes span -5 to 100 with a minimum of 102, and the
// right axis crosses at xEnd.
void BScanView::SetUpAxes(chart::ChartControl& chart, const PlotInput& in, int xEnd) {
    for (int n = kWaveform; n <= kWindowBracket; ++n)
        chart.SetSeriesVisible(n, FALSE);
    for (int n : kBScanViewSeries)
        chart.SetSeriesVisible(n, TRUE);
    for (int n : {kBScanNormal, kBScanHighLow, kBScanWarning})
        chart.SetSeriesProperty125(n, 1);
    chart.SetAxisTitle(kBottom, std::string(91, ' '));
    chart.SetAxisColor(kBottom, kBlack);
    for (int a : {kBottom, kLeft, kTop})
        chart.SetAxisVisible(a, TRUE);
    chart.SetAxisGrid(kTop, TRUE);
    chart.SetAxisGridColor(kTop, kWhite);
    SetAxisSpan(chart, kTop, xEnd, xEnd);
    SetWhiteAxisGrid(chart, kTop);
    chart.SetAxisCrossing(kTop, 0);

    SetAxisSpan(chart, kBottom, xEnd, xEnd);
    chart.SetAxisCrossing(kBottom, 100);
    SetWhiteAxisGrid(chart, kBottom);
    chart.SetAxisTitle(kBottom,
                       BScanRangeTitle(in.setup->bScanRange, in.setup->units) + std::string(76, ' '));
    chart.SetAxisTitleColor(kBottom, kYellow);

    // Depth runs down from 0 % at the top.
    for (int a : {kLeft, kRight}) {
        if (a == kRight)
            chart.SetAxisVisible(kRight, TRUE);
        SetAxisSpan(chart, a, -5, 100);
        chart.SetAxisMin(a, 102);
        chart.SetAxisCrossing(a, a == kLeft ? 0 : xEnd);
        SetWhiteAxisGrid(chart, a);
    }
}

} // namespace dataview
