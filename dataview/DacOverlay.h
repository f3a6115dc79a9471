#pragma once
// The DAC curves of a flaw-detector reading (distance-amplitude correction):
// the reading's DAC points are interpolated into one amplitude per screen
// column and drawn at the dB offsets of the DAC standard as the gauge draws
// them, column by column; the recorded curves go into the "DAC data" series.
#include <array>
#include <string_view>
#include <vector>

#include "chart/ChartControl.h"
#include "dataview/GaugeScreen.h"
#include "dataview/PlotShapes.h"

namespace dataview {

namespace DacStandard {
constexpr int kAsme = 0;
constexpr int kAsme3 = 1; // three curves
constexpr int kJis = 2;   // four curves
} // namespace DacStandard

inline constexpr int kDacTablePoints = 25;
inline constexpr int kDacSamples = 318;
inline constexpr int kNoDacCurve = 0xFFFF;

struct DacTable {
    struct Point {
        unsigned position = 0; // in samples
        unsigned amplitude = 0;
    };
    std::array<Point, kDacTablePoints> points{};
    std::array<unsigned, kDacSamples> samples{}; // one per column from the first; 0 ends the curve
    int count = 0;
    bool enabled = false;
    int standard = DacStandard::kAsme;
    double step = 0; // samples per screen column
    int firstColumn = kNoDacCurve;
    int gain = 0; // tenths of a dB
    std::array<int, 4> offsets{};
    // Sample k, reading 0 (the end of the curve) past the table.
    unsigned Sample(int k) const { return k >= 0 && k < kDacSamples ? samples[k] : 0; }
};

enum class DacInsert { Inserted = 0, Full = 1, AmplitudeOutOfRange = 2, Amplitude512 = 3, Updated = 4 };
DacInsert InsertDacTablePoint(DacTable& table, int position, int amplitude);

// Fills samples, step and first column for a screen (nothing without two points).
void ComputeDacCurveSamples(DacTable& table, const GaugeScreen& screen);

inline constexpr int kDacCurves = 6;
inline constexpr int kDacCapturePoints = 636;
struct DacCurve {
    std::vector<double> x, height; // two points per column: the span's low and high end
    unsigned char colour = 0;      // the gauge's RGB332 palette
    int last = -1;                 // index of the last column
};
struct DacCurves {
    std::array<DacCurve, kDacCurves> stored;
    int counter = 0; // curves stored
};

// Table and curves of one reading.
struct DacResult {
    DacTable table;
    DacCurves curves;
};
DacResult ComputeDac(const DacTablePoints& points, const SetupValues& setup, int width, int& unitsCode);

unsigned char GaugePaletteColor(int index);
COLORREF MapOverlayColor(unsigned char rgb332);

// Series 12 and 14 to 18 from the stored curves (series 12 even without
// points), the curve area's height over the chart's Y end yEnd, as the trace.
void PlotDacCurves(chart::ChartControl& chart, const DacCurves& curves, std::string_view curveSelected,
                   int yEnd);

} // namespace dataview
