/*
 * Repeats the gauge's integer screen arithmetic. Setup text becomes scaled unsigned values, and
 * distances become sample positions through velocity and units. Sample positions then become
 * waveform columns through a scale of samples per column times 100. MakeGaugeScreen ties these
 * together for one reading, and the overlays then call DistanceToSample and PositionToColumn with
 * its fields.
 */
#include "dataview/GaugeScreen.h"

#include <cmath>
#include <limits>

#include "core/CrtNumber.h"

namespace dataview {

int UnitsCodeOf(std::string_view units, int previous) {
    // The comparison is exact, so lower-case or padded text keeps previous.
    if (units == "IN")
        return GaugeUnits::kInch;
    if (units == "MM")
        return GaugeUnits::kMillimetre;
    if (units == "US")
        return GaugeUnits::kMicrosecond;
    return previous;
}

unsigned TruncToUnsigned(double value) {
    // Written as !(value > 0) so that NaN falls to 0 along with zero and negatives.
    if (!(value > 0))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(value);
}

float DistanceToScreenX(unsigned distance, unsigned offset, unsigned velocity, int units) {
    // Inch and millimetre use velocity/80 as the divisor; microseconds replace it with 2500 and
    // ignore velocity. Example: distance 10000 (1 inch) at velocity 23300 gives t = 291.25, x =
    // 10000 / 291.25 * 100000 * 2 ≈ 6866953.
    float t = static_cast<float>(velocity) / 80.0f;
    float e = static_cast<float>(distance);
    if (units == GaugeUnits::kMillimetre)
        e = static_cast<float>(static_cast<double>(distance) / 25.4);
    else if (units == GaugeUnits::kMicrosecond)
        t = 2500.0f;
    return (e / t * 100000.0f + static_cast<float>(offset)) * 2.0f;
}

unsigned DistanceToSample(unsigned distance, unsigned offset, unsigned velocity, int units) {
    // Continuing the example, 6866953 / 10000 truncates to sample 686.
    return TruncToUnsigned(DistanceToScreenX(distance, offset, velocity, units) / 10000.0f);
}

unsigned ScaleLegDistance(unsigned range, unsigned velocity, int units, int width) {
    if (units == GaugeUnits::kMicrosecond)
        return TruncToUnsigned(range * 0.2857 / 100);
    float f = 160.0f / static_cast<float>(width);
    if (units == GaugeUnits::kInch)
        f = f * 10000.0f;
    else
        f = static_cast<float>(f / 25.4 * 100000);
    f = f * static_cast<float>(range) / static_cast<float>(velocity);
    f = units == GaugeUnits::kInch ? f / 10.0f : f / 100.0f;
    return TruncToUnsigned(f);
}

int PositionToColumn(unsigned sample, unsigned start, int width, unsigned scale) {
    // A sample exactly at the start is column 0, and one before it is -1.
    if (static_cast<int>(sample) <= static_cast<int>(start))
        return sample < start ? -1 : 0;
    if (scale == 0)
        return width + 1;
    // Example: sample 1000, start 686, scale 400 gives (314 * 100) / 400 = column 78.
    const unsigned e = (sample - start) * 100u / scale;
    return e > static_cast<unsigned>(width) ? width + 1 : static_cast<int>(e);
}

GaugeScreen MakeGaugeScreen(const SetupValues& setup, int width, int& unitsCode) {
    const auto setupFloat = [](const std::string& text) { return static_cast<float>(crt::Atof(text)); };
    GaugeScreen s;
    s.velocity = TruncToUnsigned(setupFloat(setup.velocity) * 100000.0f);
    s.delay = TruncToUnsigned(setupFloat(setup.delay) * 10000.0f);
    s.range = TruncToUnsigned(setupFloat(setup.range) * 10000.0f);
    s.zero = TruncToUnsigned(setupFloat(setup.zero) * 10000.0f);
    s.width = width;
    unitsCode = UnitsCodeOf(setup.units, unitsCode);
    s.units = unitsCode;
    if (s.velocity == 0 || width <= 0)
        return s;
    s.scale = ScaleLegDistance(TruncToUnsigned(s.range * 1.1), s.velocity, s.units, width);
    s.startSample = DistanceToSample(s.delay, 0, s.velocity, s.units);
    return s;
}

} // namespace dataview
