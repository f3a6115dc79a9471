/*
 * Works out the gate 2 alarm state of a flaw-detector reading from its setup and its A-scan block.
 * EvaluateGate2Alarm converts zero, delay, minimum depth and range to screen units and derives the
 * screen geometry. It then builds the DAC curve from the block's points and samples it column by
 * column. Last, EvaluateGateAlarm compares the gate's position and amplitude with the level, with
 * the minimum depth or with the sampled curve. ColumnOf, which maps a screen position to an A-scan
 * column, is shared by the curve sampling and the alarm check. The result is 0 (off), 1 (high), 2
 * (low) or 5 (armed).
 */
#include "FlawGateAlarm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ValueFormat.h"

namespace converter {

using namespace nativefile;

namespace {

constexpr std::uint16_t kLastScreenPosition = 16383;

// --- Screen geometry ---

std::optional<float> ScreenQuotient(double length, unsigned units, std::uint32_t velocity) {
    // Lengths in inches are divided by velocity / 80, lengths in millimetres are first turned into
    // inches, and microseconds are divided by 2500; any other unit gives 1. Example: inches with
    // velocity 8000 gives a divisor of 100, so a length of 2 gives 0.02.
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
std::optional<std::uint32_t> ColumnScaleFor(std::int32_t range, unsigned units, std::uint32_t velocity,
                                            std::uint16_t count) {
    if (count == 0)
        return std::nullopt;
    // Example, microseconds: range 1000 gives w = 1100, and with 400 points the scale is 1100 × 80
    // / 400 / 100 = 2.2, which truncates to 2.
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
    return TruncateToUint32(scale);
}

// --- DAC curve ---

std::size_t DacCapacity(unsigned mode) {
    // Custom curves keep at most 23 points, JIS curves 24, and the other modes kDacPoints.
    if (mode == kDacCustom)
        return 23;
    if (mode == kDacJis)
        return 24;
    return kDacPoints;
}

double CurveAmplitude(const DacCurve& curve, const std::vector<double>& slopes, std::size_t i, double x) {
    const DacPoint& a = curve.points[i];
    // Outside JIS, amplitude grows exponentially along the segment's slope. JIS keeps the first
    // segment flat at the first amplitude and draws a straight line through points i and i + 1 for
    // the later ones.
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
    // An unevaluated curve (step 0) has no samples; otherwise only the nonzero samples from the
    // front are counted.
    if (curve.step == 0.0)
        return 0;
    std::size_t count = 0;
    while (count < curve.samples.size() && curve.samples[count] != 0)
        ++count;
    return count;
}

} // namespace

std::optional<std::int64_t> ToScreenUnits(double length, unsigned units, std::uint32_t velocity,
                                          bool rounded) {
    const std::optional<float> q = ScreenQuotient(length, units, velocity);
    if (!q)
        return std::nullopt;
    // The result is q × 20, truncated, or rounded half up when rounded is set. Example: q = 1.23
    // gives 24, or 25 when rounded.
    const float scaled = *q * 100000.0f * 2.0f + (rounded ? 5000.0f : 0.0f);
    return TruncateToInt64(scaled / 10000.0f);
}

// Example: zero 10, delay 0, scale 50 and position 112 give c = 100 and column 100 × 100 / 50 =
// 200. Any result is capped at pointCount + 1, past the last column.
std::uint16_t ColumnOf(int position, const ScreenGeometry& geometry) {
    if (!geometry.valid || geometry.scale == 0)
        return kNoColumn;
    const std::uint16_t past = static_cast<std::uint16_t>(geometry.pointCount + 1);
    const std::int64_t c = position - geometry.zero - 2;
    if (c < geometry.delay)
        return kNoColumn;
    // A distance too far to count in hundredths lies past every column.
    std::int64_t distance = 0;
    if (__builtin_sub_overflow(c, geometry.delay, &distance) ||
        distance > std::numeric_limits<std::int64_t>::max() / 100)
        return past;
    return static_cast<std::uint16_t>(std::min<std::int64_t>(distance * 100 / geometry.scale, past));
}

// Points are read up to the first zero amplitude. Points with an amplitude of 511 or more are
// skipped, and so is any point after capacity is reached. The rest are kept sorted by position,
// and a repeated position replaces the earlier amplitude. Example: (50,100), (20,80), (50,120)
// gives (20,80), (50,120).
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

// Curve sampling needs a valid geometry, at least two points and a step of range / n that is
// positive and finite.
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
        // JIS and custom curves are extended back to position 0 with the first amplitude. Custom
        // curves are also extended forward to the last screen position with the last amplitude.
        if (p.front().position != 0)
            p.insert(p.begin(), DacPoint{0, p.front().amplitude});
        if (curve.mode == kDacCustom && p.back().position < kLastScreenPosition) {
            p.push_back(DacPoint{kLastScreenPosition, p.back().amplitude});
        }
    }
    std::vector<double> slopes(p.size(), 0.0);
    if (curve.mode != kDacJis) {
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            // Each slope makes a_i × exp((x − pos_i) × slope) reach a_(i+1) at pos_(i+1).
            // Positions are distinct and amplitudes nonzero, as BuildDacCurve and the extensions
            // above ensure.
            slopes[i] = std::log(static_cast<double>(p[i].amplitude) / p[i + 1].amplitude) /
                        (static_cast<double>(p[i].position) - p[i + 1].position);
        }
    }
    curve.step = step;

    // The curve is walked at x = first position + k x step. Stretches where
    // nothing can happen are passed over at once, so a tiny step costs no
    // more than the positions it crosses.
    const double first = p.front().position;
    const int last = p.back().position;
    // A step too small to count the walk in is no step either.
    if ((65536.0 + last - first) / step > 1e12)
        return false;
    const auto at = [&](std::uint64_t k) { return first + static_cast<double>(k) * step; };
    // The first k after 'after' whose x reaches 'target'.
    const auto firstReaching = [&](std::uint64_t after, double target) {
        const double estimate = std::ceil((target - first) / step);
        std::uint64_t k =
            std::max<std::uint64_t>(after + 1, estimate > 0 ? static_cast<std::uint64_t>(estimate) : 0);
        while (at(k) < target)
            ++k;
        while (k > after + 1 && at(k - 1) >= target)
            --k;
        return k;
    };

    std::uint64_t k = 0;
    bool found = false;
    // The search for the first column on screen tests integer positions one by one but jumps k
    // straight to the next position that could be on screen.
    for (int position = static_cast<int>(std::trunc(at(0))); position < last;) {
        if (ColumnOf(position, geometry) < n) {
            curve.startColumn = ColumnOf(position, geometry);
            found = true;
            break;
        }
        int next = position + 1;
        while (next < last && ColumnOf(next, geometry) >= n)
            ++next;
        if (next >= last)
            break;
        k = firstReaching(k, next);
        position = static_cast<int>(std::trunc(at(k)));
    }
    if (!found) {
        // With no column on screen, startColumn is set to kStartColumnNotFound, or to
        // kNoStartColumn if it already held kStartColumnNotFound or more. The call still returns
        // true, with no samples stored.
        curve.startColumn = curve.startColumn >= kStartColumnNotFound ? kNoStartColumn : kStartColumnNotFound;
        return true;
    }

    // Samples start where x is past both the zero and the delay.
    const double visible = std::max<double>(geometry.zero, geometry.delay + geometry.zero + 2.0);
    const std::size_t wanted = std::min<std::size_t>(n, kDacCurveSamples);
    std::size_t stored = 0;
    std::size_t segment = 0;
    // At most min(n, kDacCurveSamples) samples are stored, and storing stops once x passes the
    // last curve point. An x before the visible start jumps ahead without storing anything.
    while (stored < wanted) {
        const double x = at(k);
        while (segment + 1 < p.size() && x >= p[segment + 1].position)
            ++segment;
        if (segment + 1 >= p.size())
            break;
        if (std::trunc(x) >= geometry.zero && x - geometry.zero - 2 >= geometry.delay) {
            const double a = CurveAmplitude(curve, slopes, segment, x);
            curve.samples[stored++] = static_cast<std::uint16_t>(std::clamp(TruncateToInt32(a), 0, 0xFFFF));
            ++k;
        } else {
            k = firstReaching(k, visible);
        }
    }
    for (std::size_t i = 0; i < curve.factors.size(); ++i) {
        // Example: an offset of -60 with dacGain 0 gives 10^(-0.3), about 0.501.
        curve.factors[i] = std::pow(10.0, (curve.offsets[i] + curve.dacGain) / 10.0 / 20.0);
    }
    return true;
}

