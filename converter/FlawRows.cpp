#include "FlawRows.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "CsvOutput.h"
#include "DataLoggerSession.h"
#include "GaugeTextTables.h"
#include "ValueFormat.h"
#include "WaveformLines.h"

namespace {

constexpr unsigned kRfRectification = 0;
constexpr unsigned kThruMode = 2;
constexpr unsigned kUnitsInch = 0;
constexpr unsigned kUnitsMm = 1;
constexpr unsigned kUnitsUs = 2;
constexpr unsigned kDacAsme3 = 1;
constexpr unsigned kDacJis = 2;
constexpr unsigned kDacCustom = 3;
constexpr std::uint16_t kLastScreenPosition = 16383;
constexpr std::int32_t kSentinel = 536870911;
const std::string kBlankText(6, ' ');

// Screen units per hundred A-scan columns, kept from the last reading that
// had a saved A-scan.
std::uint16_t g_columnScale = 200;

std::int16_t LowSigned16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

// --- Box values ---

std::string Thickness(std::int32_t value, int resolution, int units, bool thru) {
    return FormatThickness(value, units, resolution, kFlawClass, thru, 2);
}

std::string ZeroBlanked(std::string text) {
    std::replace(text.begin(), text.end(), '0', ' ');
    return text;
}

float FloatValue(std::uint32_t bits) {
    const float value = std::bit_cast<float>(bits);
    return std::isfinite(value) ? value : 0.0f;
}

std::int16_t HighHalf(std::uint32_t value) {
    return static_cast<std::int16_t>(value >> 16);
}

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
constexpr unsigned kBoxTypeCount = sizeof(kBoxTypes) / sizeof(kBoxTypes[0]);

bool HasValue(unsigned dataType) {
    return dataType < kBoxTypeCount && kBoxTypes[dataType].rule != BoxRule::kBlank &&
           kBoxTypes[dataType].rule != BoxRule::kEmpty;
}

// An AWS A value in tenths, its sign written once.
std::string TenthsText(std::int16_t tenths) {
    if (tenths < 0)
        return PrintfText("-%d.%d ", -tenths / 10, -tenths % 10);
    return PrintfText("% 2d.%0d ", tenths / 10, tenths % 10);
}

// --- Screen geometry ---

std::optional<float> ScreenQuotient(double length, unsigned units, std::uint32_t velocity) {
    const float perVelocity = static_cast<float>(velocity) / 80.0f;
    switch (units) {
    case kUnitsInch:
        if (velocity == 0)
            return std::nullopt;
        return static_cast<float>(length) / perVelocity;
    case kUnitsMm:
        if (velocity == 0)
            return std::nullopt;
        return static_cast<float>(length / 25.4) / perVelocity;
    case kUnitsUs:
        return static_cast<float>(length) / 2500.0f;
    default:
        return 1.0f;
    }
}

// Screen units per hundred columns for the range and point count; nothing
// when a count, velocity or range of 0 leaves it undefined.
std::optional<std::uint16_t> ColumnScaleFor(std::int32_t range, unsigned units, std::uint32_t velocity,
                                            std::uint16_t count) {
    if (count == 0)
        return std::nullopt;
    const float w = static_cast<float>(TruncateToInt32(range * 1.1));
    const float n = count;
    const float v = static_cast<float>(velocity);
    float scale = 0.0f;
    if (units == kUnitsUs) {
        scale = w * 80.0f / n / 100.0f;
    } else {
        if (velocity == 0)
            return std::nullopt;
        scale = units == kUnitsInch ? 160.0f / n * 10000.0f * w / v / 10.0f
                                    : 160.0f / n / 25.4f * 100000.0f * w / v / 100.0f;
    }
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(TruncateToInt32(scale)));
}

// --- DAC curve ---

std::size_t DacCapacity(unsigned mode) {
    if (mode == kDacCustom)
        return 23;
    if (mode == kDacJis)
        return 24;
    return kDacPoints;
}

// The column of a curve position as the start search counts it.
std::uint16_t CurveColumn(double x, const ScreenGeometry& geometry) {
    return ColumnOf(static_cast<int>(std::trunc(x)), geometry);
}

