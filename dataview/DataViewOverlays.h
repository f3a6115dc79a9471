#pragma once
// The overlays of the data view's reading plot: DAC curves and angle-beam
// legs over a flaw-detector A-scan, and the B-scan view. One per data view
// window; it keeps the B-scan view's bars between plots and the units of the
// last overlay computation.
#include "dataview/BscanView.h"
#include "dataview/ReadingPlot.h"

namespace dataview {

class DataViewOverlays : public PlotOverlays {
  public:
    void PlotDacCurves(chart::ChartControl& chart, const DacTablePoints& dac, const PlotInput& input,
                       const PlotExtent& extent) override;
    std::string PlotLegs(chart::ChartControl& chart, const DacTablePoints& dac, const PlotInput& input,
                         const PlotExtent& extent) override;
    std::string PlotBScanView(chart::ChartControl& chart, const PlotInput& input, PlotViewState& view,
                              const PlotExtent& extent) override;
    void CloseBScanView(chart::ChartControl& chart) override;

    const BScanView& BScan() const { return bScan_; }

  private:
    int unitsCode_ = 0; // a units text the gauge does not know keeps the last one
    BScanView bScan_;
};

} // namespace dataview
