#pragma once
// The gauge's own screen arithmetic, repeated so that the overlays land where
// the gauge drew them: setup distances in units of 0.0001 (inch, millimetre
// or microsecond) and velocities in units of 0.00001 become sample positions
// (80 MHz, there and back) and waveform columns. Single precision, as the
// gauge computes it.
#include <string_view>

#include "dataview/SetupNotesPanes.h"

namespace dataview {

namespace GaugeUnits {
constexpr int kInch = 0;
constexpr int kMillimetre = 1;
constexpr int kMicrosecond = 2;
} // namespace GaugeUnits

// "IN", "MM" and "US"; any other text keeps the code of the last computation.
int UnitsCodeOf(std::string_view units, int previous);

// Truncation toward zero; negative and non-finite values read 0, values past
// the range saturate.
unsigned TruncToUnsigned(double value);

float DistanceToScreenX(unsigned distance, unsigned offset, unsigned velocity, int units);
unsigned DistanceToSample(unsigned distance, unsigned offset, unsigned velocity, int units);
// Samples per screen column times 100 over width columns.
unsigned ScaleLegDistance(unsigned range, unsigned velocity, int units, int width);
// Screen column of a sample: -1 before the start, width + 1 past the end.
int PositionToColumn(unsigned sample, unsigned start, int width, unsigned scale);

// The setup of one reading in the gauge's units.
struct GaugeScreen {
    unsigned velocity = 0, delay = 0, range = 0, zero = 0;
    int width = 0; // waveform columns (the reading's sample count)
    int units = GaugeUnits::kInch;
    unsigned scale = 0;       // of ScaleLegDistance over 110 % of the range
    unsigned startSample = 0; // of the delay
    // Nothing can be placed on a screen without velocity, columns or scale.
    bool Usable() const { return velocity > 0 && width > 0 && scale > 0; }
};
// unitsCode carries the units of the last computation from plot to plot.
GaugeScreen MakeGaugeScreen(const SetupValues& setup, int width, int& unitsCode);

} // namespace dataview
