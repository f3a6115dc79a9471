#pragma once
// The computations of the reading plot as plain functions: waveform points,
// the A-scan settings cells, gate and reject marks, marker shapes, the alarm
// colour, axis and chart titles. Every point they give is finite.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/ChartControl.h"
#include "datafile/CellList.h"
#include "dataview/DataLoggerCsvFile.h"

namespace dataview {

struct PlotPoints {
    std::vector<double> x, y;
    void Add(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
    int Count() const { return static_cast<int>(x.size()); }
};

// Number of samples, X end and Y end of one reading's waveform.
struct PlotExtent {
    int pointCount = 0;
    int xEnd = 180;
    int yEnd = 100;
};
PlotExtent ExtentOf(int pointCount);
inline constexpr int kDefaultXEnd = 180;
inline constexpr int kDefaultYEnd = 100;

// The KEY=VALUE cells of a reading's A-scan settings line.
struct AScanSettings {
    std::string delay, range, marker1, marker2, marker3, mbBlank, ifBlank, c3Blank, window;
};
// Each cell that holds a key sets it to the text after its first "="; later cells win.
void ReadAScanSettings(const datafile::CellList& cells, AScanSettings& settings);

// "<start>" + 75 blanks + the end of the range (start + range, three decimals).
std::string XAxisTitle(std::string_view start, std::string_view range);
// The B-scan depth axis: the range and its unit ("1.000IN"); a range that
// carries its unit already ("5.00 IN") stands as it is.
std::string BScanRangeTitle(std::string_view range, std::string_view units);
// Fixed-point text in the C locale, as "%.<decimals>f" prints it.
std::string FixedText(double value, int decimals);

// MIN/MAX pairs (k, MIN k), (k, MAX k); MIN reads 0 when filled.
PlotPoints WaveformPoints(const datafile::CellList& min, const datafile::CellList& max, bool filled);
// The flaw detector's 12-bit samples scaled to the screen's percent, where
// the Y axis shows them in every rectification.
float FlawSampleScale();
PlotPoints ScaledWaveformPoints(const datafile::CellList& min, const datafile::CellList& max);
// Peak bars (k, 0), (k, peak k) for the first min(xEnd, 318) columns.
PlotPoints PeakPoints(const datafile::CellList& peak, int xEnd);

// Colour of the waveform for a reading's ALARM cell.
COLORREF AlarmColour(std::string_view alarm);

// A gate of the flaw detector: where it starts, how wide, its level in
// percent of the screen, and which prongs its alarm hides ("NEG": the upper
// ones, "POS": the lower ones).
struct GateSetting {
    double start = 0, width = 0, level = 0;
    std::string alarm;
};
// The 31 points of the gate's mark; none for a range of 0 or less.
std::optional<PlotPoints> GateMarkPoints(const GateSetting& gate, double delay, double range, int xEnd,
                                         int yEnd);

// Heights of the reject marks (one, two with RF); none for a reject of 0 or
// less or one above 100.
std::vector<int> RejectMarkLevels(std::string_view reject, int yEnd, bool rf);

// Distance text of the title for a row inside a B-scan segment with a zero
// row ("DT +2.500"); empty otherwise.
std::string SegmentDistanceText(const DataLoggerCsvFile& file, int selectedRow, std::string_view resolution);
// The chart title of a reading, with the distance text after a blank.
std::string PlotTitle(std::string_view fileName, std::string_view id, std::string_view thickness,
                      std::string_view units, std::string_view bScan, std::string_view distance = {});

// The DAC table lines of a flaw-detector reading: name, position and
// amplitude of each point (at most 100).
struct DacTablePoints {
    std::vector<std::string> names;
    std::vector<int> positions;
    std::vector<int> amplitudes;
    int Count() const { return static_cast<int>(names.size()); }
};
DacTablePoints ReadDacTable(const datafile::CellList& lines);

} // namespace dataview
