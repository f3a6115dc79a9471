/*
 * Turns flaw-detector readings into CSV text. Each measurement box's raw 32-bit word is read
 * through a table indexed by data type, which supplies both the box's label id and the rule for
 * formatting its value. WriteFlawReadingRow looks up the reading's setup in the session and takes
 * the three box types from setup words. It then emits either the single grid cell or the detailed
 * row: units, box cells, setup number, note letters, two flags and the two gate alarms.
 * WriteFlawWaveform writes the sample arrays and then WriteFlawWaveformExtras, which adds the peak
 * waveform, the gate detections and the DAC table. Every writer stops at the first failed write,
 * so a partial row can stay in the output.
 */
#include "FlawRows.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "CsvOutput.h"
#include "FlawGateAlarm.h"
#include "GaugeTextTables.h"
#include "SampleLines.h"
#include "ValueFormat.h"
#include "nativefile/DataLoggerSession.h"

namespace converter {

using namespace nativefile;

namespace {

// A stored box value meaning nothing measured; the sentinel rules show the zero-blanked thickness
// instead of formatting it.
constexpr std::int32_t kSentinelValue = 536870911;
// Six spaces, the width a blank box value takes.
const std::string kBlankText(6, ' ');

// --- Box values ---

std::string Thickness(std::int64_t value, int resolution, int units, bool thru) {
    return FormatThickness(value, units, resolution, kFlawClass, thru, 2);
}

// Every '0' becomes a space, so a zero thickness keeps its width and point but shows no digits:
// "0.00" becomes " .  ".
std::string ZeroBlanked(std::string text) {
    std::replace(text.begin(), text.end(), '0', ' ');
    return text;
}

// Reinterprets the raw box bits as a float. NaN or infinity becomes 0, so the later comparisons
// and truncation always see a finite value.
float FloatValue(std::uint32_t bits) {
    const float value = std::bit_cast<float>(bits);
    return std::isfinite(value) ? value : 0.0f;
}

// The signed upper 16 bits; for example 0xFFFE0000 gives -2.
std::int16_t HighHalf(std::uint32_t value) {
    return static_cast<std::int16_t>(value >> 16);
}

// The formatting rule a data type applies to its raw word in FormatBoxValue.
enum class BoxRule {
    kBlank,
    kSentinel,
    kSentinelNoZeroBlank,
    kTwoSentinels,
    kLimit,
    kFloatNeverDoubled,
    kFloatSentinel,
    kDecimal,
    kDecimal512Blank,
    kSignedDecimal512Blank,
    kWidth6,
    kQuarters,
    kOneDecimal,
    kOneDecimalZeroThickness,
    kTenths,
    kEmpty,
};

struct BoxType {
    int labelId; // 0: no label
    BoxRule rule;
};

// Indexed by data type 0..40, as the trailing numbers show. labelId goes to GaugeText, and types 0
// and 31 share the same blank entry.
constexpr BoxType kBoxTypes[] = {
    {128, BoxRule::kBlank},                    // 0
    {908, BoxRule::kSentinel},                 // 1
    {910, BoxRule::kSentinel},                 // 2
    {911, BoxRule::kFloatNeverDoubled},        // 3
    {912, BoxRule::kFloatNeverDoubled},        // 4
    {913, BoxRule::kFloatSentinel},            // 5
    {914, BoxRule::kDecimal},                  // 6
    {915, BoxRule::kOneDecimal},               // 7
    {916, BoxRule::kLimit},                    // 8
    {917, BoxRule::kLimit},                    // 9
    {918, BoxRule::kDecimal512Blank},          // 10
    {919, BoxRule::kDecimal512Blank},          // 11
    {920, BoxRule::kSignedDecimal512Blank},    // 12
    {921, BoxRule::kWidth6},                   // 13
    {922, BoxRule::kQuarters},                 // 14
    {923, BoxRule::kSentinel},                 // 15
    {924, BoxRule::kSentinel},                 // 16
    {925, BoxRule::kFloatNeverDoubled},        // 17
    {926, BoxRule::kFloatNeverDoubled},        // 18
    {927, BoxRule::kFloatSentinel},            // 19
    {928, BoxRule::kDecimal},                  // 20
    {929, BoxRule::kLimit},                    // 21
    {930, BoxRule::kLimit},                    // 22
    {931, BoxRule::kDecimal512Blank},          // 23
    {932, BoxRule::kDecimal512Blank},          // 24
    {933, BoxRule::kSignedDecimal512Blank},    // 25
    {934, BoxRule::kWidth6},                   // 26
    {935, BoxRule::kQuarters},                 // 27
    {936, BoxRule::kSentinelNoZeroBlank},      // 28
    {937, BoxRule::kEmpty},                    // 29
    {938, BoxRule::kEmpty},                    // 30
    {128, BoxRule::kBlank},                    // 31
    {940, BoxRule::kTwoSentinels},             // 32
    {941, BoxRule::kTwoSentinels},             // 33
    {1548, BoxRule::kLimit},                   // 34
    {1580, BoxRule::kSentinel},                // 35
    {1581, BoxRule::kSentinel},                // 36
    {0, BoxRule::kEmpty},                      // 37
    {1063, BoxRule::kTenths},                  // 38
    {1064, BoxRule::kOneDecimalZeroThickness}, // 39
    {909, BoxRule::kSentinel},                 // 40
};
// 41 entries; a data type at or above this count has neither a label nor a value.
constexpr unsigned kBoxTypeCount = sizeof(kBoxTypes) / sizeof(kBoxTypes[0]);

// Box uses this to zero the value of blank, empty and unknown types, so those boxes never carry a
// stored word.
bool HasValue(unsigned dataType) {
    return dataType < kBoxTypeCount && kBoxTypes[dataType].rule != BoxRule::kBlank &&
           kBoxTypes[dataType].rule != BoxRule::kEmpty;
}

// An AWS A value in tenths, its sign written once.
std::string TenthsText(std::int16_t tenths) {
    // A negative value is handled on its own so the sign is written once before both parts: -25
    // gives "-2.5 " and 25 gives " 2.5 ".
    if (tenths < 0)
        return PrintfText("-%d.%d ", -tenths / 10, -tenths % 10);
    return PrintfText("% 2d.%0d ", tenths / 10, tenths % 10);
}

// --- Rows ---

bool Emit(CsvOutput& out, const std::string& text) {
    // Success means WriteOutputLine returned nonzero.
    return WriteOutputLine(text, out) != 0;
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

bool IsAmplitudeBox(unsigned dataType) {
    // Boxes of these two types get a percent amplitude after their value and only twelve note
    // letters.
    return dataType == 35 || dataType == 36;
}

// Box types of a setup: box 1 in the low seven bits of the reject word, boxes
// 2 and 3 in the high and low byte of the box word.
std::array<unsigned, 3> BoxTypes(const FlawSetup& setup) {
    // Example: reject 0x0385 gives box 1 type 5, and measurementBoxes 0x2328 gives box 2 type 35
    // and box 3 type 40.
    return {setup.reject & 0x7Fu, static_cast<unsigned>(setup.measurementBoxes >> 8),
            setup.measurementBoxes & 0xFFu};
}

MeasurementBox Box(unsigned dataType, std::uint32_t value) {
    return {dataType, HasValue(dataType) ? value : 0};
}

std::string BoxValueText(const FlawSetup& setup, const MeasurementBox& box) {
    return FormatBoxValue(box, setup.highResolution(), setup.units(), setup.flawMeasMode() == kThruMode);
}

// The stored amplitude of a reading in percent of full scale.
int AmplitudePercent(const FlawSetup& setup, const IndexEntry& entry, unsigned dataType,
                     const AScanBlock* block) {
    // Uses one of three sources: the saved A-scan's gate amplitude, 0 for a B-scan reading, or
    // otherwise bits packed into the index entry.
    const unsigned kind = entry.Kind();
    if (kind == kReadingWithAScan && block != nullptr) {
        const int a = dataType == 35 ? block->gate1Amplitude : block->gate2Amplitude;
        int v = a;
        // No detection shows 0 percent rather than a scaled 512.
        if (a == kNothingDetected) {
            v = 0;
        } else if (setup.rectification() == kRfRectification) {
            v = a <= 256 ? 512 - 2 * a : 2 * a - 512;
        }
        return v == 0 ? 0 : TruncateToInt32(static_cast<float>(v) / 511.0f * 100.0f);
    }
    if (kind == kBScanReading)
        return 0;
    // Bits 13..15 of the word count sixteens, and the low nibble of at4 adds units. Bits 0b011
    // with nibble 5 give 3*16+5=53.
    return static_cast<int>(((entry.word >> 13) & 0x7u) * 16 + (entry.at4 & 0xFu));
}

// Labels of boxes 2 and 3, which name the coating box in full.
std::string SecondaryBoxLabel(unsigned dataType) {
    // Type 40 takes text 1444 here instead of its table label.
    if (dataType == 40)
        return GaugeText(1444);
    return MeasurementBoxLabel(dataType);
}

std::string NoteLetters(std::uint32_t word, bool amplitudeBox) {
    // Bit k adds the letter 'A'+k, scanning 12 bits for amplitude boxes and 16 otherwise; word
    // 0b101 gives "AC".
    const int letters = amplitudeBox ? 12 : 16;
    std::string text;
    for (int bit = 0; bit < letters; ++bit) {
        if ((word >> bit) & 1u)
            text += static_cast<char>('A' + bit);
    }
    return text;
}

// The peak samples as one array: the pairs in their order, low byte first.
std::array<std::uint16_t, kMaxAScanSamples> PeakSamples(const AScanBlock& block) {
    // Zero-initialised, so entries no pair fills stay 0.
    std::array<std::uint16_t, kMaxAScanSamples> samples{};
    for (std::size_t k = 0; k < kPeakPairs; ++k) {
        samples[2 * k] = block.peaks[k].first;
        samples[2 * k + 1] = block.peaks[k].second;
    }
    return samples;
}

// The thickness of a DAC point position, as the gauge lists its DAC table.
std::int64_t DacPointThickness(const FlawSetup& setup, std::uint16_t position) {
    // Position 0 is reported as thickness 0, without applying zero.
    if (position == 0)
        return 0;
    // k depends on the units: 2 for microseconds, velocity/100000 for inches, and that times 25.4
    // for the other units.
    float k = 2.0f;
    if (setup.units() == kUnitsInch) {
        k = static_cast<float>(setup.velocity) / 100000.0f;
    } else if (setup.units() != kUnitsUs) {
        k = static_cast<float>(setup.velocity) * 25.4f / 100000.0f;
    }
    // Example in inches with velocity 23200: k=0.232, and position 100 gives soundPath -1450. With
    // zero 0 the result is 1450.
    const float soundPath = static_cast<float>(position) * 10000.0f * k / -160.0f;
    return -static_cast<std::int64_t>(setup.zero) - TruncateToInt64(soundPath);
}

} // namespace

std::string MeasurementBoxLabel(unsigned dataType) {
    // An unknown type, or type 37 whose labelId is 0, has no label.
    if (dataType >= kBoxTypeCount || kBoxTypes[dataType].labelId == 0)
        return "";
    return GaugeText(kBoxTypes[dataType].labelId);
}

std::string FormatBoxValue(const MeasurementBox& box, int resolution, int units, bool thru) {
    if (box.dataType >= kBoxTypeCount)
        return "";
    // The signed view is used for the sentinel and limit comparisons, for example the negative
    // second sentinel.
    const std::int32_t value = static_cast<std::int32_t>(box.value);
    // Built once per call; the sentinel and limit rules use it in place of a measured value.
    const std::string zeroText = ZeroBlanked(Thickness(0, resolution, units, thru));
    switch (kBoxTypes[box.dataType].rule) {
    case BoxRule::kBlank:
        return kBlankText;
    case BoxRule::kSentinel:
        // A stored 0 is blanked just like the sentinel.
        return value == kSentinelValue || value == 0 ? zeroText : Thickness(value, resolution, units, thru);
    case BoxRule::kSentinelNoZeroBlank:
        // Only the sentinel is blanked here, so a stored 0 prints as a real zero thickness.
        return value == kSentinelValue ? zeroText : Thickness(value, resolution, units, thru);
    case BoxRule::kTwoSentinels:
        // A second sentinel value, -6500000, is blanked as well.
        return value == kSentinelValue || value == -6500000 ? zeroText
                                                            : Thickness(value, resolution, units, thru);
    case BoxRule::kLimit:
        // Any value of 200000000 or more, and 0, shows as the blank thickness.
        return value >= 200000000 || value == 0 ? zeroText : Thickness(value, resolution, units, thru);
    case BoxRule::kFloatNeverDoubled: {
        const float f = FloatValue(box.value);
        // thru is forced false, so these floats are formatted without the thru-mode setting.
        const std::string text = Thickness(TruncateToInt64(f), resolution, units, false);
        return f == 0.0f ? ZeroBlanked(text) : text;
    }
    case BoxRule::kFloatSentinel: {
        const float f = FloatValue(box.value);
        // The float sentinel is 536870912.0; other values are truncated toward an integer
        // thickness.
        return f == 536870912.0f ? zeroText : Thickness(TruncateToInt64(f), resolution, units, thru);
    }
    case BoxRule::kDecimal:
        return value == 0 ? kBlankText : PrintfText("%d", value);
    case BoxRule::kDecimal512Blank:
        // 512, the same value as kNothingDetected, is blank as well as 0.
        return value == 0 || value == 512 ? kBlankText : PrintfText("%d", value);
    case BoxRule::kSignedDecimal512Blank:
        // Uses the signed upper half, so negatives print with their sign and only 512 is blank.
        return HighHalf(box.value) == 512 ? kBlankText : PrintfText("%d", HighHalf(box.value));
    case BoxRule::kWidth6:
        // 512 and above are blank; other values are right-aligned in six characters.
        return HighHalf(box.value) >= 512 ? kBlankText : PrintfText("%6i", HighHalf(box.value));
    case BoxRule::kQuarters:
        // The half counts quarters: 6 shows as 1.50, formatted with two decimals and cut to six
        // characters.
        return HighHalf(box.value) < 512 ? FormatFixed(HighHalf(box.value) * 0.25, 2, 6, '+').substr(0, 6)
                                         : kBlankText;
    case BoxRule::kOneDecimal: {
        const float f = FloatValue(box.value);
        return f == 0.0f ? kBlankText : FormatFixed(f, 1, 4, ' ').substr(0, 6);
    }
    case BoxRule::kOneDecimalZeroThickness: {
        const float f = FloatValue(box.value);
        // Like kOneDecimal, except that 0 shows as the blank thickness instead of spaces.
        return f == 0.0f ? zeroText : FormatFixed(f, 1, 4, ' ').substr(0, 6);
    }
    case BoxRule::kTenths:
        return TenthsText(HighHalf(box.value)).substr(0, 6);
    case BoxRule::kEmpty:
        return "";
    }
    // Reached only if the rule holds a value outside the enumerators.
    return "";
}

bool WriteFlawReadingRow(const DataLoggerSession& session, const IndexEntry& entry, CsvOutput& out,
                         bool detailed, const AScanBlock* block) {
    // The setup comes from the entry's flaw setup number; box values come from at4, at8 and at12.
    const unsigned setupNumber = entry.FlawSetupNumber();
    const FlawSetup& setup = session.Setup(setupNumber).flaw;
    const std::array<unsigned, 3> types = BoxTypes(setup);
    const MeasurementBox box1 = Box(types[0], entry.at4);
    const std::string value1 = BoxValueText(setup, box1);

    // Grid mode writes one cell: empty for no reading or a type-0 box 1, else box 1's value.
    if (!detailed) {
        if (entry.Kind() == kNoReading)
            return Emit(out, ",");
        return Emit(out, types[0] == 0 ? std::string(",") : value1 + ",");
    }
    // A missing reading in detailed mode writes only empty cells and the line end.
    if (entry.Kind() == kNoReading)
        return Emit(out, ",,,,,,,,,,,\n");

    const std::string units = UnitsText(setup.units());
    std::string row;
    // Types 0 and 31 write label text 128 and an empty value cell.
    if (types[0] == 0 || types[0] == 31) {
        row = PrintfText("%s,%s,,", units.c_str(), GaugeText(128));
    } else if (IsAmplitudeBox(types[0])) {
        row = PrintfText("%s,%s,%s %d%%,", units.c_str(), MeasurementBoxLabel(types[0]).c_str(),
                         value1.c_str(), AmplitudePercent(setup, entry, types[0], block));
    } else {
        row = PrintfText("%s,%s,%s,", units.c_str(), MeasurementBoxLabel(types[0]).c_str(), value1.c_str());
    }
    // The first part is written on its own, and a failure here stops the row.
    if (!Emit(out, row))
        return false;

    const MeasurementBox box2 = Box(types[1], entry.at8);
    const MeasurementBox box3 = Box(types[2], entry.at12);
    // Each box gives two cells: empty for types 0 and 31, a space label for types above 40,
    // otherwise label and value.
    const auto boxCells = [&](const MeasurementBox& box) {
        if (box.dataType == 0 || box.dataType == 31)
            return std::string(",,");
        const std::string value = BoxValueText(setup, box);
        if (box.dataType > 40)
            return " ," + value + ",";
        return SecondaryBoxLabel(box.dataType) + "," + value + ",";
    };
    row = boxCells(box2) + boxCells(box3) + PrintfText("%u,", setupNumber);
    row += NoteLetters(entry.word, IsAmplitudeBox(types[0])) + ",";
    // Bits 20 and 19 of the entry word, written as ON or OFF.
    row += PrintfText("%s,%s,", OnOff((entry.word >> 20) & 1u), OnOff((entry.word >> 19) & 1u));
    // The gate-1 alarm comes from bits 23..25 of the saved A-scan's own word when a block exists,
    // else from bits 21..23 of the entry word.
    const unsigned gate1 = block != nullptr ? (block->own.word >> 23) & 0x7u : (entry.word >> 21) & 0x7u;
    row += std::string(AlarmCodeText(gate1)) + ",";
    // The gate-2 alarm is recomputed from the setup and the A-scan; a null block is passed
    // through.
    row += std::string(AlarmCodeText(EvaluateGate2Alarm(setup, block))) + "\n";
    return Emit(out, row);
}

bool WriteFlawWaveformExtras(const AScanBlock& block, const SetupRecord& record, CsvOutput& out) {
    const FlawSetup& setup = record.flaw;
    // The count is clamped so the peak array is never read past its capacity.
    const std::size_t count = std::min<std::size_t>(block.count, kMaxAScanSamples);
    // Bit 16 of the block's own word marks saved peak data; its title repeats the four indices.
    if ((block.own.word >> 16) & 1u) {
        const std::string title =
            PrintfText("\n,%s %s [%d][%d][%d][%d]\n,", "PEAK", "MAX DATA", block.count, block.secondIndex,
                       (block.flawFlags >> 13) & 0x7, (block.flawFlags >> 10) & 0x7);
        const std::array<std::uint16_t, kMaxAScanSamples> peaks = PeakSamples(block);
        if (!Emit(out, title) || !WriteSampleLines(peaks.data(), count, out))
            return false;
    }
    std::string lines;
    // Positions at or above kNoDetectionPosition, and amplitudes at or above kNothingDetected,
    // print LOS.
    lines += block.gate1Mti < kNoDetectionPosition ? PrintfText("\n,GATE 1 MTI,%i", block.gate1Mti)
                                                   : "\n,GATE 1 MTI,LOS";
    lines += block.gate1Amplitude < kNothingDetected
                 ? PrintfText("\n,GATE 1 DETECTION AMPLITUDE,%i", block.gate1Amplitude)
                 : "\n,GATE 1 DETECTION AMPLITUDE,LOS";
    lines += block.gate2Mti < kNoDetectionPosition ? PrintfText("\n,GATE 2 MTI,%i", block.gate2Mti)
                                                   : "\n,GATE 2 MTI,LOS";
    lines += block.gate2Amplitude < kNothingDetected
                 ? PrintfText("\n,GATE 2 DETECTION AMPLITUDE,%i\n", block.gate2Amplitude)
                 : "\n,GATE 2 DETECTION AMPLITUDE,LOS\n";
    if (!Emit(out, lines))
        return false;

    // Bit 22 of the own word marks a saved DAC table; without it the extras end here.
    if (!((block.own.word >> 22) & 1u))
        return true;
    const unsigned dacMode = setup.dacMode();
    // The mode name is text 1037+mode for modes up to kDacCustom, else empty.
    lines = PrintfText("\n,DAC,%s\n", dacMode <= kDacCustom ? GaugeText(1037 + dacMode) : "");
    lines += ",THICKNESS,AMPLITUDE,DETECTION COUNT\n";
    if (!Emit(out, lines))
        return false;
    const std::string unitsText = UnitsText(setup.units());
    // The first point with zero amplitude ends the table; later points are not written.
    for (const DacPoint& point : block.dac) {
        if (point.amplitude == 0)
            break;
        const std::string thickness =
            Thickness(DacPointThickness(setup, point.position), setup.highResolution(), setup.units(),
                      setup.flawMeasMode() == kThruMode) +
            " " + unitsText;
        if (!Emit(out, PrintfText(",%s,%i,%i\n", thickness.c_str(), point.amplitude, point.position)))
            return false;
    }
    return true;
}

bool WriteFlawWaveform(const DataLoggerSession& session, const AScanBlock& block, const IndexEntry& reading,
                       CsvOutput& out) {
    const std::string indices = PrintfText("[%d][%d][%d][%d]", block.count, block.secondIndex,
                                           (block.flawFlags >> 13) & 7, (block.flawFlags >> 10) & 7);
    // Short-circuits, so the extras and final line end are skipped once the arrays fail.
    return WriteSampleArrays(block, indices, out) &&
           WriteFlawWaveformExtras(block, session.Setup(reading.FlawSetupNumber()), out) && Emit(out, "\n");
}

BScanFormat FlawBScanFormat(const DataLoggerSession& session, const IndexEntry& reading) {
    // Units and resolution come from the flaw setup number, while the measurement mode comes from
    // the setup SetupNumber names.
    const FlawSetup& setup = session.Setup(reading.FlawSetupNumber()).flaw;
    return {setup.units(), setup.highResolution(), kFlawClass, setup.flawMeasMode() == kThruMode,
            session.Setup(reading.SetupNumber()).thickness.measMode()};
}

} // namespace converter
