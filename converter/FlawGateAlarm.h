#pragma once
// The gate-2 alarm of a flaw-detector reading, worked out from its saved
// A-scan against the gate level or the DAC curve of the reading's setup, as
// the gauge shows it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "nativefile/RecordIndex.h"
#include "nativefile/SetupRecord.h"

namespace converter {

inline constexpr std::uint16_t kNoStartColumn = 0xFFFF;
inline constexpr std::uint16_t kStartColumnNotFound = 0xFFFE;
inline constexpr std::uint16_t kNoColumn = 0xFFFF;
inline constexpr std::size_t kDacCurveSamples = 318;

// How screen positions map to A-scan columns for one reading. Lengths are
// held whole: a setup far off the screen maps no position to a column
// rather than wrapping onto one.
struct ScreenGeometry {
    bool valid = false;      // false when a velocity, count or scale of 0 forbids it
    std::int64_t zero = 0;   // ZERO in screen units
    std::int64_t delay = 0;  // DELAY in screen units
    std::uint32_t scale = 0; // screen units per hundred columns
    std::uint16_t pointCount = 0;
};

// A setup length in screen units for the units and velocity; nothing when
// the velocity is 0 for inches or millimetres. rounded: the rounded form.
std::optional<std::int64_t> ToScreenUnits(double length, unsigned units, std::uint32_t velocity,
                                          bool rounded = false);
// The column of a screen position; kNoColumn before the delay.
std::uint16_t ColumnOf(int position, const ScreenGeometry& geometry);

struct DacCurve {
    std::vector<nativefile::DacPoint> points; // ascending positions
    unsigned mode = 0;                        // 0 ASME, 1 ASME 3, 2 JIS, 3 CUSTOM
    std::int16_t dacGain = 0;
    std::array<int, 4> offsets{}; // tenths of a dB
    std::array<double, 4> factors{};
    double step = 0.0;
    std::uint16_t startColumn = kNoStartColumn;
    std::array<std::uint16_t, kDacCurveSamples> samples{};
};

// The curve of a setup (mode, gain, curve offsets) with the saved DAC points.
DacCurve BuildDacCurve(const nativefile::FlawSetup& setup,
                       const std::array<nativefile::DacPoint, nativefile::kDacPoints>& points);
// Places the curve on the A-scan's columns; false when it cannot be placed.
bool EvaluateDacCurve(DacCurve& curve, const ScreenGeometry& geometry, double range);

struct GateAlarmInput {
    unsigned mode = 0; // the gate alarm code of the setup, 0 off
    std::uint16_t level = 0;
    std::optional<std::int64_t> minDepth; // screen units; nothing when the velocity forbids converting it
    std::uint16_t position = 0;
    std::uint16_t amplitude = 0;
};
inline constexpr std::uint16_t kNothingDetected = 512;
inline constexpr std::uint16_t kNoDetectionPosition = 16351;

// Alarm code: 0 off, 1 high, 2 low, 5 armed but not triggered or not evaluable.
int EvaluateGateAlarm(const GateAlarmInput& input, const DacCurve& curve, const ScreenGeometry& geometry);

// The gate-2 alarm code of a reading; block is its saved A-scan or null.
// Everything it uses is the reading's own: a reading whose setup and A-scan
// give no column scale leaves the curve modes unevaluable.
int EvaluateGate2Alarm(const nativefile::FlawSetup& setup, const nativefile::AScanBlock* block);

} // namespace converter
