/*
 * Checks the formatters that turn stored numbers into fixed-width cell texts: thickness in each
 * gauge class's rows, window lengths, encoder distances and resolutions, times, pulser fields,
 * alarm and gain names, temperatures, and the rounding and clamping helpers beneath them. Most
 * checks pin exact strings, blanks included, because the fields have fixed widths. One sweep sends
 * values at and past both ends of the 32-bit range through every mix of class, units, resolution,
 * doubling and mode. It checks only the sign and the leading digits, since many such values are
 * too wide for their field.
 */
#include "ValueFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace converter;

namespace {

// One FormatThickness call and the exact text it must give. The value carries four implied
// decimals, so 12345 in inches is 1.2345. A gaugeClass of 0, 1 or 2 selects the corrosion,
// precision or flaw rows, doubled stands for through transmission, and measMode 5 selects the
// precision gauge's coating rows.
struct ThicknessCase {
    std::int32_t value;
    int units;
    int resolution;
    int gaugeClass;
    bool doubled;
    int measMode;
    const char* expected;
};

class FormatThicknessTest : public testing::TestWithParam<ThicknessCase> {};

// The streamed fields name the failing case, because a parameterized failure otherwise shows only
// its index.
TEST_P(FormatThicknessTest, MatchesGaugeDisplay) {
    const ThicknessCase& c = GetParam();
    EXPECT_EQ(FormatThickness(c.value, c.units, c.resolution, c.gaugeClass, c.doubled, c.measMode),
              c.expected)
        << c.value << " units " << c.units << " res " << c.resolution << " class " << c.gaugeClass;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatThicknessTest,
    testing::Values(
        // Corrosion gauge, inches.
        ThicknessCase{12345, 0, 0, 0, false, 0, " 1.23"}, ThicknessCase{12345, 0, 1, 0, false, 0, " 1.235"},
        ThicknessCase{345, 0, 0, 0, false, 0, " 0.03"}, ThicknessCase{0, 0, 0, 0, false, 0, " 0.00"},
        ThicknessCase{1000000, 0, 0, 0, false, 0, "100.0"},
        ThicknessCase{1234567, 0, 0, 0, false, 0, "123.4"},
        ThicknessCase{1234567, 0, 1, 0, false, 0, "123.45"},
        ThicknessCase{-12345, 0, 0, 0, false, 0, "-1.23"},
        ThicknessCase{-123456, 0, 0, 0, false, 0, "-12.35"}, ThicknessCase{-5000, 0, 0, 0, false, 0, "-0.50"},
        // A value that rounds across a row's limit takes the wider row.
        ThicknessCase{999950, 0, 0, 0, false, 0, "100.0"}, ThicknessCase{999949, 0, 0, 0, false, 0, "99.99"},
        // Corrosion gauge, millimetres and microseconds.
        ThicknessCase{123456, 1, 0, 0, false, 0, " 12.3"}, ThicknessCase{123456, 1, 1, 0, false, 0, " 12.35"},
        ThicknessCase{-123456, 1, 0, 0, false, 0, "-12.3"},
        ThicknessCase{12345678, 1, 0, 0, false, 0, "123.4"},
        ThicknessCase{123456, 2, 0, 0, false, 0, " 12.3"},
        // Flaw detector: four integer places for large millimetre values.
        ThicknessCase{12345678, 1, 0, 2, false, 0, "1235"},
        ThicknessCase{10000000, 1, 0, 2, false, 0, "1000"},
        ThicknessCase{10000000, 1, 1, 2, false, 0, "1000.0"},
        ThicknessCase{9999500, 1, 0, 2, false, 0, "1000"}, ThicknessCase{9999499, 1, 0, 2, false, 0, "999.9"},
        ThicknessCase{12345678, 2, 0, 2, false, 0, "123.4"},
        // Through transmission shows twice the value, except in microseconds.
        ThicknessCase{5000, 0, 0, 2, true, 0, " 1.00"}, ThicknessCase{5000, 2, 0, 2, true, 0, "  0.5"},
        ThicknessCase{5000, 2, 0, 2, false, 0, "  0.5"},
        // Precision gauge: any non-zero resolution is high.
        ThicknessCase{5000, 0, 1, 1, false, 0, "0.5000"}, ThicknessCase{5000, 0, 2, 1, false, 0, "0.5000"},
        ThicknessCase{12345, 0, 0, 1, false, 0, " 1.235"}, ThicknessCase{123456, 0, 1, 1, false, 0, "12.346"},
        ThicknessCase{-5000, 0, 1, 1, false, 0, "-0.5000"},
        ThicknessCase{123456, 1, 1, 1, false, 0, "12.346"},
        ThicknessCase{123456, 1, 0, 1, false, 0, " 12.35"},
        ThicknessCase{999996, 1, 1, 1, false, 0, "100.00"},
        // Precision gauge, coating mode (hundredths).
        ThicknessCase{999, 0, 1, 1, false, 5, "  9.99"}, ThicknessCase{12345, 0, 0, 1, false, 5, " 123.4"},
        ThicknessCase{12345, 1, 1, 1, false, 5, " 123.5"},
        ThicknessCase{1234567, 1, 0, 1, false, 5, " 1234"}));

// The third argument 5 is honoured only for gauge class 1. There 5000 reads as "5.00", so that
// mode counts hundredths, while mode 0 reads 1234 as " 1.234" in inches and " 12.34" in
// millimetres.
TEST(FormatWindowLength, CoatingModeAndNormalFields) {
    EXPECT_EQ(FormatWindowLength(0, 0, 5, 1), "  0.00");
    EXPECT_EQ(FormatWindowLength(5000, 0, 5, 1), "  5.00");
    EXPECT_EQ(FormatWindowLength(-5000, 0, 5, 1), " -5.00");
    EXPECT_EQ(FormatWindowLength(0, 1, 5, 1), "   0.0");
    EXPECT_EQ(FormatWindowLength(0, 0, 4, 1), " 0.000");
    EXPECT_EQ(FormatWindowLength(1234, 0, 0, 1), " 1.234");
    EXPECT_EQ(FormatWindowLength(1234, 1, 0, 1), " 12.34");
    // Coating mode only counts for the precision gauge.
    EXPECT_EQ(FormatWindowLength(0, 0, 5, 0), " 0.000");
}

// The digits of a text without its sign, blanks and point.
std::string DigitsOf(const std::string& text) {
    std::string digits;
    // Only ASCII digits are kept, so " -1.50" yields "150".
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Whether a thickness text shows the leading digits of the magnitude
// rounded by one of the addends, behind the zeros of its field (a field cut
// before its digits shows none).
bool ShowsLeadingDigits(const std::string& text, std::uint64_t magnitude) {
    // The text passes when its digits are a prefix of the magnitude plus one of the addends, with
    // up to five zeros in front. For example, magnitude 12345 shown as " 1.235" has digits "1235",
    // a prefix of 12345 + 5 = 12350. A text such as " 0.03" for 345 matches "00345" once two zeros
    // are put in front. An empty digit string is a prefix of every field.
    const std::string digits = DigitsOf(text);
    for (std::uint64_t addend : {0, 5, 50, 500, 5000}) {
        for (std::size_t zeros = 0; zeros <= 5; ++zeros) {
            const std::string field = std::string(zeros, '0') + std::to_string(magnitude + addend);
            if (field.compare(0, digits.size(), digits) == 0)
                return true;
        }
    }
    return false;
}

// A value at either end of its type, doubled or not, in every row: the text
// shows the leading digits of the rounded magnitude itself, never of a sum
// that wrapped.
TEST(FormatThickness, ValuesAtTheEndsOfTheirTypes) {
    constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    // A difference of two 32-bit values reaches past either end.
    const std::int64_t values[] = {
        kInt32Min, kInt32Min + 1,         kInt32Min + 49,       -1, 0, 1, kInt32Max - 49, kInt32Max - 4,
        kInt32Max, kInt32Max - kInt32Min, kInt32Min - kInt32Max};
    for (const std::int64_t value : values) {
        // A negative value becomes its magnitude by subtracting it from zero in unsigned 64-bit
        // arithmetic, so -1 gives 1 and no signed negation takes place.
        const std::uint64_t magnitude = value < 0 ? 0u - static_cast<std::uint64_t>(value) : value;
        for (int gaugeClass : {0, 1, 2}) {
            for (int units : {0, 1, 2, 3}) {
                for (int resolution : {0, 1}) {
                    for (bool doubled : {false, true}) {
                        for (int measMode : {0, 5}) {
                            const std::string text =
                                FormatThickness(value, units, resolution, gaugeClass, doubled, measMode);
                            // The expected magnitude is doubled for through transmission in every
                            // unit except 2, which matches the microsecond cases in the table
                            // above.
                            const std::uint64_t shown = magnitude * (doubled && units != 2 ? 2 : 1);
                            EXPECT_TRUE(ShowsLeadingDigits(text, shown))
                                << value << " class " << gaugeClass << " units " << units << " res "
                                << resolution << " doubled " << doubled << " mode " << measMode << ": \""
                                << text << "\"";
                            // The sign must come first even where the field is cut down to its
                            // leading digits.
                            EXPECT_EQ(text[0] == '-', value < 0) << value << ": \"" << text << "\"";
                        }
                    }
                }
            }
        }
    }
    // The through-transmission value near 2^31, doubled past 32 bits.
    EXPECT_EQ(FormatThickness(kInt32Max, 0, 0, 2, true, 2), "429.4");
}

// User encoder steps of any 32-bit value: the distance is the product itself.
TEST(FormatDistance, LargestUserSteps) {
    constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
    // 65535 x 429496729500 / 1000 = 28147068167782, and in millimetres
    // 65535 x 10909216929300 / 1000 = 714935531461675: their first digits.
    EXPECT_EQ(FormatDistance(65535, 3, 0, kLargest), "28.147 IN");
    EXPECT_EQ(FormatDistance(65535, 3, 1, kLargest), "714.93 MM");
    // 64 x 4294967295000 ten-millionths of an inch, through single precision.
    EXPECT_EQ(FormatEncoderResolution(2u << 10 | 3u << 6 | 63u, kLargest, 0, 0, 0, 1000), "27487790.6944");
}

// With model 0 the last argument goes unused: 10 steps give 0.1412 IN, 100 give 1.4124 and 1000
// give 14.124, and the millimetre form 3.588 is about 0.14124 × 25.4. Model 3 takes its step from
// the last argument, so one step of 65536 gives 0.6553 IN. Units 2 prints in inches like units 0.
TEST(FormatDistance, EncoderSteps) {
    EXPECT_EQ(FormatDistance(10, 0, 0, 0), "0.1412 IN");
    EXPECT_EQ(FormatDistance(10, 0, 2, 0), "0.1412 IN");
    EXPECT_EQ(FormatDistance(10, 0, 1, 0), " 3.588 MM");
    EXPECT_EQ(FormatDistance(1, 3, 0, 65536), "0.6553 IN");
    EXPECT_EQ(FormatDistance(100, 0, 0, 0), "1.4124 IN");
    EXPECT_EQ(FormatDistance(1000, 0, 0, 0), "14.124 IN");
    // A distance that rounds up to the wider field takes it.
    EXPECT_EQ(FormatDistance(1, 3, 1, 393699), "100.00 MM");
    // Encoder models without a step have no distance.
    EXPECT_EQ(FormatDistance(10, 4, 0, 0), "");
    EXPECT_EQ(FormatDistance(10, 7, 1, 0), "");
}

// The input is read in ten-thousandths of a microsecond and shown with two decimals and a sign
// where negative. The last case is 32767 × 125 = 4095875, shown as 409.58.
TEST(FormatTime, TenThousandthsOfMicroseconds) {
    EXPECT_EQ(FormatTime(10000), "1.00 US");
    EXPECT_EQ(FormatTime(1000), "0.10 US");
    EXPECT_EQ(FormatTime(-1000), "-0.10 US");
    EXPECT_EQ(FormatTime(125), "0.01 US");
    EXPECT_EQ(FormatTime(0), "0.00 US");
    EXPECT_EQ(FormatTime(32767 * 125), "409.58 US");
}

// The first argument selects the field. Fields 84 and 85 are times read as in FormatTime. Field 89
// is a voltage code: 0, 1 and 3 give 30, 60 and 120 V, and 9 falls back to 30 V. Field 90 is a
// frequency in tenths of a megahertz written with no leading zero, so 5 gives ".5". Another field,
// such as 36, gives an empty text.
TEST(FormatPulser, TimesVoltagesAndFrequencies) {
    EXPECT_EQ(FormatPulser(84, 5000), "0.50 US");
    EXPECT_EQ(FormatPulser(85, 125), "0.01 US");
    EXPECT_EQ(FormatPulser(89, 0), "30 V");
    EXPECT_EQ(FormatPulser(89, 1), "60 V");
    EXPECT_EQ(FormatPulser(89, 3), "120 V");
    EXPECT_EQ(FormatPulser(89, 9), "30 V");
    EXPECT_EQ(FormatPulser(90, 225), "22.5 MHZ");
    EXPECT_EQ(FormatPulser(90, 50), "5.0 MHZ");
    EXPECT_EQ(FormatPulser(90, 5), ".5 MHZ");
    EXPECT_EQ(FormatPulser(90, 0), ".0 MHZ");
    EXPECT_EQ(FormatPulser(90, 1000), "10.0 MHZ");
    EXPECT_EQ(FormatPulser(36, 1000), "");
}

// Most names are padded to four characters. Codes 7 and 8 carry six-character decibel texts, and
// codes with no name, such as 16 and 200, give four blanks.
TEST(FormatGateAlarm, CodesPaddedToFour) {
    EXPECT_EQ(FormatGateAlarm(0), "OFF ");
    EXPECT_EQ(FormatGateAlarm(1), "POS ");
    EXPECT_EQ(FormatGateAlarm(3), "MIN ");
    EXPECT_EQ(FormatGateAlarm(4), "ASME");
    EXPECT_EQ(FormatGateAlarm(7), "-14 DB");
    EXPECT_EQ(FormatGateAlarm(8), "+6 DB ");
    EXPECT_EQ(FormatGateAlarm(12), " RL ");
    EXPECT_EQ(FormatGateAlarm(15), " PR ");
    EXPECT_EQ(FormatGateAlarm(16), "    ");
    EXPECT_EQ(FormatGateAlarm(200), "    ");
}

// A second argument of 1 shows Celsius with one decimal, and 0 or 2 show the stored value as whole
// Fahrenheit. At -32768 the Celsius text runs wide and ends in a blank where the unit letter would
// be.
TEST(FormatTemperature, FahrenheitAndCelsius) {
    EXPECT_EQ(FormatTemperature(212, 1), " 100.4 C");
    EXPECT_EQ(FormatTemperature(212, 0), " 212 F");
    EXPECT_EQ(FormatTemperature(32, 1), " 0.4 C");
    EXPECT_EQ(FormatTemperature(-40, 1), "-39.6 C");
    EXPECT_EQ(FormatTemperature(-40, 2), " -40 F");
    EXPECT_EQ(FormatTemperature(-32768, 1), "-18221.8 ");
}

// Only words with bit 0x0800 set produce a resolution, shown with seven decimals. The millimetre
// form is the inch form times 25.4 (0.0141243 × 25.4 ≈ 0.3587572). The words 0x0000 and 0x0400
// give a zero field in the width of their units, and the value 9 in the field at bit 6 gives an
// empty text.
TEST(FormatEncoderResolution, EncodedModeOnly) {
    EXPECT_EQ(FormatEncoderResolution(0x0800, 0, 0, 0, 0, 100), "0.0141243");
    EXPECT_EQ(FormatEncoderResolution(0x0800, 0, 1, 0, 0, 100), "0.3587572");
    EXPECT_EQ(FormatEncoderResolution(0x0800 | (3 << 6) | 1, 10, 0, 0, 0, 100), "0.0002000");
    EXPECT_EQ(FormatEncoderResolution(0x0800 | (3 << 6), 10, 0, 0, 1, 1000), "0.0010000");
    EXPECT_EQ(FormatEncoderResolution(0x0000, 0, 0, 0, 0, 100), " 0.00");
    EXPECT_EQ(FormatEncoderResolution(0x0400, 0, 1, 1, 0, 100), "  0.00");
    EXPECT_EQ(FormatEncoderResolution(0x0800 | (9 << 6), 0, 0, 0, 0, 100), "");
}

// Mode 4 shows the value in decibels and marks 0 as MIN and 94 as MAX. Modes 0 to 3 and 5 show
// names padded to four characters, and modes -1 and 6 give an empty text.
TEST(FormatGain, NamedAndManualModes) {
    EXPECT_EQ(FormatGain(4, 0), "0 DB MIN");
    EXPECT_EQ(FormatGain(4, 94), "94DB MAX");
    EXPECT_EQ(FormatGain(4, 40), "40DB");
    EXPECT_EQ(FormatGain(0, 0), "LOW ");
    EXPECT_EQ(FormatGain(1, 0), "STD ");
    EXPECT_EQ(FormatGain(2, 0), "HIGH");
    EXPECT_EQ(FormatGain(3, 0), "AGC ");
    EXPECT_EQ(FormatGain(5, 0), "STD ");
    EXPECT_EQ(FormatGain(6, 0), "");
    EXPECT_EQ(FormatGain(-1, 0), "");
}

// Halves round away from zero, judged on the binary value. The literals 1.005 and 2.675 are stored
// just below their halves and round down, while 0.125 and 0.15625 are exact in binary and round
// up.
TEST(FormatFixed, HalvesRoundAwayFromZero) {
    EXPECT_EQ(FormatFixed(15625 / 100000.0f, 4), "0.1563");
    EXPECT_EQ(FormatFixed(-0.15625, 4), "-0.1563");
    EXPECT_EQ(FormatFixed(0.125, 2), "0.13");
    EXPECT_EQ(FormatFixed(0.5, 0), "1");
    EXPECT_EQ(FormatFixed(9.5, 0), "10");
    EXPECT_EQ(FormatFixed(1.005, 2), "1.00"); // just below the half in binary
    EXPECT_EQ(FormatFixed(2.675, 2), "2.67");
    EXPECT_EQ(FormatFixed(0.2330, 4), "0.2330");
}

// The third argument is a minimum width, padded with blanks on the left, and the fourth is the
// character shown before a non-negative value. A negative value still shows its minus sign. NaN
// and infinity print as zero with the requested decimals, and a large finite value is written out
// in full.
TEST(FormatFixed, SignWidthAndNonFiniteValues) {
    EXPECT_EQ(FormatFixed(1.5, 1, 4, ' '), " 1.5");
    EXPECT_EQ(FormatFixed(-1.5, 2, 6, '+'), " -1.50");
    EXPECT_EQ(FormatFixed(1.5, 2, 6, '+'), " +1.50");
    EXPECT_EQ(FormatFixed(0.0, 5, 0, '+'), "+0.00000");
    EXPECT_EQ(FormatFixed(std::nan(""), 1, 4, ' '), " 0.0");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 2), "0.00");
    EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
}

TEST(Truncate, StaysInRange) {
    EXPECT_EQ(TruncateToInt32(-2.7), -2);
    EXPECT_EQ(TruncateToInt32(2.7), 2);
    EXPECT_EQ(TruncateToInt32(1e10), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TruncateToInt32(-1e10), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
    EXPECT_EQ(TruncateToUint32(-1.0), 0u);
    EXPECT_EQ(TruncateToUint32(5e9), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(TruncateToUint32(std::numeric_limits<double>::infinity()), 0u);
    EXPECT_EQ(TruncateToUint32(3587572.2), 3587572u);
}

} // namespace
