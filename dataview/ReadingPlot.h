#pragma once
// The reading plot: draws the selected reading of a loaded file into the
// chart, as the gauge showed it (waveform envelope, markers and blanks of the
// measurement mode, the measurement window; for the flaw detector also gates,
// reject level, peak trace and the scaled waveform), then the chart title.
// The DAC curves, the angle-beam legs and the B-scan view are drawn through
// PlotOverlays, whose default draws nothing.
#include <string>

#include "chart/ChartControl.h"
#include "dataview/DataLoggerCsvFile.h"
#include "dataview/PlotShapes.h"
#include "dataview/ReadingList.h"
#include "dataview/SetupNotesPanes.h"

namespace dataview {

// What the plot reads of its window: the selection, its setup values and view.
struct PlotInput {
    const DataLoggerCsvFile* file = nullptr;
    std::string fileName;
    int plotRow = 0;     // the file row whose waveform is drawn
    int selectedRow = 0; // the list row, or the position within a B-scan table
    int bScanBlock = -1; // family files: the B-scan table of the selected reading
    SelectedReading reading;
    SetupValues* setup = nullptr; // the legs plot consumes its X-axis grid mode
};

// The view flags of the radios and the first plot.
struct PlotViewState {
    bool aScanView = false;
    bool bScanView = false;
    bool firstPlot = false;
    std::string plottedBScan;
};

// The overlays of a flaw-detector A-scan and the B-scan view.
class PlotOverlays {
  public:
    virtual ~PlotOverlays() = default;
    // DAC curves from the reading's DAC table (only called with points).
    virtual void PlotDacCurves(chart::ChartControl& chart, const DacTablePoints& dac, const PlotInput& input,
                               const PlotExtent& extent) {
        (void)chart, (void)dac, (void)input, (void)extent;
    }
    // Angle-beam legs; returns the caption line under the chart.
    virtual std::string PlotLegs(chart::ChartControl& chart, const DacTablePoints& dac,
                                 const PlotInput& input, const PlotExtent& extent) {
        (void)chart, (void)dac, (void)input, (void)extent;
        return {};
    }
    // The B-scan view of the segment that holds the reading; returns the
    // thickness text for the title (empty: a title without thickness).
    virtual std::string PlotBScanView(chart::ChartControl& chart, const PlotInput& input, PlotViewState& view,
                                      const PlotExtent& extent) {
        (void)chart, (void)input, (void)view, (void)extent;
        return {};
    }
    // An A-scan plot closes B-scan bars an earlier B-scan plot left shown.
    virtual void CloseBScanView(chart::ChartControl& chart) { (void)chart; }
};

// The caption line under the chart (the legs' labels).
class LegsCaption {
  public:
    virtual ~LegsCaption() = default;
    virtual void Show(const std::string& text) = 0;
    virtual void Hide() = 0;
};

class ReadingPlot {
  public:
    ReadingPlot(chart::ChartControl& chart, PlotOverlays& overlays, LegsCaption& caption)
        : chart_(chart), overlays_(overlays), caption_(caption) {}

    void Plot(const PlotInput& input, PlotViewState& view);
    // Default axes 0..180 by -5..100, overlay series hidden.
    void ResetChart(bool flawDetector);

  private:
    void DefaultAxisSet(int xEnd, int yEnd, int yStart, const std::string& title, bool family);
    std::string PlotAScan(const PlotInput& input, const PlotExtent& extent);
    void PlotFlawOverlays(const PlotInput& input, const PlotExtent& extent, const AScanSettings& settings);
    void PlotGates(const PlotInput& input, const PlotExtent& extent, const AScanSettings& settings);
    void PlotReject(const PlotInput& input, const PlotExtent& extent);
    void PlotWaveform(const PlotInput& input, const PlotExtent& extent);
    void PlotMarkers(const PlotInput& input, const AScanSettings& settings);
    void SendLine(int series, const PlotPoints& points, int width, COLORREF colour);
    void SendMarker(int series, double x, double y, COLORREF colour);
    void Hide(int first, int last);

    chart::ChartControl& chart_;
    PlotOverlays& overlays_;
    LegsCaption& caption_;
};

} // namespace dataview
