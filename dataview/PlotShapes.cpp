/*
 * Turns the cells of a data-logger reading into what the plot draws: the chart extent, A-scan
 * settings from "KEY=value" cells, waveform and peak point lists, gate marks, reject levels, alarm
 * colours and title texts. The functions are independent and read cells as text through crt::Atoi
 * and Atof. Finite and FixedText keep non-finite values out of the chart coordinates and titles.
 */
#include "dataview/PlotShapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/PlotNumbering.h"

namespace dataview {

namespace {

// The text after the first "=" of a cell that holds one of the keys.
bool TakeSetting(std::string_view cell, std::initializer_list<std::string_view> keys, std::string& setting) {
    // Keys match as substrings anywhere in the cell, and the value is taken after the cell's first
    // '='. A cell with no key leaves the setting alone, so the last matching cell wins.
    for (std::string_view key : keys)
        if (cell.find(key) != std::string_view::npos) {
            setting = std::string(cell.substr(cell.find('=') + 1));
            return true;
        }
    return false;
}

double Finite(double value) {
    return std::isfinite(value) ? value : 0.0;
}

constexpr int kPeakColumns = 318;

} // namespace

PlotExtent ExtentOf(int pointCount) {
    PlotExtent e;
    // Negative counts read as 0; x spans at least kDefaultXEnd, and y is kDefaultYEnd up to that
    // count and 255 beyond it.
    e.pointCount = std::max(0, pointCount);
    e.xEnd = std::max(kDefaultXEnd, e.pointCount);
    e.yEnd = e.pointCount <= kDefaultXEnd ? kDefaultYEnd : 255;
    return e;
}

void ReadAScanSettings(const datafile::CellList& cells, AScanSettings& s) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view cell = cells[i];
        // Every cell is tested against every key, so a single cell can only fill the settings
        // whose keys it contains.
        TakeSetting(cell, {"DELAY="}, s.delay);
        TakeSetting(cell, {"RANGE="}, s.range);
        TakeSetting(cell, {"MARKER1="}, s.marker1);
        TakeSetting(cell, {"MARKER2="}, s.marker2);
        TakeSetting(cell, {"MB_BLANK=", "MB BLANK="}, s.mbBlank);
        TakeSetting(cell, {"IF_BLANK=", "IF BLANK="}, s.ifBlank);
        TakeSetting(cell, {"MARKER3="}, s.marker3);
        TakeSetting(cell, {"C3_BLANK=", "C3 BLANK="}, s.c3Blank);
        // The converter writes the window key cut short.
        TakeSetting(cell, {"ECHO_WINDOW=", "ECHO WINDOW=", "ECHO WIND="}, s.window);
    }
}

std::string FixedText(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, Finite(value), std::chars_format::fixed, decimals);
    // A value too long for the buffer fails the conversion and reads "0". Example: 1.23456 with 3
    // decimals gives "1.235".
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

std::string XAxisTitle(std::string_view start, std::string_view range) {
    // Example: start "0.500" and range "2.000" give "0.500", 75 blanks, then "2.500".
    return std::string(start) + std::string(75, ' ') + FixedText(crt::Atof(start) + crt::Atof(range), 3);
}

std::string BScanRangeTitle(std::string_view range, std::string_view units) {
    std::string title(range);
    // The units are appended unless the trimmed range already ends with them: "2.000" with "IN"
    // gives "2.000IN".
    if (!ascii::Trim(range).ends_with(units))
        title += units;
    return title;
}

PlotPoints WaveformPoints(const datafile::CellList& min, const datafile::CellList& max, bool filled) {
    PlotPoints p;
    // Two points per column, minimum then maximum, with 0 in place of the minimum when filled. min
    // must hold at least max.size() cells.
    p.x.reserve(2 * max.size());
    p.y.reserve(2 * max.size());
    for (std::size_t k = 0; k < max.size(); ++k) {
        p.Add(double(k), filled ? 0.0 : double(crt::Atoi(min[k])));
        p.Add(double(k), double(crt::Atoi(max[k])));
    }
    return p;
}

float FlawSampleScale() {
    // Computed in double and then narrowed, so a sample of 2047 scales to about 108.9.
    return static_cast<float>(99 * 1.1 / 2047);
}

PlotPoints ScaledWaveformPoints(const datafile::CellList& min, const datafile::CellList& max) {
    const float scale = FlawSampleScale();
    const auto scaled = [&](std::string_view sample) {
        return double(static_cast<float>(crt::Atoi(sample)) * scale);
    };
    PlotPoints p;
    for (std::size_t k = 0; k < max.size(); ++k) {
        p.Add(double(k), scaled(min[k]));
        p.Add(double(k), scaled(max[k]));
    }
    return p;
}

PlotPoints PeakPoints(const datafile::CellList& peak, int xEnd) {
    PlotPoints p;
    // At most kPeakColumns columns, and peak must hold that many cells. Each column is drawn as a
    // bar from 0 to its value.
    const int columns = std::min(xEnd, kPeakColumns);
    for (int k = 0; k < columns; ++k) {
        // The gauge keeps peaks unsigned.
        const auto value = static_cast<std::uint32_t>(crt::Atoi(peak[static_cast<std::size_t>(k)]));
        p.Add(k, 0);
        p.Add(k, double(value));
    }
    return p;
}