double CurveAmplitude(const DacCurve& curve, const std::vector<double>& slopes, std::size_t i, double x) {
    const DacPoint& a = curve.points[i];
    if (curve.mode != kDacJis)
        return a.amplitude * std::exp((x - a.position) * slopes[i]);
    if (i == 0)
        return curve.points[0].amplitude;
    const DacPoint& b = curve.points[i + 1];
    const double s =
        (static_cast<double>(b.amplitude) - a.amplitude) / (static_cast<double>(b.position) - a.position);
    return s * x + (a.amplitude - a.position * s);
}

std::size_t LeadingCurveSamples(const DacCurve& curve) {
    if (curve.step == 0.0)
        return 0;
    std::size_t count = 0;
    while (count < curve.samples.size() && curve.samples[count] != 0)
        ++count;
    return count;
}

// --- Rows ---

bool Emit(CsvOutput& out, const std::string& text) {
    return WriteOutputLine(text, out) != 0;
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

bool IsAmplitudeBox(unsigned dataType) {
    return dataType == 35 || dataType == 36;
}

// Box types of a setup: box 1 in the low seven bits of the reject word, boxes
// 2 and 3 in the high and low byte of the box word.
std::array<unsigned, 3> BoxTypes(const FlawSetup& setup) {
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
    const unsigned kind = entry.Kind();
    if (kind == kReadingWithAScan && block != nullptr) {
        const int a = dataType == 35 ? block->gate1Amplitude : block->gate2Amplitude;
        int v = a;
        if (a == kNothingDetected) {
            v = 0;
        } else if (setup.rectification() == kRfRectification) {
            v = a <= 256 ? 512 - 2 * a : 2 * a - 512;
        }
        return v == 0 ? 0 : TruncateToInt32(static_cast<float>(v) / 511.0f * 100.0f);
    }
    if (kind == kBScanReading)
        return 0;
    return static_cast<int>(((entry.word >> 13) & 0x7u) * 16 + (entry.at4 & 0xFu));
}

// Labels of boxes 2 and 3, which name the coating box in full.
std::string SecondaryBoxLabel(unsigned dataType) {
    if (dataType == 40)
        return GaugeText(1444);
    return MeasurementBoxLabel(dataType);
}

std::string NoteLetters(std::uint32_t word, bool amplitudeBox) {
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
    std::array<std::uint16_t, kMaxAScanSamples> samples{};
    for (std::size_t k = 0; k < kPeakPairs; ++k) {
        samples[2 * k] = block.peaks[k].first;
        samples[2 * k + 1] = block.peaks[k].second;
    }
    return samples;
}

// The thickness of a DAC point position, as the gauge lists its DAC table.
std::int32_t DacPointThickness(const FlawSetup& setup, std::uint16_t position) {
    if (position == 0)
        return 0;
    float k = 2.0f;
    if (setup.units() == kUnitsInch) {
        k = static_cast<float>(setup.velocity) / 100000.0f;
    } else if (setup.units() != kUnitsUs) {
        k = static_cast<float>(setup.velocity) * 25.4f / 100000.0f;
    }
    const float soundPath = static_cast<float>(position) * 10000.0f * k / -160.0f;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(setup.zero) - TruncateToInt32(soundPath));
}

} // namespace

std::string MeasurementBoxLabel(unsigned dataType) {
    if (dataType >= kBoxTypeCount || kBoxTypes[dataType].labelId == 0)
        return "";
    return GaugeText(kBoxTypes[dataType].labelId);
}

