#pragma once
// The B-scan view: the remaining wall of every reading of the B-scan segment
// that holds the selection, as bars of percent of the B-scan range in three
// colours by alarm state over a reversed depth axis, with a white mark under
// the selected reading. Segments of more than 179 readings scroll: the view
// then shows the 180 readings that end at the selection. The bars are rebuilt
// and sent only when the segment or the window changes; an ordinary step
// through a segment moves the mark alone.
#include <array>
#include <string>
#include <vector>

#include "chart/ChartControl.h"
#include "dataview/ReadingPlot.h"

namespace dataview {

// The bars of one alarm state: (x, percent) points with drops to 0 where a
// run starts or the wall jumps.
struct BScanBarGroup {
    std::vector<double> x, y;
    int Count() const { return static_cast<int>(x.size()); }
};
inline constexpr int kBScanGroupPoints = 10000;
inline constexpr int kBScanWindow = 179; // the selection's column while scrolling

class BScanView {
  public:
    // Draws the view when the reading belongs to one; returns the thickness
    // text of the title (empty when the view does not apply).
    std::string Plot(chart::ChartControl& chart, const PlotInput& input, PlotViewState& view,
                     const PlotExtent& extent);
    // A plot after a STOP row first hides the bars and the mark.
    void Close(chart::ChartControl& chart);

    // Normal, HIGH/LOW and WARNING, as last built.
    const std::array<BScanBarGroup, 3>& Groups() const { return groups_; }

  private:
    struct RowValue {
        float percent = 0;
        std::string alarm; // trimmed
    };
    struct Rows {
        const std::vector<datafile::CellList>* table = nullptr;
        int thicknessCol = -1, alarmCol = -1;
        int start = 0, end = -1; // file rows, or positions of a family table
    };
    const RowValue& Row(const Rows& rows, int r, const std::string& range);
    void Build(const Rows& rows, int first, const std::string& range, bool rebuild);
    static void SetUpAxes(chart::ChartControl& chart, const PlotInput& input, int xEnd);
    void SendBars(chart::ChartControl& chart) const;
    static void HideBars(chart::ChartControl& chart);

    int selSegmentStart_ = 0;
    int rowsPlotted_ = 0;
    int cachedSegmentStart_ = 0;
    int lastPlottedOffset_ = 0;
    int lastOnReading_ = -1; // file row of the family "ON" reading last drawn
    bool atStop_ = false;
    std::array<BScanBarGroup, 3> groups_;

    // Parsed rows of the segment last drawn, so that scrolling reads each row once.
    std::vector<RowValue> values_;
    const std::vector<datafile::CellList>* valuesTable_ = nullptr;
    int valuesStart_ = 0;
    std::string valuesRange_;
};

} // namespace dataview