COLORREF AlarmColour(std::string_view alarmCell) {
    const std::string alarm = ascii::Trim(alarmCell);
    COLORREF colour = PlotColor::kGreen;
    // The tests run in order with no early exit, so any text containing WARNING ends yellow. HIGH
    // or LOW must match exactly to give red, and anything else stays green.
    if (alarm.find("OFF") != std::string::npos || alarm == " " || alarm.empty() || alarm == "-")
        colour = PlotColor::kGreen;
    if (alarm == "HIGH" || alarm == "LOW")
        colour = PlotColor::kRed;
    if (alarm.find("WARNING") != std::string::npos)
        colour = PlotColor::kYellow;
    return colour;
}

std::optional<PlotPoints> GateMarkPoints(const GateSetting& gate, double delay, double range, int xEnd,
                                         int yEnd) {
    // A range that is zero, negative or NaN gives no mark.
    if (!(range > 0))
        return std::nullopt;
    // Example: delay 0, range 2.0, xEnd 320, gate start 0.5, width 0.25, level 50, yEnd 250 gives
    // x0 80, x1 120, y 125.
    double x0 = Finite((gate.start - delay) * xEnd / range);
    const double x1Raw = Finite(gate.width * xEnd / range + x0);
    const double y = Finite(gate.level * yEnd / 100);
    if (x0 == 0)
        x0 = 5;
    // An end at or past the right edge moves 5 left.
    const double x1 = x1Raw >= xEnd ? x1Raw - 5 : x1Raw;
    // An alarm of NEG draws prongs only below the line, POS only above, and any other text both.
    const bool upper = gate.alarm != "NEG";
    const bool lower = gate.alarm != "POS";

    PlotPoints p;
    // One end's prongs: five pairs reaching out from the gate line, back to it between pairs.
    const auto prongs = [&](double end, double outward) {
        // Prongs at 6 down to 2 columns from the end, spanning y ± 5 down to y ± 1, returning to
        // the end point between pairs.
        for (int d = 6; d >= 2; --d) {
            p.Add(end + outward * d, upper ? y + d - 1 : y);
            p.Add(end + outward * d, lower ? y - (d - 1) : y);
            if (d > 2)
                p.Add(end, y);
        }
    };
    p.Add(x0, y);
    prongs(x0, -1);
    p.Add(x0, y);
    p.Add(x1, y);
    prongs(x1, +1);
    return p;
}

std::vector<int> RejectMarkLevels(std::string_view reject, int yEnd, bool rf) {
    const int r = crt::Atoi(reject);
    // A reject of 0 or less, or over 100, gives no levels.
    if (r <= 0 || 100 / r == 0)
        return {};
    // Integer steps: reject 20 with yEnd 250 gives 100 / 20 = 5 and q = 50, or 100 and 150 for RF.
    const int q = yEnd / (100 / r);
    if (rf)
        return {2 * q, 3 * q};
    return {q};
}

std::string SegmentDistanceText(const DataLoggerCsvFile& file, int selectedRow, std::string_view resolution) {
    const int s = file.SegmentHolding(selectedRow);
    if (s < 0)
        return {};
    const int z = file.segments[static_cast<std::size_t>(s)].zeroRow;
    // Without a segment holding the row, or a zero row above 0, no distance is shown.
    if (z <= 0)
        return {};
    const std::string sign = selectedRow >= z ? "DT +" : "DT -";
    // Example: row 12, zero row 10, resolution "0.5" gives "DT +1.000".
    return sign + FixedText(std::abs(selectedRow - z) * crt::Atof(resolution), 3);
}

std::string PlotTitle(std::string_view fileName, std::string_view id, std::string_view thickness,
                      std::string_view units, std::string_view bScan, std::string_view distance) {
    std::string title = std::string(fileName) + " - ID # " + std::string(id);
    if (!thickness.empty()) {
        // Without MIN in the B-scan text, the suffix is empty and the title ends in a blank.
        const std::string suffix = bScan.find("MIN") != std::string_view::npos ? "(MIN)" : "";
        title += " THK " + std::string(thickness) + " " + std::string(units) + " " + suffix;
    }
    // Adds exactly one separating blank, and none when the title already ends with one.
    if (!distance.empty() && !title.ends_with(' '))
        title += ' ';
    return title + std::string(distance);
}

DacTablePoints ReadDacTable(const datafile::CellList& lines) {
    constexpr std::size_t kDacTableLines = 100;
    DacTablePoints dac;
    // Reads at most the first 100 lines; fields 1 to 3 give name, amplitude and position, and
    // missing fields read as empty text.
    for (std::size_t i = 0; i < lines.size() && i < kDacTableLines; ++i) {
        const std::vector<std::string_view> fields = datafile::SplitCells(lines[i]);
        const auto field = [&](std::size_t n) { return n < fields.size() ? fields[n] : std::string_view(); };
        dac.names.emplace_back(field(1));
        dac.amplitudes.push_back(crt::Atoi(field(2)));
        dac.positions.push_back(crt::Atoi(field(3)));
    }
    return dac;
}

} // namespace dataview