std::string FormatBoxValue(const MeasurementBox& box, int resolution, int units, bool thru) {
    if (box.dataType >= kBoxTypeCount)
        return "";
    const std::int32_t value = static_cast<std::int32_t>(box.value);
    const std::string zeroText = ZeroBlanked(Thickness(0, resolution, units, thru));
    switch (kBoxTypes[box.dataType].rule) {
    case BoxRule::kBlank:
        return kBlankText;
    case BoxRule::kSentinel:
        return value == kSentinel || value == 0 ? zeroText : Thickness(value, resolution, units, thru);
    case BoxRule::kSentinelNoZeroBlank:
        return value == kSentinel ? zeroText : Thickness(value, resolution, units, thru);
    case BoxRule::kTwoSentinels:
        return value == kSentinel || value == -6500000 ? zeroText : Thickness(value, resolution, units, thru);
    case BoxRule::kLimit:
        return value >= 200000000 || value == 0 ? zeroText : Thickness(value, resolution, units, thru);
    case BoxRule::kFloatNeverDoubled: {
        const float f = FloatValue(box.value);
        const std::string text = Thickness(TruncateToInt32(f), resolution, units, false);
        return f == 0.0f ? ZeroBlanked(text) : text;
    }
    case BoxRule::kFloatSentinel: {
        const float f = FloatValue(box.value);
        return f == 536870912.0f ? zeroText : Thickness(TruncateToInt32(f), resolution, units, thru);
    }
    case BoxRule::kDecimal:
        return value == 0 ? kBlankText : PrintfText("%d", value);
    case BoxRule::kDecimal512Blank:
        return value == 0 || value == 512 ? kBlankText : PrintfText("%d", value);
    case BoxRule::kSignedDecimal512Blank:
        return HighHalf(box.value) == 512 ? kBlankText : PrintfText("%d", HighHalf(box.value));
    case BoxRule::kWidth6:
        return HighHalf(box.value) >= 512 ? kBlankText : PrintfText("%6i", HighHalf(box.value));
    case BoxRule::kQuarters:
        return HighHalf(box.value) < 512 ? FormatFixed(HighHalf(box.value) * 0.25, 2, 6, '+').substr(0, 6)
                                         : kBlankText;
    case BoxRule::kOneDecimal: {
        const float f = FloatValue(box.value);
        return f == 0.0f ? kBlankText : FormatFixed(f, 1, 4, ' ').substr(0, 6);
    }
    case BoxRule::kOneDecimalZeroThickness: {
        const float f = FloatValue(box.value);
        return f == 0.0f ? zeroText : FormatFixed(f, 1, 4, ' ').substr(0, 6);
    }
    case BoxRule::kTenths:
        return TenthsText(HighHalf(box.value)).substr(0, 6);
    case BoxRule::kEmpty:
        return "";
    }
    return "";
}

std::optional<std::int16_t> ToScreenUnits(double length, unsigned units, std::uint32_t velocity,
                                          bool rounded) {
    const std::optional<float> q = ScreenQuotient(length, units, velocity);
    if (!q)
        return std::nullopt;
    const float scaled = *q * 100000.0f * 2.0f + (rounded ? 5000.0f : 0.0f);
    return LowSigned16(TruncateToInt32(scaled / 10000.0f));
}

std::uint16_t ColumnOf(int position, const ScreenGeometry& geometry) {
    if (!geometry.valid || geometry.scale == 0)
        return kNoColumn;
    const std::int16_t c = LowSigned16(position - geometry.zero - 2);
    if (c < geometry.delay)
        return kNoColumn;
    const int column = (c - geometry.delay) * 100 / geometry.scale;
    return static_cast<std::uint16_t>(std::min(column, geometry.pointCount + 1));
}

DacCurve BuildDacCurve(const FlawSetup& setup, const std::array<DacPoint, kDacPoints>& points) {
    DacCurve curve;
    curve.mode = setup.dacMode();
    curve.dacGain = setup.dacGain;
    if (curve.mode == kDacAsme3 || curve.mode == kDacCustom) {
        curve.offsets = {0, -60, -140, 0};
    } else if (curve.mode == kDacJis) {
        curve.offsets = {60, 0, -60, -120};
    }
    if (setup.dacOn() && curve.mode == kDacCustom) {
        curve.offsets[0] = setup.rlGain;
        curve.offsets[1] = setup.slGain;
        curve.offsets[2] = setup.elGain;
    }
    const std::size_t capacity = DacCapacity(curve.mode);
    for (const DacPoint& point : points) {
        if (point.amplitude == 0)
            break;
        if (curve.points.size() >= capacity || point.amplitude >= 511)
            continue;
        auto at = std::lower_bound(curve.points.begin(), curve.points.end(), point.position,
                                   [](const DacPoint& p, std::uint16_t pos) { return p.position < pos; });
        if (at != curve.points.end() && at->position == point.position) {
            at->amplitude = point.amplitude;
        } else {
            curve.points.insert(at, point);
        }
    }
    return curve;
}

