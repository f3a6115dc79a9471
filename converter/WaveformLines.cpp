/*
 * Writes the waveform part of a detailed export for the thickness gauges: the MAX/MIN sample
 * arrays under bracketed indices, then one line of NAME=value settings cells decoded from the
 * A-scan block's display flags and marker words, then a line end. It also writes B-scan tables, a
 * header followed by one row per stored point. Each writer chains its steps with &&, so the first
 * failed write stops the rest and its false result reaches the caller.
 */
#include "WaveformLines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "CsvOutput.h"
#include "GaugeTextTables.h"
#include "SampleLines.h"
#include "ValueFormat.h"
#include "nativefile/DataLoggerSession.h"

namespace converter {

using namespace nativefile;

namespace {

// True only when WriteOutputLine gives a nonzero result for the text.
bool Emit(CsvOutput& out, const std::string& text) {
    return WriteOutputLine(text, out) != 0;
}

// An empty or all-blank text gives an empty string.
std::string TrimLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The thickness gauges' bracketed indices: the point count, the second
// index and the display mode.
std::string ThicknessIndices(const AScanBlock& block) {
    std::string text = "[";
    AppendUnsigned(text, block.count);
    text += "][";
    AppendUnsigned(text, block.secondIndex);
    text += "][";
    // Bits 8-9 of the display flags hold the display mode, so it is always 0-3.
    AppendUnsigned(text, (block.displayFlags >> 8) & 3u);
    text += ']';
    return text;
}

// "NAME=value" and the comma after it.
void AppendSetting(std::string& cells, std::string_view name, std::int32_t value) {
    cells += name;
    cells += '=';
    AppendSigned(cells, value);
    cells += ',';
}

// A corrosion delay or range: the five-character field with its decimal
// point placed by the units.
std::string CorrosionLength(std::uint32_t value, unsigned units) {
    // Example: value 1234 in units 0 gives the field " 1234", cut into " 1", ".", "234", and then
    // "1.234". In units 1 the same value gives "12.34". Digits past the fifth are cut off by the
    // substr.
    const int decimals = units == 0 ? 3 : 2;
    const int integers = units == 0 ? 2 : 3;
    const std::string field = PaddedUnsigned(value, 5, decimals + 1).substr(0, 5);
    const std::string text = field.substr(0, integers) + "." +
                             field.substr(std::min<std::size_t>(integers, field.size()), decimals);
    return TrimLeadingBlanks(text) + UnitsText(units);
}

// RECT, ZOOM and FREEZE cells from the display flags.
std::string DisplayCells(std::uint16_t flags) {
    std::string cells = "RECT=";
    // Bits 14-15 pick one of the four gauge texts starting at 135. A zero in bits 12-13 means
    // ZOOM=ON, and bit 11 sets FREEZE. The trailing comma lets the next cell follow directly.
    cells += GaugeText(135 + ((flags >> 14) & 3));
    cells += ((flags >> 12) & 3) == 0 ? ",ZOOM=ON" : ",ZOOM=OFF";
    cells += (flags >> 11) & 1 ? ",FREEZE=ON," : ",FREEZE=OFF,";
    return cells;
}

const char* WaveformStyle(std::uint16_t flags) {
    return (flags >> 10) & 1 ? "OUTLINE" : "FILLED";
}

// Reinterprets the 16-bit word as two's complement, so 0xFFFF gives -1.
std::int16_t Signed(std::uint16_t value) {
    return static_cast<std::int16_t>(value);
}

// A precision delay or range; in the coating mode the values are shown in
// thousandths and a negative delay carries its sign before the first digit.
std::string PrecisionLength(std::uint32_t value, unsigned units, unsigned measMode, bool negative) {
    const bool coating = measMode == kCoatingMeasMode;
    // The value is unsigned, so the sign comes from a separate flag. It is added after trimming so
    // that it sits directly before the first digit. Outside the coating mode the flag is ignored.
    const std::int64_t shown = coating ? std::int64_t{value} * 1000 : value;
    std::string text = TrimLeadingBlanks(
        FormatWindowLength(shown, static_cast<int>(units), static_cast<int>(measMode), kPrecisionClass));
    if (coating && negative)
        text = "-" + text;
    return text + (coating ? CoatingUnitsText(units) : UnitsText(units));
}

} // namespace

bool WriteCorrosionAScanSettings(const AScanBlock& block, CsvOutput& out) {
    const unsigned units = block.own.UnitsCode();
    std::string cells = "DELAY=" + CorrosionLength(block.delay, units) + ",";
    cells += "RANGE=" + CorrosionLength(block.Range(), units) + ",";
    cells += DisplayCells(block.displayFlags);
    AppendSetting(cells, "MB BLANK", Signed(block.mbBlank));
    // IF BLANK is shown relative to MARKER1. For example, an end of 300 with a marker of 100 gives
    // 200.
    AppendSetting(cells, "IF BLANK", Signed(block.ifBlankEnd) - Signed(block.marker1));
    AppendSetting(cells, "MARKER1", Signed(block.marker1));
    AppendSetting(cells, "MARKER2", Signed(block.marker2));
    cells += "WAVEFORM=";
    cells += WaveformStyle(block.displayFlags);
    // The cells carry no line end of their own; the waveform writers emit "\n" after them.
    return Emit(out, cells);
}

bool WritePrecisionAScanSettings(const DataLoggerSession& session, const AScanBlock& block, CsvOutput& out,
                                 const SetupRecord* setup) {
    // A null setup falls back to the setup number stored in the block.
    const SetupRecord& record = setup != nullptr ? *setup : session.Setup(block.own.SetupNumber());
    const unsigned measMode = record.thickness.measMode();
    const unsigned units = block.own.UnitsCode();
    const bool negativeDelay = (block.displayFlags >> 7) & 1;
    std::string cells = "DELAY=" + PrecisionLength(block.delay, units, measMode, negativeDelay) + ",";
    cells += "RANGE=" + PrecisionLength(block.Range(), units, measMode, false) + ",";
    cells += DisplayCells(block.displayFlags);
    cells += "WAVEFORM=";
    cells += WaveformStyle(block.displayFlags);
    cells += ',';
    AppendSetting(cells, "MARKER1", Signed(block.marker1));
    AppendSetting(cells, "MB BLANK", Signed(block.mbBlank));
    AppendSetting(cells, "MARKER2", Signed(block.marker2));
    AppendSetting(cells, "IF BLANK", Signed(block.ifBlankEnd) - Signed(block.marker1));
    AppendSetting(cells, "MARKER3", Signed(block.marker3));
    AppendSetting(cells, "C3 BLANK", Signed(block.c3Blank));
    AppendSetting(cells, "ECHO WIND", Signed(block.windowWidth));
    // Every AppendSetting adds a comma, so this line ends with a trailing comma, unlike the
    // corrosion line.
    return Emit(out, cells);
}

bool WriteCorrosionWaveform(const DataLoggerSession&, const AScanBlock& block, const IndexEntry&,
                            CsvOutput& out) {
    return WriteSampleArrays(block, ThicknessIndices(block), out) &&
           WriteCorrosionAScanSettings(block, out) && Emit(out, "\n");
}

bool WritePrecisionWaveform(const DataLoggerSession& session, const AScanBlock& block, const IndexEntry&,
                            CsvOutput& out) {
    return WriteSampleArrays(block, ThicknessIndices(block), out) &&
           WritePrecisionAScanSettings(session, block, out, nullptr) && Emit(out, "\n");
}

BScanFormat ThicknessBScanFormat(const DataLoggerSession& session, const IndexEntry& entry, int gaugeClass) {
    const ThicknessSetup& setup = session.Setup(entry.SetupNumber()).thickness;
    // The thickness gauges never use the doubled through-transmission display.
    return {setup.units(), static_cast<int>(setup.resolution()), gaugeClass, false, setup.measMode()};
}

bool WriteBScanTable(const BScanBlock& block, const BScanFormat& format, CsvOutput& out) {
    return Emit(out, ",BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX\n") && WriteBScanRow(block, format, out);
}

bool WriteBScanRow(const BScanBlock& block, const BScanFormat& format, CsvOutput& out) {
    const unsigned units = format.units;
    const char* unitsText = format.gaugeClass == kPrecisionClass && format.measMode == kCoatingMeasMode
                                ? CoatingUnitsText(units)
                                : UnitsText(units);
    // The point count is capped at kMaxBScanPoints, so a larger stored count never reads past the
    // samples array.
    const std::size_t points = std::min<std::size_t>(block.points, kMaxBScanPoints);
    std::string rows;
    for (std::size_t i = 0; i < points; ++i) {
        // Each point takes two words: a flag word and a word that supplies the lower 16 bits of
        // the value.
        const std::uint16_t flags = block.samples[2 * i];
        const std::uint16_t high = block.samples[2 * i + 1];
        std::string value;
        if ((flags >> 15) & 1) {
            value = "--.---";
        } else {
            // Bits 6-9 of the flags become the top four bits of a 20-bit magnitude. Units other
            // than 0 scale it by 10, and bit 4 then makes it negative.
            std::int32_t t = static_cast<std::int32_t>(((flags >> 6) & 0xFu) << 16 | high);
            if (units != 0)
                t *= 10;
            if ((flags >> 4) & 1)
                t = -t;
            // An all-ones 20-bit magnitude means no value. In units 1 that magnitude appears as
            // 0x9FFFF6 after the ×10 scaling. Units of 2 or more also give no value, which leaves
            // the thickness cell empty.
            const bool noValue = (units == 0 && t == 0xFFFFF) || (units == 1 && t == 0x9FFFF6) || units >= 2;
            if (!noValue) {
                value = FormatThickness(t, static_cast<int>(units), format.resolution, format.gaugeClass,
                                        format.doubled, static_cast<int>(format.measMode));
            }
        }
        // MIN (bit 11) takes precedence over MAX (bit 10). With neither set, the cell is a single
        // space.
        const char* minMax = (flags >> 11) & 1 ? "MIN" : (flags >> 10) & 1 ? "MAX" : " ";
        // The BSCAN INDEX numbering starts at 1. All rows are collected and emitted in one write,
        // so an empty block emits an empty string.
        rows += PrintfText(",%zu,%s,%s,%s,%s\n", i + 1, value.c_str(), unitsText,
                           AlarmCodeText((flags >> 12) & 7), minMax);
    }
    return Emit(out, rows);
}

} // namespace converter