int EvaluateGateAlarm(const GateAlarmInput& input, const DacCurve& curve, const ScreenGeometry& geometry) {
    constexpr int kOff = 0, kHigh = 1, kLow = 2, kArmed = 5;
    int factorIndex = 0;
    switch (input.mode) {
    case 1:
        // An amplitude above the level counts as high only when the gate detected something.
        return input.amplitude > input.level && input.amplitude != kNothingDetected ? kHigh : kArmed;
    case 2:
        return input.amplitude == kNothingDetected ? kLow : kArmed;
    case 3:
        // Depths only: unlike the curve modes it needs no A-scan points.
        if (!input.minDepth)
            return kArmed;
        return input.position - geometry.zero < *input.minDepth && input.position < kNoDetectionPosition
                   ? kLow
                   : kArmed;
    case 4:
    // Modes 4 to 14 compare the amplitude with the curve scaled by the factor the mode selects;
    // any unlisted mode is off.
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
    // Only a column on screen, at or after the curve's start and covered by its stored samples can
    // be compared with the curve.
    if (column == kNoColumn || column >= geometry.pointCount || column < curve.startColumn ||
        column > curve.startColumn + LeadingCurveSamples(curve) || column >= kDacCurveSamples) {
        return kArmed;
    }
    // Example: sample 200 with factor 0.501 gives 100.2, which truncates to 100, so an amplitude
    // of 120 is high. The threshold never exceeds 511.
    const double threshold = curve.samples[column - curve.startColumn] * curve.factors[factorIndex];
    return input.amplitude > std::min(TruncateToInt32(threshold), 511) ? kHigh : kArmed;
}

int EvaluateGate2Alarm(const FlawSetup& setup, const AScanBlock* block) {
    // Only the low 5 bits of the code select the mode.
    const unsigned mode = setup.gate2AlarmCode() & 0x1F;
    if (block == nullptr)
        return mode == 0 || mode > 14 ? 0 : 5;

    const unsigned units = setup.units();
    const std::uint16_t count =
        static_cast<std::uint16_t>(std::min<std::size_t>(block->count, kMaxAScanSamples));
    const auto scale = ColumnScaleFor(setup.range, units, setup.velocity, count);

    const auto zero = ToScreenUnits(setup.zero, units, setup.velocity);
    const auto delayMagnitude =
        ToScreenUnits(std::fabs(static_cast<double>(setup.delay)), units, setup.velocity);
    const auto minDepth = ToScreenUnits(setup.gate2MinDepth, units, setup.velocity);
    const auto range = ToScreenUnits(static_cast<float>(setup.range * 1.1), units, setup.velocity, true);

    ScreenGeometry geometry;
    // When the geometry is invalid, ColumnOf gives kNoColumn and curve sampling is refused, so the
    // curve modes answer armed.
    geometry.valid = zero && delayMagnitude && scale && count != 0;
    geometry.zero = zero.value_or(0);
    // The magnitude is converted and then negated, so a negative delay truncates toward zero just
    // as a positive one does.
    geometry.delay = setup.delay < 0 ? -delayMagnitude.value_or(0) : delayMagnitude.value_or(0);
    geometry.scale = scale.value_or(0);
    geometry.pointCount = count;

    DacCurve curve = BuildDacCurve(setup, block->dac);
    EvaluateDacCurve(curve, geometry, range.value_or(0));

    GateAlarmInput input;
    input.mode = mode;
    input.level = setup.gate2Level;
    // Without a zero there is no minimum depth, and mode 3 then answers armed.
    if (zero) // MIN compares depths from the zero
        input.minDepth = minDepth;
    input.position = block->gate2Mti;
    input.amplitude = block->gate2Amplitude;
    return EvaluateGateAlarm(input, curve, geometry);
}

} // namespace converter
