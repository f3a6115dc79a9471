// Texts of measured and configured values, laid out as the gauge shows them
// on its display: fixed-point numbers cut into fixed fields, the decimal point
// placed by units and resolution, fixed texts for coded settings.
//
// Every number is formatted in the C locale. Fixed-point texts of floating
// values go through FormatFixed, which rounds ties away from zero as the
// gauge's own desktop software always did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace converter {

// Gauge classes handed to the formatters.
inline constexpr int kCorrosionClass = 0; // gauge type 5
inline constexpr int kPrecisionClass = 1; // gauge type 6
inline constexpr int kFlawClass = 2;      // gauge type 7

// The precision gauge's coating mode, whose values carry hundredths.
inline constexpr int kCoatingMeasMode = 5;

// printf-style composition for integer and text conversions ("%d", "%s",
// widths and precisions). Floating values go through FormatFixed instead.
std::string PrintfText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends the decimal digits of value ("%u", "%d") to text.
void AppendUnsigned(std::string& text, std::uint32_t value);
void AppendSigned(std::string& text, std::int32_t value);

// The number of decimal digits of value.
inline int DecimalLength(std::uint32_t value) {
    if (value >= 100000)
        return value >= 10000000 ? (value >= 1000000000  ? 10
                                    : value >= 100000000 ? 9
                                                         : 8)
                                 : (value >= 1000000 ? 7 : 6);
    return value >= 10000 ? 5 : value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// The digits of value ("%u") written at at, two at a time from a table;
// returns their end. Inline: the sample arrays of a detailed export, most of
// its bytes, are written through it.
inline char* WriteDecimalDigits(char* at, std::uint32_t value) {
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = static_cast<char>('0' + i / 10);
            pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
        return pairs;
    }();
    char* const end = at + DecimalLength(value);
    char* p = end;
    std::uint32_t rest = value;
    while (rest >= 100) {
        const std::uint32_t pair = rest % 100;
        rest /= 100;
        p -= 2;
        p[0] = kPairs[2 * pair];
        p[1] = kPairs[2 * pair + 1];
    }
    if (rest >= 10) {
        p -= 2;
        p[0] = kPairs[2 * rest];
        p[1] = kPairs[2 * rest + 1];
    } else {
        *--p = static_cast<char>('0' + rest);
    }
    return end;
}

// "%<width>.<digits>u": at least digits digits, then padded with spaces.
std::string PaddedUnsigned(std::uint64_t value, int width, int digits);

// The "%<sign><width>.<precision>f" text of a value. sign is 0, ' ' or '+'.
// Exact halves round away from zero; NaN and infinities print as 0.0.
std::string FormatFixed(double value, int precision, int width = 0, char sign = 0);

// Float-to-integer conversions toward zero that never leave the target's
// range: NaN and infinities give 0, values beyond the range its limit.
std::int32_t TruncateToInt32(double value);
std::uint32_t TruncateToUint32(double value);

// The largest magnitude a value worked out in 64 bits takes: doubled,
// rounded or offset by any 32-bit value it still fits. Thickness texts
// show larger ones as it.
inline constexpr std::int64_t kLargestMagnitude = std::int64_t{1} << 62;
// Toward zero within that magnitude; NaN and infinities give 0.
std::int64_t TruncateToInt64(double value);

// A thickness-like value (ten-thousandths of the unit; hundredths in the
// coating mode of the precision gauge). doubled: the flaw detector's
// through-transmission mode, which shows twice the value except in US.
// Any value a file holds, or the difference of two, is shown without
// wrapping: its row and its digits come from the same sum.
std::string FormatThickness(std::int64_t value, int units, int resolution, int gaugeClass, bool doubled,
                            int measMode);
// The same text written at at, which has room for kThicknessTextSize
// characters; returns its end.
inline constexpr std::size_t kThicknessTextSize = 16;
char* WriteThickness(char* at, std::int64_t value, int units, int resolution, int gaugeClass, bool doubled,
                     int measMode);

// A-scan delay or range of the precision gauge.
std::string FormatWindowLength(std::int64_t value, int units, int measMode, int gaugeClass);

// B-scan encoder distance of the flaw detector: steps × encoder step, with
// the unit text ("0.1412 IN"). An encoder model without a step gives "".
std::string FormatDistance(std::uint16_t stepCount, int encoderModel, int units, std::uint32_t userStep);

// Blanking time of the precision gauge, in ten-thousandths of a microsecond:
// 10000 gives "1.00 US".
std::string FormatTime(std::int32_t value);

// The pulser parameters of the precision setup: 84 (C3 blank) and 85 (echo
// window) take a time as FormatTime, 89 the voltage code, 90 the transducer
// frequency in tenths of a megahertz. Other parameters give "".
std::string FormatPulser(int parameter, std::int32_t value);

// Gate alarm mode text of the flaw setup, at least four characters.
std::string FormatGateAlarm(int code);

// Temperature given in degrees Fahrenheit; units 1 shows Celsius.
std::string FormatTemperature(std::int16_t fahrenheit, int units);

// B-scan encoder resolution of the thickness gauges from the setup's B-scan
// word. userStepFactor is 100 for the corrosion and 1000 for the precision
// setup. An encoder model without a step gives "".
std::string FormatEncoderResolution(std::uint16_t bscanWord, std::uint32_t userStep, int units,
                                    int resolution, int gaugeClass, std::uint32_t userStepFactor);

// Gain text of the thickness gauges: mode 4 is the manual gain in dB, modes
// 0-3 and 5 the gauge's named gains; other modes give "".
std::string FormatGain(int gainMode, int gain);
// The same text written at at, which has room for kGainTextSize characters;
// returns its end.
inline constexpr std::size_t kGainTextSize = 24;
char* WriteGain(char* at, int gainMode, int gain);

} // namespace converter
