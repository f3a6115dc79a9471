/*
 * Passes each overlay request through to the code that does the work. DAC curves and legs are
 * first computed from the reading's setup, with this object's units code passed in to be carried
 * on. They are then drawn by the free functions of the same names. The B-scan view's plotting and
 * closing go to the BScanView member, whose state persists between plots.
 */
#include "dataview/DataViewOverlays.h"

#include "dataview/DacOverlay.h"
#include "dataview/LegsOverlay.h"

namespace dataview {

void DataViewOverlays::PlotDacCurves(chart::ChartControl& chart, const DacTablePoints& dac,
                                     const PlotInput& input, const PlotExtent& extent) {
    // input.setup is dereferenced without a check, so every PlotInput given here must carry a
    // setup.
    const DacResult result = ComputeDac(dac, *input.setup, extent.pointCount, unitsCode_);
    dataview::PlotDacCurves(chart, result.curves, input.setup->dacCurveSelected, extent.yEnd);
}

std::string DataViewOverlays::PlotLegs(chart::ChartControl& chart, const DacTablePoints&,
                                       const PlotInput& input, const PlotExtent& extent) {
    // The DAC table is not used for legs; the returned caption is empty when ComputeLegs found
    // nothing to draw.
    return dataview::PlotLegs(chart, ComputeLegs(*input.setup, extent.pointCount, unitsCode_));
}

std::string DataViewOverlays::PlotBScanView(chart::ChartControl& chart, const PlotInput& input,
                                            PlotViewState& view, const PlotExtent& extent) {
    return bScan_.Plot(chart, input, view, extent);
}

void DataViewOverlays::CloseBScanView(chart::ChartControl& chart) {
    bScan_.Close(chart);
}

} // namespace dataview