bool EvaluateDacCurve(DacCurve& curve, const ScreenGeometry& geometry, double range) {
    const std::uint16_t n = geometry.pointCount;
    if (n == 0 || !geometry.valid)
        return false;
    curve.step = 0.0;
    if (curve.points.size() < 2)
        return false;
    curve.samples.fill(0);
    const double step = range / n;
    // A step that does not advance would never leave the curve.
    if (!(step > 0.0) || !std::isfinite(step))
        return false;

    std::vector<DacPoint>& p = curve.points;
    if (curve.mode == kDacJis || curve.mode == kDacCustom) {
        if (p.front().position != 0)
            p.insert(p.begin(), DacPoint{0, p.front().amplitude});
        if (curve.mode == kDacCustom && p.back().position < kLastScreenPosition) {
            p.push_back(DacPoint{kLastScreenPosition, p.back().amplitude});
        }
    }
    std::vector<double> slopes(p.size(), 0.0);
    if (curve.mode != kDacJis) {
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            slopes[i] = std::log(static_cast<double>(p[i].amplitude) / p[i + 1].amplitude) /
                        (static_cast<double>(p[i].position) - p[i + 1].position);
        }
    }
    curve.step = step;

    double x = p.front().position;
    bool found = false;
    for (; std::trunc(x) < p.back().position; x += step) {
        const std::uint16_t column = CurveColumn(x, geometry);
        if (column < n) {
            curve.startColumn = column;
            found = true;
            break;
        }
    }
    if (!found) {
        curve.startColumn = curve.startColumn >= kStartColumnNotFound ? kNoStartColumn : kStartColumnNotFound;
        return true;
    }

    const std::size_t wanted = std::min<std::size_t>(n, kDacCurveSamples);
    std::size_t stored = 0;
    for (std::size_t i = 0; i + 1 < p.size() && stored < wanted; ++i) {
        for (; x < p[i + 1].position && stored < wanted; x += step) {
            if (std::trunc(x) >= geometry.zero && x - geometry.zero - 2 >= geometry.delay) {
                const double a = CurveAmplitude(curve, slopes, i, x);
                curve.samples[stored++] =
                    static_cast<std::uint16_t>(std::clamp(TruncateToInt32(a), 0, 0xFFFF));
            }
        }
    }
    for (std::size_t k = 0; k < curve.factors.size(); ++k) {
        curve.factors[k] = std::pow(10.0, (curve.offsets[k] + curve.dacGain) / 10.0 / 20.0);
    }
    return true;
}

int EvaluateGateAlarm(const GateAlarmInput& input, const DacCurve& curve, const ScreenGeometry& geometry) {
    constexpr int kOff = 0, kHigh = 1, kLow = 2, kArmed = 5;
    int factorIndex = 0;
    switch (input.mode) {
    case 1:
        return input.amplitude > input.level && input.amplitude != kNothingDetected ? kHigh : kArmed;
    case 2:
        return input.amplitude == kNothingDetected ? kLow : kArmed;
    case 3:
        if (!geometry.valid)
            return kArmed;
        return input.position < input.minDepth + geometry.zero && input.position < kNoDetectionPosition
                   ? kLow
                   : kArmed;
    case 4:
    case 5:
    case 8:
    case 12:
        factorIndex = 0;
        break;
    case 6:
    case 9:
    case 13:
        factorIndex = 1;
        break;
    case 7:
    case 10:
    case 14:
        factorIndex = 2;
        break;
    case 11:
        factorIndex = 3;
        break;
    default:
        return kOff;
    }
    if (input.position >= kNoDetectionPosition || curve.startColumn == kNoStartColumn)
        return kArmed;
    const std::uint16_t column = ColumnOf(input.position, geometry);
    if (column == kNoColumn || column >= geometry.pointCount || column < curve.startColumn ||
        column > curve.startColumn + LeadingCurveSamples(curve) || column >= kDacCurveSamples) {
        return kArmed;
    }
    const double threshold = curve.samples[column - curve.startColumn] * curve.factors[factorIndex];
    return input.amplitude > std::min(TruncateToInt32(threshold), 511) ? kHigh : kArmed;
}

