/*
 * Turns gauge values into fixed-width text: thicknesses, window lengths, encoder distances, times,
 * pulser settings, gains, temperatures and general fixed-point numbers. Most thickness-like fields
 * print an integer with printf-style padding, keep at most six characters, and insert a decimal
 * point after a chosen number of integer characters. SelectThicknessRows picks those widths from
 * units, resolution, gauge class and measurement mode. Fractional numbers are printed with
 * std::to_chars, with exact halves rounded up. The Write functions fill a caller's buffer and
 * return its end, and the Format functions wrap them in strings.
 */
#include "ValueFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string_view>

#include "GaugeTextTables.h"

namespace converter {

namespace {

// B-scan encoder steps in ten-millionths of an inch, by encoder model; model
// 3 is the user encoder, whose step comes from the setup.
constexpr std::uint32_t kEncoderSteps[] = {141243, 30680, 28000};
// Models 0 to 2 take their step from the table, and model 3 takes it from the setup; any other
// model is unknown.
constexpr int kUserEncoderModel = 3;

// The first integer characters of a field, then "." and the decimals, written
// at at; returns the end. at has room for the field and the point.
char* WriteDecimalField(char* at, std::string_view field, int integers, int decimals) {
    // Fields are a few characters long: copied without a call.
    const std::size_t size = field.size();
    // integers is held between 0 and the field size. Decimals are truncated to what the field
    // holds: "012345" with 2 integers and 3 decimals gives "01.234".
    const std::size_t point = std::min(static_cast<std::size_t>(std::max(integers, 0)), size);
    for (std::size_t i = 0; i < point; ++i)
        *at++ = field[i];
    if (decimals > 0) {
        *at++ = '.';
        const std::size_t last = std::min(point + static_cast<std::size_t>(decimals), size);
        for (std::size_t i = point; i < last; ++i)
            *at++ = field[i];
    }
    return at;
}

std::string PlaceDecimalPoint(std::string_view field, int integers, int decimals) {
    // One character more than the field leaves room for the point.
    std::string text(field.size() + 1, ' ');
    text.resize(
        static_cast<std::size_t>(WriteDecimalField(text.data(), field, integers, decimals) - text.data()));
    return text;
}

// The longest "%u" of a 64-bit value.
constexpr int kMostDecimalDigits = 20;

// "%<width>.<digits>u" written at at; returns the end. at has room for
// max(width, digits, 20) characters.
char* WritePaddedUnsigned(char* at, std::uint64_t value, int width, int digits) {
    char printed[kMostDecimalDigits];
    char* printedEnd = printed;
    // A zero value with zero digits prints nothing, as printf's "%.0u" does.
    if (value != 0 || digits != 0) {
        printedEnd = value <= std::numeric_limits<std::uint32_t>::max()
                         ? WriteDecimalDigits(printed, static_cast<std::uint32_t>(value))
                         : std::to_chars(printed, printed + sizeof printed, value).ptr;
    }
    const int length = static_cast<int>(printedEnd - printed);
    // For value 42, width 6 and 5 digits: length 2, number 5 and total 6 give " 00042".
    const int number = std::max(digits, length);
    const int total = std::max(width, number);
    char* const zeros = at + (total - number);
    char* const first = zeros + (number - length);
    while (at < zeros)
        *at++ = ' ';
    while (at < first)
        *at++ = '0';
    return std::copy(printed, printedEnd, at);
}

// Adds one unit in the last place of a decimal magnitude text ("0.1562").
std::string IncrementLastDigit(std::string digits) {
    // The carry runs leftwards past the point: "0.1999" gives "0.2000", and "9.99" gives "10.00".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// "%.*f" of a non-negative finite value. std::to_chars prints the exact
// binary value rounded to nearest, as the C library does, without the locale.
std::string FixedText(double magnitude, int precision) {
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, precision);
    // A text too long for the buffer is printed again with PrintfText.
    if (result.ec != std::errc{})
        return PrintfText("%.*f", precision, magnitude);
    return std::string(buffer, result.ptr);
}

// |value| with the given decimals, exact halves rounded up. The exact binary
// value is printed, so a half is recognised from enough extra digits: a
// double's expansion ends long before 40 further places.
std::string RoundedMagnitude(double magnitude, int precision) {
    constexpr int kExtraDigits = 40;
    const std::string exact = FixedText(magnitude, precision + kExtraDigits);
    const std::size_t point = exact.find('.');
    const std::size_t cut = point + 1 + precision;
    // cut is the first digit beyond the precision. A half is a 5 followed only by zeros. For
    // example, 0.125 at precision 2 is exact in binary, so it becomes "0.13", whereas rounding to
    // nearest even would give "0.12".
    bool half = exact[cut] == '5';
    for (std::size_t i = cut + 1; half && i < exact.size(); ++i)
        half = exact[i] == '0';
    if (!half)
        return FixedText(magnitude, precision);
    // At precision 0 only the text before the point is incremented: 2.5 gives "2", then "3".
    return IncrementLastDigit(exact.substr(0, precision > 0 ? cut : point));
}

// A field's print width, its integers before the point and decimals after, the addend added to
// round, and the threshold below which a negative value gives up one integer place.
struct ThicknessField {
    int width;
    int precision; // below 0: the five-digit pattern; else the coating-mode pattern
    int integers;
    int decimals;
    std::uint64_t addend;
    std::uint64_t threshold;
};

struct ThicknessRows {
    bool hasLower;
    ThicknessField lower;
    std::uint64_t limit; // the lower row serves rounded values below it
    ThicknessField upper;
};

// For corrosion in units 0 at resolution 0, the lower row {6, 2 integers, 2 decimals, addend 50}
// serves values with v + 50 below 1000000, and the upper row serves the rest.
ThicknessRows SelectThicknessRows(int units, int resolution, int gaugeClass, int measMode) {
    if (gaugeClass != kPrecisionClass) {
        const bool high = resolution == 1;
        if (units == 0) {
            const std::uint32_t addend = high ? 5 : 50;
            return {true,
                    {6, -1, 2, high ? 3 : 2, addend, 100000},
                    1000000,
                    {6, -1, 3, high ? 2 : 1, addend, 1000000}};
        }
        // Units other than 0 use one general row, except for the flaw class in units 1, which adds
        // a wider upper row.
        const ThicknessField general{7, -1, 3, high ? 2 : 1, high ? 50u : 500u, 1000000};
        if (gaugeClass == kFlawClass && units == 1) {
            return {true, general, 10000000, {7, -1, 4, high ? 1 : 0, high ? 500u : 5000u, 1000000}};
        }
        return {false, {}, 0, general};
    }
    // For the precision class, hasLower equals high, so resolution 0 always uses the upper row.
    const bool high = resolution != 0;
    if (measMode != kCoatingMeasMode) {
        if (units == 0)
            return {high, {5, -1, 1, 4, 0, 0}, 100000, {6, -1, 2, 3, 5, 100000}};
        return {high, {6, -1, 2, 3, 5, 100000}, 1000000, {7, -1, 3, 2, 50, 1000000}};
    }
    if (units == 0)
        return {high, {4, 3, 3, 2, 0, 0}, 100000, {5, 3, 4, 1, 0, 0}};
    return {high, {5, 3, 4, 1, 5, 100000}, 1000000, {6, 2, 5, 0, 50, 100000}};
}

// A thickness-like field printed as "%*.5lu" of v + addend and cut to six
// characters, the decimal point placed by the field.
std::string FormatFiveDigitField(std::uint64_t v, int width, int integers, int decimals,
                                 std::uint64_t addend) {
    // For v 12345, width 6, 2 integers, 3 decimals and addend 5: 12350 is printed as " 12350",
    // which becomes " 1.235".
    const std::string field = PaddedUnsigned(v + addend, width, 5).substr(0, 6);
    return PlaceDecimalPoint(field, integers, decimals);
}

// In 64 bits, as every product of a step below: a user step of any 32-bit
// value times its factor, the count and 25.4 never wraps.
std::uint64_t EncoderStep(int encoderModel, std::uint32_t userStep, std::uint32_t userFactor, int units,
                          bool* known) {
    std::uint64_t step = 0;
    *known = true;
    if (encoderModel >= 0 && encoderModel < kUserEncoderModel) {
        step = kEncoderSteps[encoderModel];
    } else if (encoderModel == kUserEncoderModel) {
        step = std::uint64_t{userStep} * userFactor;
    } else {
        *known = false;
    }
    if (units == 1)
        step = static_cast<std::uint64_t>(static_cast<double>(step) * 25.4);
    return step;
}

template <typename Integer> void AppendDecimal(std::string& text, Integer value) {
    // Sixteen characters hold any 32-bit value with its sign.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

} // namespace

std::string PrintfText(const char* format, ...) {
    // One pass into a stack buffer serves nearly every text; only a longer
    // one is formatted again at its size.
    char buffer[256];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass uses a copy, so args stays usable for the second pass.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::string text;
    // A length of zero or below, which is an empty result or a formatting error, gives an empty
    // text.
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
        text.assign(buffer, static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}

std::string FormatFixed(double value, int precision, int width, char sign) {
    // A non-finite value prints as zero.
    if (!std::isfinite(value))
        value = 0.0;
    std::string text;
    // signbit also marks -0.0 as negative. The '+' or ' ' sign appears only on non-negative
    // values: 1.5 with precision 1, width 6 and '+' gives "  +1.5".
    if (std::signbit(value)) {
        text = "-";
    } else if (sign == '+' || sign == ' ') {
        text = sign;
    }
    // A negative precision means six decimals, as printf's default.
    text += RoundedMagnitude(std::fabs(value), precision < 0 ? 6 : precision);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

void AppendUnsigned(std::string& text, std::uint32_t value) {
    AppendDecimal(text, value);
}

void AppendSigned(std::string& text, std::int32_t value) {
    AppendDecimal(text, value);
}

std::string PaddedUnsigned(std::uint64_t value, int width, int digits) {
    // The buffer holds the largest of width, digits and 20 characters, which is the most
    // WritePaddedUnsigned writes.
    std::string text(static_cast<std::size_t>(std::max({width, digits, kMostDecimalDigits})), ' ');
    text.resize(
        static_cast<std::size_t>(WritePaddedUnsigned(text.data(), value, width, digits) - text.data()));
    return text;
}

std::int32_t TruncateToInt32(double value) {
    if (!std::isfinite(value))
        return 0;
    // Out-of-range values are clamped to the limits, and NaN or infinity gives 0.
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::uint32_t TruncateToUint32(double value) {
    // Zero, negative and non-finite values all give 0.
    if (!std::isfinite(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

std::int64_t TruncateToInt64(double value) {
    if (!std::isfinite(value))
        return 0;
    constexpr double kLargest = static_cast<double>(kLargestMagnitude);
    // Clamped to plus or minus kLargestMagnitude before the conversion.
    return static_cast<std::int64_t>(std::clamp(value, -kLargest, kLargest));
}

char* WriteThickness(char* at, std::int64_t value, int units, int resolution, int gaugeClass, bool doubled,
                     int measMode) {
    // The magnitude is taken in unsigned arithmetic, which also covers the most negative 64-bit
    // value.
    std::uint64_t v = value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    v = std::min<std::uint64_t>(v, kLargestMagnitude);
    // Doubling applies to every unit except units 2.
    if (doubled && units != 2)
        v *= 2;

    // The row follows the rounded value, so a value that rounds up across a
    // row's limit is shown in the wider row.
    const ThicknessRows rows = SelectThicknessRows(units, resolution, gaugeClass, measMode);
    ThicknessField field = rows.upper;
    // For corrosion in units 0 at resolution 0, v = 999960 plus 50 reaches 1000000, so the upper
    // row is used.
    if (rows.hasLower && v + rows.lower.addend < rows.limit)
        field = rows.lower;

    const std::uint64_t rounded = v + field.addend;
    // The minus sign takes one place of the width, and a value below the threshold also loses one
    // integer place. For example, -1234 becomes "-0.12" where 1234 becomes " 0.12".
    if (value < 0) {
        --field.width;
        *at++ = '-';
        if (rounded < field.threshold)
            --field.integers;
    }
    char printed[kMostDecimalDigits + 2];
    char* end = printed;
    if (field.precision < 0) {
        // The five-digit pattern prints at least five digits. The coating pattern prints a leading
        // space, then field.precision digits.
        end = WritePaddedUnsigned(end, rounded, field.width, 5);
    } else {
        *end++ = ' ';
        end = WritePaddedUnsigned(end, rounded, field.width, field.precision);
    }
    // Only the first six printed characters are kept before the point is placed.
    const std::string_view shown(printed, std::min<std::size_t>(static_cast<std::size_t>(end - printed), 6));
    return WriteDecimalField(at, shown, field.integers, field.decimals);
}

std::string FormatThickness(std::int64_t value, int units, int resolution, int gaugeClass, bool doubled,
                            int measMode) {
    char text[kThicknessTextSize];
    return std::string(text, WriteThickness(text, value, units, resolution, gaugeClass, doubled, measMode));
}

std::string FormatWindowLength(std::int64_t value, int units, int measMode, int gaugeClass) {
    const bool coating = measMode == kCoatingMeasMode && gaugeClass == kPrecisionClass;
    // A zero coating window gets a fixed text.
    if (coating && value == 0)
        return units == 0 ? "  0.00" : "   0.0";
    int integers = 0;
    int pad = 0;
    int decimals = 0;
    if (units == 0) {
        integers = coating ? 3 : 2;
        pad = 3;
        decimals = coating ? 2 : 3;
    } else {
        integers = coating ? 4 : 3;
        pad = 2;
        decimals = coating ? 1 : 2;
    }
    // The coating pattern prints a signed value through printf. Other patterns print unsigned with
    // decimals + 1 digits: 1234 in units 0 gives " 1234", which becomes " 1.234".
    const std::string field =
        coating ? PrintfText("%*.*lld", pad + integers, decimals, static_cast<long long>(value))
                : PaddedUnsigned(static_cast<std::uint64_t>(value), 5, decimals + 1);
    return PlaceDecimalPoint(field.substr(0, 5), integers, decimals);
}

std::string FormatDistance(std::uint16_t stepCount, int encoderModel, int units, std::uint32_t userStep) {
    bool known = false;
    const std::uint64_t step = EncoderStep(encoderModel, userStep, 100, units, &known);
    if (!known)
        return "";
    // The distance is the step count times the step, divided by 1000.
    const std::uint64_t v = stepCount * step / 1000;
    std::string number;
    if (units == 1) {
        // As for thicknesses, the field follows the rounded value.
        number = v + 5 < 1000000 ? FormatFiveDigitField(v, 6, 2, 3, 5) : FormatFiveDigitField(v, 7, 3, 2, 50);
    } else {
        // In inches, values below 100000 get one integer and four decimals.
        number = v < 100000 ? FormatFiveDigitField(v, 5, 1, 4, 0) : FormatFiveDigitField(v, 6, 2, 3, 5);
    }
    return number + (units == 1 ? " MM" : " IN");
}

std::string FormatTime(std::int32_t value) {
    // At least five digits, left-aligned. The last four digits give two decimals, and the final
    // two are dropped: 1000 gives "01000", which becomes "0.10 US".
    const std::string printed = PrintfText("%-5.5d", value);
    const std::size_t n = printed.size();
    return printed.substr(0, n - 4) + "." + printed.substr(n - 4, 2) + " US";
}

std::string FormatPulser(int parameter, std::int32_t value) {
    switch (parameter) {
    case 84:
    case 85:
        return FormatTime(value);
    case 89:
        // Codes 1 to 3 name a voltage; any other code prints as "30 V".
        switch (value) {
        case 1:
            return "60 V";
        case 2:
            return "90 V";
        case 3:
            return "120 V";
        default:
            return "30 V";
        }
    case 90: {
        // The point goes before the last of the first three digits: 50 gives "5.0 MHZ", and 225
        // gives "22.5 MHZ".
        const std::string digits = PrintfText("%d", value).substr(0, 3);
        return digits.substr(0, digits.size() - 1) + "." + digits.back() + " MHZ";
    }
    default:
        return "";
    }
}

std::string FormatGateAlarm(int code) {
    // Indexed by code - 5 for codes 5 to 15: code 5 gives " 0 DB ".
    static const char* const kCurveTexts[] = {" 0 DB ", "-6 DB ", "-14 DB", "+6 DB ", " 0 DB ", "-6 DB ",
                                              "-12 DB", " RL ",   " SL ",   " EL ",   " PR "};
    std::string text;
    switch (code) {
    case 0:
        text = GaugeText(128);
        break;
    case 1:
        text = GaugeText(980);
        break;
    case 2:
        text = GaugeText(981);
        break;
    case 3:
        text = GaugeText(163);
        break;
    case 4:
        text = "ASME";
        break;
    default:
        text = code >= 5 && code <= 15 ? kCurveTexts[code - 5] : "    ";
        break;
    }
    // Padded to at least four characters; longer texts are kept whole.
    if (text.size() < 4)
        text.resize(4, ' ');
    return text;
}

std::string FormatTemperature(std::int16_t fahrenheit, int units) {
    std::string text;
    if (units == 1) {
        // Adding 4 before dividing by 9 moves the result up: 212 F gives 904 / 9, about 100.44,
        // which prints as " 100.4 C". The text is cut to nine characters.
        const float celsius = static_cast<float>((fahrenheit - 32) * 5 + 4) / 9.0f;
        text = FormatFixed(celsius, 1, 4, ' ') + " C";
    } else {
        text = PrintfText("%4i F", fahrenheit);
    }
    return text.substr(0, 9);
}

std::string FormatEncoderResolution(std::uint16_t bscanWord, std::uint32_t userStep, int units,
                                    int resolution, int gaugeClass, std::uint32_t userStepFactor) {
    constexpr int kEncodedMode = 2;
    // Bits 10 and 11 choose the B-scan mode, and only mode 2 has an encoder distance; any other
    // mode shows a zero thickness. The model is in bits 6 to 9, and bits 0 to 5 hold the step
    // count less one. For example, model 0 with count bits 9 gives 10 × 141243 = 1412430, printed
    // as about "0.1412430".
    if (((bscanWord >> 10) & 3) != kEncodedMode) {
        return FormatThickness(0, units, resolution, gaugeClass, false, 0);
    }
    bool known = false;
    const std::uint64_t step = EncoderStep((bscanWord >> 6) & 0xF, userStep, userStepFactor, units, &known);
    if (!known)
        return "";
    const std::uint64_t distance = ((bscanWord & 0x3Fu) + 1) * step;
    return FormatFixed(static_cast<float>(distance) / 10000000.0, 7).substr(0, 13);
}

char* WriteGain(char* at, int gainMode, int gain) {
    constexpr int kManualGain = 4;
    // Manual gain prints the number left-aligned in two characters, then DB. 0 adds " MIN" and 94
    // adds " MAX", and 5 gives "5 DB".
    if (gainMode == kManualGain) {
        // "%-2dDB"
        char* const start = at;
        at = std::to_chars(at, at + 11, gain).ptr;
        if (at - start < 2)
            *at++ = ' ';
        at = std::copy_n("DB", 2, at);
        if (gain == 0)
            at = std::copy_n(" MIN", 4, at);
        if (gain == 94)
            at = std::copy_n(" MAX", 4, at);
        return at;
    }
    // Other modes from 0 to 5 print four characters of gauge text 48 + mode, padded with spaces. A
    // mode outside that range writes nothing.
    if (gainMode < 0 || gainMode > 5)
        return at;
    // "%-4.4s"
    const std::string_view name = GaugeText(48 + gainMode);
    const std::size_t shown = std::min<std::size_t>(name.size(), 4);
    at = std::copy_n(name.data(), shown, at);
    return std::fill_n(at, 4 - shown, ' ');
}

std::string FormatGain(int gainMode, int gain) {
    char text[kGainTextSize];
    return std::string(text, WriteGain(text, gainMode, gain));
}

} // namespace converter
