/*
 * Draws one reading into the chart. Plot clears the previous reading's series, picks the A-scan
 * path or the overlays' B-scan path, then titles the chart with the thickness that path returns.
 * The A-scan path sets the axes first, then the flaw-detector overlays (DAC, legs, gates, reject),
 * the waveform and the mode's markers. PlotViewState and the setup's X-axis grid mode change as
 * the plot goes, so the caller must pass the same objects from plot to plot.
 */
#include "dataview/ReadingPlot.h"

#include "chart/ChartState.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/TextEncoding.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/PlotNumbering.h"

namespace dataview {

namespace {

using namespace ChartSeries;
using namespace ChartAxis;
using namespace PlotColor;

// A reading opens in the B-scan view in three cases: its B SCAN cell holds a segment keyword or
// the zero keyword, both its scans read OFF, or it is a family reading shown with its table.
bool OpensBScanView(const PlotInput& in) {
    const SelectedReading& r = in.reading;
    if (datafile::IsSegmentKeyword(r.bScan) || r.bScan == datafile::kSegmentZeroKeyword)
        return true;
    if (r.bScan == "OFF" && r.aScan == "OFF")
        return true;
    return ShowsFamilyBScan(*in.file, r, in.bScanBlock);
}

// "-" is what the list shows for an empty cell.
bool DrawsAScanView(const PlotInput& in, const PlotViewState& view) {
    // The A-scan radio wins. Otherwise only a reading without a B-scan (empty, "-" or OFF) that is
    // not a family B-scan draws as an A-scan; view.bScanView is not read here.
    const SelectedReading& r = in.reading;
    if (view.aScanView)
        return true;
    return (r.bScan.empty() || r.bScan == "-" || r.bScan == "OFF") &&
           !ShowsFamilyBScan(*in.file, r, in.bScanBlock);
}

} // namespace

void ReadingPlot::Hide(int first, int last) {
    for (int n = first; n <= last; ++n)
        chart_.SetSeriesVisible(n, FALSE);
}

void ReadingPlot::Plot(const PlotInput& in, PlotViewState& view) {
    const DataLoggerCsvFile& file = *in.file;
    // Clears every per-reading series before drawing, so no shape of the previous reading survives
    // a plot that does not redraw it.
    Hide(kWaveform, kWindowBracket);
    Hide(kScaledWaveform, kScaledWaveform);
    // firstPlot is cleared only when the reading opens a B-scan view, so later plots keep testing
    // until one does.
    if (view.firstPlot && OpensBScanView(in)) {
        view.bScanView = true;
        view.firstPlot = false;
    }
    // The sample count is the size of the reading's MAX data row. With no samples the chart falls
    // back to the default axes.
    const PlotExtent extent = ExtentOf(static_cast<int>(EntryAt(file.maxData, in.plotRow).size()));
    if (extent.pointCount == 0)
        ResetChart(file.flawDetector);

    std::string thickness;
    if (DrawsAScanView(in, view)) {
        thickness = PlotAScan(in, extent);
    } else {
        // No legs of an earlier reading stay over the bars.
        Hide(kLegsFirst, kLegsLast);
        caption_.Hide();
        thickness = overlays_.PlotBScanView(chart_, in, view, extent);
    }

    const std::string title =
        // The reading's own unit: a velocity reading's is not its setup's.
        PlotTitle(in.fileName, in.reading.id, thickness, in.reading.units, in.reading.bScan,
                  SegmentDistanceText(file, in.selectedRow, in.setup->bScanResolution));
    // File text reaches the chart as the lists show it.
    chart_.SetTitleText(0, platform::ToUtf8(title));
    chart_.SetTitleColor(0, kYellow);
    chart_.Refresh();
}

// Hides the B-scan bars and the reject marks. For the flaw detector it also hides the gate, DAC,
// peak and legs series and the caption. It then resets the axes to 0..180 by -5..100, titled from
// an empty start and range.
void ReadingPlot::ResetChart(bool flawDetector) {
    for (int n : {kBScanCompanion, kRejectMark, kRejectMarkRf, kBScanNormal, kBScanHighLow, kBScanWarning})
        chart_.SetSeriesVisible(n, FALSE);
    if (flawDetector) {
        for (int n : {kInterfaceBlank, kC3Blank, kDacFirst, kPeak, 14, 15, 16})
            chart_.SetSeriesVisible(n, FALSE);
        Hide(kLegsFirst, kLegsLast);
        caption_.Hide();
    }
    DefaultAxisSet(kDefaultXEnd, kDefaultYEnd, -5, XAxisTitle("", ""), false);
}

// Bottom and top span 0..xEnd, left and right 0..yEnd. The top axis crosses at yEnd and the right
// at xEnd, framing the plot. Family files lower the Y minimum to -10 whatever yStart says.
void ReadingPlot::DefaultAxisSet(int xEnd, int yEnd, int yStart, const std::string& title, bool family) {
    chart_.SetAxisVisible(kBottom, TRUE);
    chart_.SetAxisVisible(kLeft, TRUE);
    chart_.SetAxisVisible(kTop, FALSE);
    const auto common = [&](int axis) { SetWhiteAxisGrid(chart_, axis); };
    const auto range = [&](int axis, double end) { SetAxisSpan(chart_, axis, end, end); };
    const auto yAxis = [&](int axis, double crossing) {
        range(axis, yEnd);
        chart_.SetAxisCrossing(axis, crossing);
        chart_.SetAxisMin(axis, yStart);
        // The family gauges draw their marker brackets below -5.
        if (family)
            chart_.SetAxisMin(axis, -10);
        common(axis);
    };

    range(kBottom, xEnd);
    chart_.SetAxisCrossing(kBottom, 0);
    chart_.SetAxisCrossing(kBottom, 0);
    common(kBottom);
    chart_.SetAxisTitle(kBottom, title);
    chart_.SetAxisTitleColor(kBottom, kYellow);

    yAxis(kLeft, 0);

    chart_.SetAxisVisible(kTop, TRUE);
    range(kTop, xEnd);
    chart_.SetAxisCrossing(kTop, 0);
    chart_.SetAxisCrossing(kTop, yEnd);
    common(kTop);

    chart_.SetAxisVisible(kRight, TRUE);
    yAxis(kRight, xEnd);
}

// Settings are read only when the reading has samples. For the flaw detector the setup's delay and
// range come first, and any matching key in the reading's settings line replaces them. Without
// samples the axis title is built from empty text.
std::string ReadingPlot::PlotAScan(const PlotInput& in, const PlotExtent& extent) {
    const DataLoggerCsvFile& file = *in.file;
    AScanSettings settings;
    if (extent.pointCount > 0) {
        if (file.flawDetector) {
            settings.delay = in.setup->delay;
            settings.range = in.setup->range;
            ResetChart(true);
        }
        ReadAScanSettings(EntryAt(file.aScanSettings, in.plotRow), settings);
    }
    for (int n : {kBScanCompanion, kRejectMark, kRejectMarkRf, kBScanNormal, kBScanHighLow, kBScanWarning})
        chart_.SetSeriesVisible(n, FALSE);
    DefaultAxisSet(extent.xEnd, extent.yEnd, -5, platform::ToUtf8(XAxisTitle(settings.delay, settings.range)),
                   file.familyGauge);
    if (file.flawDetector)
        PlotFlawOverlays(in, extent, settings);
    PlotWaveform(in, extent);
    // Set after PlotWaveform, which colours the series green, so the alarm colour is the one that
    // stays.
    chart_.SetSeriesColor(kWaveform, AlarmColour(in.reading.alarm));
    chart_.SetSeriesColor(kMainBangBlank, kBlack);
    PlotMarkers(in, settings);
    overlays_.CloseBScanView(chart_);
    return in.reading.thickness;
}

void ReadingPlot::PlotFlawOverlays(const PlotInput& in, const PlotExtent& extent,
                                   const AScanSettings& settings) {
    // DAC curves are drawn only for a table with points; the legs below read the same table.
    const DacTablePoints dac = ReadDacTable(EntryAt(in.file->dacRows, in.plotRow));
    if (dac.Count() > 0)
        overlays_.PlotDacCurves(chart_, dac, in, extent);
    Hide(kLegsFirst, kLegsLast);
    // The legs need grid mode LEGS and samples. The non-const setup pointer lets this const
    // PlotInput clear the mode afterwards.
    if (in.setup->xAxisGridMode == "LEGS") {
        if (extent.pointCount > 0)
            caption_.Show(overlays_.PlotLegs(chart_, dac, in, extent));
        else
            Hide(kLegsFirst, kLegsLast);
        // The legs are drawn again only after the next setup is shown.
        in.setup->xAxisGridMode.clear();
    } else {
        caption_.Hide();
    }
    // Gates need the reading to name a setup ("-" is the list's empty cell). The reject mark needs
    // a reject value in the setup.
    if (!in.reading.setupCell.empty() && in.reading.setupCell != "-")
        PlotGates(in, extent, settings);
    if (!in.setup->reject.empty())
        PlotReject(in, extent);
}

void ReadingPlot::PlotGates(const PlotInput& in, const PlotExtent& extent, const AScanSettings& settings) {
    const SetupValues& s = *in.setup;
    const double delay = crt::Atof(settings.delay);
    // The range is widened by a tenth before the gates are mapped: a range of 5.000 maps as 5.5.
    const double range = crt::Atof(settings.range) * 1.1;
    // A setup without a gate's values has no such gate to show.
    const auto given = [](const std::string& start, const std::string& width, const std::string& level) {
        return !start.empty() && !width.empty() && !level.empty();
    };
    GateSetting gate1{crt::Atof(s.gate1Start), crt::Atof(s.gate1Width), crt::Atof(s.gate1Level),
                      s.gate1Alarm};
    // With RF the screen's zero line sits 30 % up.
    if (s.rectificationRf)
        gate1.level += 30;
    // Gate 1 goes on the interface-blank series in cyan and gate 2 on the C3-blank series in
    // orange. A range of 0 or less yields no mark.
    if (given(s.gate1Start, s.gate1Width, s.gate1Level))
        if (auto mark = GateMarkPoints(gate1, delay, range, extent.xEnd, extent.yEnd))
            SendLine(kInterfaceBlank, *mark, 1, kCyan);
    // Gate 2 needs its enable value to read ON in any case, plus all three of its values; it is
    // built with no alarm text.
    if (!ascii::EqualsNoCase(s.enableGate2, "ON") || !given(s.gate2Start, s.gate2Width, s.gate2Level))
        return;
    const GateSetting gate2{crt::Atof(s.gate2Start), crt::Atof(s.gate2Width), crt::Atof(s.gate2Level), ""};
    if (auto mark = GateMarkPoints(gate2, delay, range, extent.xEnd, extent.yEnd))
        SendLine(kC3Blank, *mark, 1, kOrange);
}

void ReadingPlot::PlotReject(const PlotInput& in, const PlotExtent& extent) {
    // One level without RF and two with it. Each becomes a red marker at x 0, on kRejectMark and
    // then the series after it.
    const std::vector<int> levels =
        RejectMarkLevels(in.setup->reject, extent.yEnd, in.setup->rectificationRf);
    for (std::size_t i = 0; i < levels.size(); ++i)
        SendMarker(kRejectMark + int(i), 0, levels[i], kRed);
}

void ReadingPlot::PlotWaveform(const PlotInput& in, const PlotExtent& extent) {
    const DataLoggerCsvFile& file = *in.file;
    const datafile::CellList& min = EntryAt(file.minData, in.plotRow);
    const datafile::CellList& max = EntryAt(file.maxData, in.plotRow);
    // The filled envelope is used only above 180 samples with a FILLED waveform setting. Shorter
    // waveforms are drawn as MIN/MAX pairs.
    const bool filled = extent.pointCount > kDefaultXEnd && in.setup->waveform == "FILLED";
    const auto sendBars = [&](int series, const char* name, const PlotPoints& p, COLORREF colour) {
        chart_.SetSeriesData(series, name, p.x.data(), p.y.data(), p.Count());
        chart_.SetSeriesVisible(series, TRUE);
        chart_.SetSeriesStyle(series, chart::kStyleLine);
        chart_.SetSeriesLineWidth(series, 1);
        chart_.SetSeriesColor(series, colour);
        chart_.SetSeriesProperty125(series, 0);
    };
    sendBars(kWaveform, "Bar Data", WaveformPoints(min, max, filled), kGreen);
    // Only flaw-detector readings with peak data get the peak trace and the scaled waveform; all
    // others keep the unscaled green series.
    if (!file.flawDetector)
        return;
    const datafile::CellList& peak = EntryAt(file.peakMaxData, in.plotRow);
    if (peak.empty())
        return;
    sendBars(kPeak, "Peak Data", PeakPoints(peak, extent.xEnd), kBlue);
    sendBars(kScaledWaveform, "Bar Data", ScaledWaveformPoints(min, max), kGreen);
    // The unscaled 12-bit samples would cover the whole screen beside their scaled copy.
    chart_.SetSeriesVisible(kWaveform, FALSE);
}

void ReadingPlot::PlotMarkers(const PlotInput& in, const AScanSettings& a) {
    // Marker positions come from the reading's settings line and the mode from its setup. A mode
    // other than those below draws only the window bracket.
    const std::string& mode = in.setup->measMode;
    const bool family = in.file->familyGauge;
    const int m1 = crt::Atoi(a.marker1), m2 = crt::Atoi(a.marker2), m3 = crt::Atoi(a.marker3);
    const int mb = crt::Atoi(a.mbBlank), ifb = crt::Atoi(a.ifBlank), c3b = crt::Atoi(a.c3Blank);
    const int ew = crt::Atoi(a.window);
    // The main bang blank runs along the -5 line from x 1 to mb, and only for mb above 0.
    const auto mainBangBlank = [&] {
        if (mb <= 0)
            return;
        PlotPoints p;
        p.Add(1, -5);
        p.Add(mb, -5);
        SendLine(kMainBangBlank, p, 3, kOrange);
    };
    if (mode == "STD" || mode == "C1") {
        SendMarker(kMarker, m1 + 1.0, -5, kWhite);
        mainBangBlank();
    } else if (mode == "E TO E" || mode == "C2" || mode == "C3") {
        // C3 brackets m2..m3 and the other two modes m1..m2. The bracket drops from -2 to -5, or
        // to -10 on family gauges, which DefaultAxisSet leaves room for.
        const bool c3 = mode == "C3";
        const double first = c3 ? m2 : m1, second = c3 ? m3 : m2, low = family ? -10 : -5;
        PlotPoints bracket;
        bracket.Add(first, -2);
        bracket.Add(first, low);
        bracket.Add(second, low);
        bracket.Add(second, -2);
        chart_.SetSeriesData(kMarkerBracket, "Scatter Data", bracket.x.data(), bracket.y.data(),
                             bracket.Count());
        chart_.SetSeriesVisible(kMarkerBracket, TRUE);
        chart_.SetSeriesStyle(kMarkerBracket, chart::kStyleLine);
        chart_.SetSeriesStyle(kMarkerBracket, chart::kStyleLine);
        if (family) {
            chart_.SetSeriesLineWidth(kMarkerBracket, 3);
            chart_.SetSeriesMarkerColor(kMarkerBracket, kDarkGreen);
            chart_.SetSeriesColor(kMarkerBracket, kDarkGreen);
        } else {
            chart_.SetSeriesMarkerColor(kMarkerBracket, kYellow);
        }
        mainBangBlank();
        // The interface blank runs from m1 for ifb samples: m1 20 and ifb 15 give 20..35 at -3.
        if (m1 + ifb > 0) {
            PlotPoints p;
            p.Add(m1, -3);
            p.Add(m1 + ifb, -3);
            SendLine(kInterfaceBlank, p, 2, kOrange);
        }
        // The C3 blank ends at c3b itself, not at m2 + c3b: m2 40 and c3b 60 draw 40..60.
        if (c3b > 0) {
            PlotPoints p;
            p.Add(m2, -3);
            p.Add(c3b, -3);
            SendLine(kC3Blank, p, 2, kOrange);
        }
    }
    // The window bracket spans mb..ew near the top (96 to 99) in every mode once ew is above 0.
    if (ew > 0) {
        PlotPoints p;
        p.Add(mb, 96);
        p.Add(mb, 99);
        p.Add(ew, 99);
        p.Add(ew, 96);
        SendLine(kWindowBracket, p, 2, kOrange);
    }
}

void ReadingPlot::SendLine(int series, const PlotPoints& p, int width, COLORREF colour) {
    chart_.SetSeriesData(series, "Scatter Data", p.x.data(), p.y.data(), p.Count());
    chart_.SetSeriesVisible(series, TRUE);
    chart_.SetSeriesStyle(series, chart::kStyleLine);
    chart_.SetSeriesStyle(series, chart::kStyleLine);
    chart_.SetSeriesLineWidth(series, width);
    chart_.SetSeriesColor(series, colour);
}

void ReadingPlot::SendMarker(int series, double x, double y, COLORREF colour) {
    SendMarkPoint(chart_, series, x, y, colour);
}

} // namespace dataview