int EvaluateGate2Alarm(const FlawSetup& setup, const AScanBlock* block) {
    const unsigned mode = setup.gate2AlarmCode() & 0x1F;
    if (block == nullptr)
        return mode == 0 || mode > 14 ? 0 : 5;

    const unsigned units = setup.units();
    const std::uint16_t count =
        static_cast<std::uint16_t>(std::min<std::size_t>(block->count, kMaxAScanSamples));
    if (const auto scale = ColumnScaleFor(setup.range, units, setup.velocity, count))
        g_columnScale = *scale;

    const auto zero = ToScreenUnits(setup.zero, units, setup.velocity);
    const auto delayMagnitude =
        ToScreenUnits(std::fabs(static_cast<double>(setup.delay)), units, setup.velocity);
    const auto minDepth = ToScreenUnits(setup.gate2MinDepth, units, setup.velocity);
    const auto range = ToScreenUnits(static_cast<float>(setup.range * 1.1), units, setup.velocity, true);

    ScreenGeometry geometry;
    geometry.valid = zero && delayMagnitude && count != 0;
    geometry.zero = zero.value_or(0);
    geometry.delay = setup.delay < 0 ? LowSigned16(-delayMagnitude.value_or(0)) : delayMagnitude.value_or(0);
    geometry.scale = g_columnScale;
    geometry.pointCount = count;

    DacCurve curve = BuildDacCurve(setup, block->dac);
    EvaluateDacCurve(curve, geometry, range.value_or(0));

    GateAlarmInput input;
    input.mode = mode;
    input.level = setup.gate2Level;
    input.minDepth = minDepth.value_or(0);
    input.position = block->gate2Mti;
    input.amplitude = block->gate2Amplitude;
    return EvaluateGateAlarm(input, curve, geometry);
}

void ResetFlawColumnScale() {
    g_columnScale = 200;
}

bool WriteFlawReadingRow(const DataLoggerSession& session, const IndexEntry& entry, CsvOutput& out,
                         bool detailed, const AScanBlock* block) {
    const unsigned setupNumber = (entry.word >> 24) & 0x1Fu;
    const FlawSetup& setup = session.Setup(setupNumber).flaw;
    const std::array<unsigned, 3> types = BoxTypes(setup);
    const MeasurementBox box1 = Box(types[0], entry.at4);
    const std::string value1 = BoxValueText(setup, box1);

    if (!detailed) {
        if (entry.Kind() == kNoReading)
            return Emit(out, ",");
        return Emit(out, types[0] == 0 ? std::string(",") : value1 + ",");
    }
    if (entry.Kind() == kNoReading)
        return Emit(out, ",,,,,,,,,,,\n");

    const std::string units = UnitsText(setup.units());
    std::string row;
    if (types[0] == 0 || types[0] == 31) {
        row = PrintfText("%s,%s,,", units.c_str(), GaugeText(128));
    } else if (IsAmplitudeBox(types[0])) {
        row = PrintfText("%s,%s,%s %d%%,", units.c_str(), MeasurementBoxLabel(types[0]).c_str(),
                         value1.c_str(), AmplitudePercent(setup, entry, types[0], block));
    } else {
        row = PrintfText("%s,%s,%s,", units.c_str(), MeasurementBoxLabel(types[0]).c_str(), value1.c_str());
    }
    if (!Emit(out, row))
        return false;

    const MeasurementBox box2 = Box(types[1], entry.at8);
    const MeasurementBox box3 = Box(types[2], entry.at12);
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
    row += PrintfText("%s,%s,", OnOff((entry.word >> 20) & 1u), OnOff((entry.word >> 19) & 1u));
    const unsigned gate1 = block != nullptr ? (block->own.word >> 23) & 0x7u : (entry.word >> 21) & 0x7u;
    row += std::string(AlarmCodeText(gate1)) + ",";
    row += std::string(AlarmCodeText(EvaluateGate2Alarm(setup, block))) + "\n";
    return Emit(out, row);
}

bool WriteFlawWaveformExtras(const AScanBlock& block, const SetupRecord& record, CsvOutput& out) {
    const FlawSetup& setup = record.flaw;
    const std::size_t count = std::min<std::size_t>(block.count, kMaxAScanSamples);
    if ((block.own.word >> 16) & 1u) {
        const std::string title =
            PrintfText("\n,%s %s [%d][%d][%d][%d]\n,", "PEAK", "MAX DATA", block.count, block.secondIndex,
                       (block.flawFlags >> 13) & 0x7, (block.flawFlags >> 10) & 0x7);
        const std::array<std::uint16_t, kMaxAScanSamples> peaks = PeakSamples(block);
        if (!Emit(out, title) || !WriteSampleLines(peaks.data(), count, out))
            return false;
    }
    std::string lines;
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

    if (!((block.own.word >> 22) & 1u))
        return true;
    const unsigned dacMode = setup.dacMode();
    lines = PrintfText("\n,DAC,%s\n", dacMode <= kDacCustom ? GaugeText(1037 + dacMode) : "");
    lines += ",THICKNESS,AMPLITUDE,DETECTION COUNT\n";
    if (!Emit(out, lines))
        return false;
    const std::string unitsText = UnitsText(setup.units());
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
