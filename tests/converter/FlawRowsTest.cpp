/*
 * Checks the flaw-detector formatting and alarm logic. It covers how a measurement box value
 * prints for each data type, the box labels, conversion to screen units and columns, building and
 * sampling the DAC curve, the gate alarm codes, and the rows and waveform extras written to a
 * CsvOutput. A curve is built from its table with BuildDacCurve and placed on a ScreenGeometry
 * with EvaluateDacCurve; only then can EvaluateGateAlarm read its samples. Gate-2 alarm checks
 * also make sure nothing from one reading carries into the next. Row checks collect output into a
 * string and strip CR, so the expected texts use plain LF.
 */
#include "FlawRows.h"
#include "FlawGateAlarm.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "CsvOutput.h"
#include "nativefile/DataLoggerSession.h"

using namespace converter;
using namespace nativefile;

namespace {

// The output's lines end in CR LF; the expected texts are written with LF.
std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Gives a float's IEEE bit pattern as the 32-bit value word, for the box types whose values are
// floats.
std::uint32_t FloatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
// Places a signed 16-bit value in the word's upper half through its unsigned pattern, so −5
// becomes 0xFFFB0000.
std::uint32_t HighHalf(std::int16_t value) {
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(value)) << 16;
}

// One FormatBoxValue check: the data type, the raw value word, the thru flag and the exact text
// expected.
struct BoxCase {
    unsigned dataType;
    std::uint32_t value;
    bool thru;
    const char* expected;
};

class FormatBoxValueTest : public testing::TestWithParam<BoxCase> {};

TEST_P(FormatBoxValueTest, InchesStandardResolution) {
    const BoxCase& c = GetParam();
    // Widths count: blanks, the "  .  " mark and leading spaces are all part of the expected
    // field.
    EXPECT_EQ(FormatBoxValue({c.dataType, c.value}, 0, 0, c.thru), c.expected) << "type " << c.dataType;
}

// Worked cases: type 1 prints 12345 as " 1.23", and 5000 with thru as " 1.00". Type 3 prints the
// float 1234.9 with thru as " 0.12", scaled like the integers. Type 6 prints −17 as "-17" but 0 as
// blanks. Type 10 prints 300 but blanks 512. Types 29, 37 and 41 print nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Rules, FormatBoxValueTest,
    testing::Values(
        BoxCase{0, 123, false, "      "}, BoxCase{31, 0, false, "      "}, BoxCase{1, 12345, false, " 1.23"},
        BoxCase{1, 0, false, "  .  "}, BoxCase{1, 536870911, false, "  .  "}, BoxCase{1, 5000, true, " 1.00"},
        BoxCase{40, 0, false, "  .  "}, BoxCase{3, FloatBits(1234.9f), true, " 0.12"},
        BoxCase{3, FloatBits(0.0f), false, "  .  "}, BoxCase{5, FloatBits(536870912.0f), false, "  .  "},
        BoxCase{5, FloatBits(5000.7f), true, " 1.00"}, BoxCase{6, 0, false, "      "},
        BoxCase{6, static_cast<std::uint32_t>(-17), false, "-17"},
        BoxCase{7, FloatBits(0.0f), false, "      "}, BoxCase{7, FloatBits(12.34f), false, " 12.3"},
        BoxCase{8, 200000000, false, "  .  "}, BoxCase{8, 12345, false, " 1.23"},
        BoxCase{10, 512, false, "      "}, BoxCase{10, 300, false, "300"},
        BoxCase{12, HighHalf(512), false, "      "}, BoxCase{12, HighHalf(-5), false, "-5"},
        BoxCase{13, HighHalf(511), false, "   511"}, BoxCase{13, HighHalf(512), false, "      "},
        BoxCase{14, HighHalf(-6), false, " -1.50"}, BoxCase{27, HighHalf(-6), false, " -1.50"},
        BoxCase{14, HighHalf(8), false, " +2.00"}, BoxCase{14, HighHalf(600), false, "      "},
        BoxCase{28, 0, false, " 0.00"}, BoxCase{28, 536870911, false, "  .  "},
        BoxCase{32, static_cast<std::uint32_t>(-6500000), false, "  .  "}, BoxCase{29, 5, false, ""},
        BoxCase{37, 5, false, ""}, BoxCase{41, 5, false, ""}, BoxCase{38, HighHalf(123), false, " 12.3 "},
        BoxCase{38, HighHalf(-123), false, "-12.3 "}, BoxCase{38, HighHalf(-5), false, "-0.5 "},
        BoxCase{38, HighHalf(5), false, " 0.5 "}, BoxCase{39, FloatBits(0.0f), false, "  .  "},
        BoxCase{39, FloatBits(2.5f), false, " 2.5"},
        // A NaN prints as 0.0 would.
        BoxCase{7, 0x7FC00000u, false, "      "}, BoxCase{3, 0x7F800000u, false, "  .  "}));

TEST(MeasurementBoxLabel, LabelsByType) {
    // Type 31 is labelled OFF. Types 37, 41 and 200 get an empty label.
    EXPECT_EQ(MeasurementBoxLabel(1), "GATE 1 THICKNESS");
    EXPECT_EQ(MeasurementBoxLabel(40), "GATE 1 COATING");
    EXPECT_EQ(MeasurementBoxLabel(31), "OFF");
    EXPECT_EQ(MeasurementBoxLabel(37), "");
    EXPECT_EQ(MeasurementBoxLabel(41), "");
    EXPECT_EQ(MeasurementBoxLabel(200), "");
}

TEST(ScreenUnits, ByUnitsAndVelocity) {
    // Worked: units 2 maps 2500 to 20 and −2500 to −20. It maps 2570 to 20, or to 21 when the last
    // argument is true, so that flag rounds 20.56 up. Units 0 at velocity 23300 maps 10000 to 686.
    // Units 0 or 1 at velocity 0 gives no value.
    EXPECT_EQ(ToScreenUnits(10000, 0, 23300), 686);
    EXPECT_EQ(ToScreenUnits(2500, 2, 0), 20);
    EXPECT_EQ(ToScreenUnits(123456, 3, 0), 20);
    EXPECT_EQ(ToScreenUnits(-2500, 2, 0), -20);
    EXPECT_EQ(ToScreenUnits(2570, 2, 0, true), 21);
    EXPECT_EQ(ToScreenUnits(2570, 2, 0), 20);
    EXPECT_EQ(ToScreenUnits(10000, 0, 0), std::nullopt);
    EXPECT_EQ(ToScreenUnits(10000, 1, 0), std::nullopt);
}

TEST(ColumnOf, DelayZeroAndScale) {
    // Position 12 maps to column 0 and 212 to column 100, two positions per column. Position 412
    // stops at 101. Position 5 lies before the start, and a fourth field of 0 gives no column at
    // all.
    const ScreenGeometry geometry{true, 10, 0, 200, 100};
    EXPECT_EQ(ColumnOf(12, geometry), 0);
    EXPECT_EQ(ColumnOf(212, geometry), 100);
    EXPECT_EQ(ColumnOf(412, geometry), 101);
    EXPECT_EQ(ColumnOf(5, geometry), kNoColumn);
    EXPECT_EQ(ColumnOf(212, ScreenGeometry{true, 10, 0, 0, 100}), kNoColumn);
}

// The DAC mode sits in the high byte of dacSelection; every other setup field keeps its default.
FlawSetup SetupWithDac(unsigned mode) {
    FlawSetup setup;
    setup.dacSelection = static_cast<std::uint16_t>(mode << 8);
    return setup;
}

TEST(BuildDacCurve, TableRules) {
    // The same full table of distinct positions yields 23 points in mode 3, 24 in mode 2 and 25 in
    // mode 0.
    std::array<DacPoint, kDacPoints> points{};
    for (std::size_t k = 0; k < kDacPoints; ++k)
        points[k] = {static_cast<std::uint16_t>(1000 - 10 * k), 100};
    EXPECT_EQ(BuildDacCurve(SetupWithDac(3), points).points.size(), 23u);
    EXPECT_EQ(BuildDacCurve(SetupWithDac(2), points).points.size(), 24u);
    EXPECT_EQ(BuildDacCurve(SetupWithDac(0), points).points.size(), 25u);

    points = {};
    points[0] = {300, 100};
    points[1] = {100, 400};
    points[2] = {200, 511}; // at full scale: skipped
    points[3] = {300, 150}; // same position: replaces
    points[4] = {0, 0};     // ends the list
    points[5] = {50, 60};
    // Points come out sorted by position, 100 before 300. The start column stays unset until
    // EvaluateDacCurve places the curve.
    const DacCurve curve = BuildDacCurve(SetupWithDac(0), points);
    ASSERT_EQ(curve.points.size(), 2u);
    EXPECT_EQ(curve.points[0].position, 100);
    EXPECT_EQ(curve.points[1].position, 300);
    EXPECT_EQ(curve.points[1].amplitude, 150);
    EXPECT_EQ(curve.startColumn, kNoStartColumn);
}

TEST(BuildDacCurve, CurveOffsetsByMode) {
    // With DAC on in flagsB, mode 3 takes its offsets from the setup's RL, SL and EL gains.
    // Without it, mode 3 uses 0, −60, −140 and mode 2 uses 60, 0, −60, −120. Mode 7 gives all
    // zeros.
    FlawSetup custom = SetupWithDac(3);
    custom.flagsB = 1u << 8; // DAC on
    custom.rlGain = 20;
    custom.slGain = -40;
    custom.elGain = -100;
    EXPECT_EQ(BuildDacCurve(custom, {}).offsets, (std::array<int, 4>{20, -40, -100, 0}));
    EXPECT_EQ(BuildDacCurve(SetupWithDac(3), {}).offsets, (std::array<int, 4>{0, -60, -140, 0}));
    EXPECT_EQ(BuildDacCurve(SetupWithDac(2), {}).offsets, (std::array<int, 4>{60, 0, -60, -120}));
    EXPECT_EQ(BuildDacCurve(SetupWithDac(7), {}).offsets, (std::array<int, 4>{0, 0, 0, 0}));
}

// Amplitude 400 at position 100 falling to 100 at 300. The sampling and curve-alarm checks use
// this curve.
DacCurve TwoPointCurve(unsigned mode) {
    std::array<DacPoint, kDacPoints> points{};
    points[0] = {100, 400};
    points[1] = {300, 100};
    return BuildDacCurve(SetupWithDac(mode), points);
}

// One column per screen unit, no zero and no delay.
const ScreenGeometry kGeometry{true, 0, 0, 100, 318};

TEST(EvaluateDacCurve, ExponentialCurve) {
    DacCurve curve = TwoPointCurve(0);
    ASSERT_TRUE(EvaluateDacCurve(curve, kGeometry, 318));
    // Column 0 is position 2, so position 100 falls at column 98. The curve then follows 400 ×
    // 4^(−(x−100)/200): 200 at x = 200 (sample 100), 100 at sample 199, and 0 past the last point.
    // In mode 0 the first factor is 1.0.
    EXPECT_EQ(curve.startColumn, 98);
    EXPECT_EQ(curve.samples[0], 400);
    EXPECT_EQ(curve.samples[100], 200);
    EXPECT_EQ(curve.samples[199], 100);
    EXPECT_EQ(curve.samples[200], 0);
    EXPECT_DOUBLE_EQ(curve.factors[0], 1.0);
}

TEST(EvaluateDacCurve, LinearCurveOfJis) {
    DacCurve curve = TwoPointCurve(2);
    // Mode 2 adds a point at 0 and runs straight lines. At x = 200 it gives 250, halfway from 400
    // to 100. The first factor is 10^(6/20), about 1.9953.
    ASSERT_TRUE(EvaluateDacCurve(curve, kGeometry, 318));
    ASSERT_EQ(curve.points.size(), 3u); // a point at position 0 in front
    EXPECT_EQ(curve.startColumn, 0);
    EXPECT_EQ(curve.samples[0],
              400); // x = 2, the first position past zero and delay
    EXPECT_EQ(curve.samples[198], 250);
    EXPECT_NEAR(curve.factors[0], 1.9953, 1e-4); // +6 dB
}

TEST(EvaluateDacCurve, UnplaceableCurves) {
    DacCurve curve = TwoPointCurve(0);
    // A third argument of 0, a negative value, 1e-300 or NaN leaves the curve unplaced and returns
    // false. So do a column count of 0, a false first flag, or a single-point curve.
    EXPECT_FALSE(EvaluateDacCurve(curve, kGeometry, 0));
    EXPECT_EQ(curve.startColumn, kNoStartColumn);
    EXPECT_FALSE(EvaluateDacCurve(curve, kGeometry, -50));
    EXPECT_FALSE(EvaluateDacCurve(curve, kGeometry, 1e-300));
    EXPECT_FALSE(EvaluateDacCurve(curve, kGeometry, std::nan("")));
    EXPECT_FALSE(EvaluateDacCurve(curve, ScreenGeometry{true, 0, 0, 100, 0}, 318));
    EXPECT_FALSE(EvaluateDacCurve(curve, ScreenGeometry{false, 0, 0, 100, 318}, 318));
    DacCurve single = BuildDacCurve(SetupWithDac(0), {DacPoint{100, 300}});
    EXPECT_FALSE(EvaluateDacCurve(single, kGeometry, 318));
    // A delay beyond every curve position leaves no start.
    DacCurve late = TwoPointCurve(0);
    // A delay of 1000 lies past the last point at 300. The call returns true but sets no start
    // column.
    EXPECT_TRUE(EvaluateDacCurve(late, ScreenGeometry{true, 0, 1000, 100, 318}, 318));
    EXPECT_EQ(late.startColumn, kNoStartColumn);
}

TEST(EvaluateDacCurve, TinyStepsAndLateStarts) {
    // A step of one screen unit in 318 columns walks the curve in fine steps;
    // a delay far into the curve leaves the start late.
    DacCurve curve = TwoPointCurve(0);
    const ScreenGeometry late{true, 0, 250, 100, 318};
    ASSERT_TRUE(EvaluateDacCurve(curve, late, 1));
    EXPECT_EQ(curve.startColumn, 0);
    EXPECT_EQ(curve.samples[0], 139); // 400 x 4^(-152/200) at x = 252
    // The last of the 318 columns still lies inside the curve, so it holds a value.
    EXPECT_NE(curve.samples[317], 0);
}

TEST(EvaluateGateAlarm, LevelAndDepthModes) {
    const DacCurve none;
    const ScreenGeometry geometry{true, 10, 0, 100, 318};
    // Mode 1 gives 1 when 150 passes level 100, and 5 at 100 or 512. Mode 2 gives 2 at 512 and 5
    // at 100. Mode 3 gives 2 for a fourth field of 50 against 100, and 5 for 110, or for 16351
    // against 20000. Modes 0 and 15 give 0.
    EXPECT_EQ(EvaluateGateAlarm({1, 100, 0, 0, 150}, none, geometry), 1);
    EXPECT_EQ(EvaluateGateAlarm({1, 100, 0, 0, 100}, none, geometry), 5);
    EXPECT_EQ(EvaluateGateAlarm({1, 100, 0, 0, 512}, none, geometry), 5);
    EXPECT_EQ(EvaluateGateAlarm({2, 100, 0, 0, 512}, none, geometry), 2);
    EXPECT_EQ(EvaluateGateAlarm({2, 100, 0, 0, 100}, none, geometry), 5);
    EXPECT_EQ(EvaluateGateAlarm({3, 0, 100, 50, 0}, none, geometry), 2);
    EXPECT_EQ(EvaluateGateAlarm({3, 0, 100, 110, 0}, none, geometry), 5);
    EXPECT_EQ(EvaluateGateAlarm({3, 0, 20000, 16351, 0}, none, geometry), 5);
    EXPECT_EQ(EvaluateGateAlarm({0, 0, 0, 0, 512}, none, geometry), 0);
    EXPECT_EQ(EvaluateGateAlarm({15, 0, 0, 0, 512}, none, geometry), 0);
}

TEST(EvaluateGateAlarm, CurveModes) {
    DacCurve curve = TwoPointCurve(0);
    ASSERT_TRUE(EvaluateDacCurve(curve, kGeometry, 318));
    // Position 200 is column 198, sample 100 of the curve: 200.
    EXPECT_EQ(EvaluateGateAlarm({4, 0, 0, 200, 201}, curve, kGeometry), 1);
    EXPECT_EQ(EvaluateGateAlarm({4, 0, 0, 200, 200}, curve, kGeometry), 5);
    EXPECT_EQ(EvaluateGateAlarm({4, 0, 0, 50, 500}, curve, kGeometry),
              5); // before the curve
    EXPECT_EQ(EvaluateGateAlarm({4, 0, 0, 16351, 500}, curve, kGeometry),
              5); // no position
    EXPECT_EQ(EvaluateGateAlarm({4, 0, 0, 1, 500}, curve, kGeometry),
              5); // no column
    EXPECT_EQ(EvaluateGateAlarm({4, 0, 0, 400, 500}, curve, kGeometry),
              5); // past the samples
    // A curve never placed by EvaluateDacCurve gives 5 for every reading.
    const DacCurve unplaced = TwoPointCurve(0);
    EXPECT_EQ(EvaluateGateAlarm({4, 0, 0, 200, 500}, unplaced, kGeometry), 5);
}

FlawSetup UsSetup() {
    FlawSetup setup;
    // Units code 2 is placed from bit 11 of flagsA.
    setup.flagsA = 2u << 11; // microseconds
    setup.range = 25000;
    return setup;
}

TEST(EvaluateGate2Alarm, WithAndWithoutSavedAScan) {
    FlawSetup setup = UsSetup();
    setup.gateAlarms = 3;        // gate 2: MIN
    setup.gate2MinDepth = 25000; // 200 screen units
    // Without a saved A-scan, the MIN mode gives 5. A gate-2 position of 100, under the 200-unit
    // depth, gives 2, while 300 gives 5. Modes 0 and 20 give 0 with or without a block.
    EXPECT_EQ(EvaluateGate2Alarm(setup, nullptr), 5);
    AScanBlock block;
    block.count = 100;
    block.gate2Mti = 100;
    EXPECT_EQ(EvaluateGate2Alarm(setup, &block), 2);
    block.gate2Mti = 300;
    EXPECT_EQ(EvaluateGate2Alarm(setup, &block), 5);
    setup.gateAlarms = 0;
    EXPECT_EQ(EvaluateGate2Alarm(setup, nullptr), 0);
    setup.gateAlarms = 20;
    EXPECT_EQ(EvaluateGate2Alarm(setup, &block), 0);
}

TEST(EvaluateGate2Alarm, ZeroVelocityLeavesCurveModesOn) {
    FlawSetup setup; // inches, velocity 0
    setup.gateAlarms = 4;
    AScanBlock block;
    block.count = 100;
    block.dac[0] = {10, 300};
    block.dac[1] = {500, 100};
    block.gate2Amplitude = 500;
    block.gate2Mti = 100;
    // At velocity 0 in inches, mode 4 still gives 5 rather than 0.
    EXPECT_EQ(EvaluateGate2Alarm(setup, &block), 5);
}

// A reading whose A-scan puts the gate-2 detection high above a DAC curve.
AScanBlock HighAboveCurve(std::uint16_t count) {
    AScanBlock block;
    block.count = count;
    block.dac[0] = {10, 300};
    block.dac[1] = {2000, 100};
    block.gate2Amplitude = 500;
    block.gate2Mti = 100;
    return block;
}

// Nothing of one reading decides another's gate-2 alarm: every mode at every
// units code, at velocities and ranges from 0 to the ends of their types and
// at 0, 1 and many points gives the same code whichever reading came before.
TEST(EvaluateGate2Alarm, EveryReadingIsItsOwn) {
    // Readings before it that give two different column scales.
    FlawSetup wide = UsSetup();
    FlawSetup narrow = UsSetup();
    // narrow has a tenth of wide's range, so the two earlier readings would leave different column
    // scales if any state carried over.
    narrow.range = 2500;
    const AScanBlock hundred = HighAboveCurve(100);
    const AScanBlock most = HighAboveCurve(kMaxAScanSamples);
    // Evaluates one reading, then returns the code of the next.
    const auto after = [](const FlawSetup& before, const AScanBlock& beforeBlock, const FlawSetup& setup,
                          const AScanBlock& block) {
        EvaluateGate2Alarm(before, &beforeBlock);
        return EvaluateGate2Alarm(setup, &block);
    };
    // 32 modes, 4 units codes, 4 velocities, 4 ranges and 4 counts give 8192 setups. Each is
    // checked after both earlier readings and on its own.
    for (unsigned mode = 0; mode < 32; ++mode) {
        for (unsigned units = 0; units < 4; ++units) {
            for (std::uint32_t velocity : {0u, 1u, 23300u, std::numeric_limits<std::uint32_t>::max()}) {
                for (std::int32_t range : {0, 25000, std::numeric_limits<std::int32_t>::max(),
                                           std::numeric_limits<std::int32_t>::min()}) {
                    for (std::uint16_t count : {0, 1, 100, 0xFFFF}) {
                        FlawSetup setup;
                        setup.flagsA = static_cast<std::uint16_t>(units << 11);
                        setup.velocity = velocity;
                        setup.range = range;
                        setup.gateAlarms = static_cast<std::uint16_t>(mode);
                        const AScanBlock block = HighAboveCurve(count);
                        const int code = after(wide, hundred, setup, block);
                        EXPECT_EQ(code, after(narrow, most, setup, block))
                            << "mode " << mode << " units " << units << " velocity " << velocity << " range "
                            << range << " points " << count;
                        EXPECT_EQ(code, EvaluateGate2Alarm(setup, &block));
                    }
                }
            }
        }
    }
    // Units code 3 at velocity 0 has no column scale: the curve modes are unevaluable.
    FlawSetup none;
    none.flagsA = 3u << 11;
    none.range = 25000;
    // Modes 4 to 14 each give 5.
    for (unsigned mode = 4; mode <= 14; ++mode) {
        none.gateAlarms = static_cast<std::uint16_t>(mode);
        EXPECT_EQ(after(wide, hundred, none, hundred), 5) << "mode " << mode;
    }
}

// Marks the session as a flaw detector and collects rows into text. Row clears text first, so each
// call returns one row without CR.
class FlawRowTest : public testing::Test {
  protected:
    void SetUp() override {
        out.CollectInto(&text);
        session.gaugeType = kFlawDetector;
    }
    std::string Row(const IndexEntry& entry, bool detailed, const AScanBlock* block = nullptr) {
        text.clear();
        EXPECT_TRUE(WriteFlawReadingRow(session, entry, out, detailed, block));
        return WithoutCr(text);
    }
    DataLoggerSession session;
    CsvOutput out;
    std::string text;
};

TEST_F(FlawRowTest, PositionWithoutReading) {
    // No reading gives twelve empty cells in detailed form and a single comma in the short form.
    EXPECT_EQ(Row(IndexEntry{}, true), ",,,,,,,,,,,\n");
    EXPECT_EQ(Row(IndexEntry{}, false), ",");
}

TEST_F(FlawRowTest, ReadingWithoutWaveform) {
    FlawSetup& setup = session.setups[3].flaw;
    setup.reject = 1;                  // box 1: gate 1 thickness
    setup.measurementBoxes = 40u << 8; // box 2: coating, box 3 off
    setup.gateAlarms = 3;              // gate 2: MIN
    // 3 << 24 picks setups[3], the setup filled in above. Value 12345 shows as 1.23 and 20000 as
    // 2.00, while the short form carries only box 1.
    const IndexEntry entry{1u << 29 | 3u << 24 | 1u << 21 | 0x5u, 12345, 20000, 77};
    EXPECT_EQ(Row(entry, true), "IN,GATE 1 THICKNESS, 1.23,GATE 1 COATING "
                                "THICKNESS, 2.00,,,3,AC,OFF,OFF,HIGH,ON\n");
    EXPECT_EQ(Row(entry, false), " 1.23,");
}

TEST_F(FlawRowTest, BoxesAboveTheTableAndBox3) {
    FlawSetup& setup = session.setups[0].flaw;
    setup.flagsA = 1u << 11; // millimetres
    setup.reject = 31;       // box 1 off with blanks
    // Box 2 takes type 45 from the high byte and box 3 takes type 6 from the low byte. Box 3
    // prints the entry's last field, 42.
    setup.measurementBoxes = 45u << 8 | 6u;
    const IndexEntry entry{6u << 29, 0, 0, 42};
    EXPECT_EQ(Row(entry, true), "MM,OFF,, ,,GATE 1 REFLECTOR LEG,42,0,,OFF,OFF,OFF,OFF\n");
    EXPECT_EQ(Row(entry, false), "      ,");
}

TEST_F(FlawRowTest, AmplitudePercentOfSavedAScan) {
    FlawSetup& setup = session.setups[0].flaw;
    setup.reject = 36; // box 1: gate 2 soundpath amplitude, RF
    AScanBlock block;
    block.own.word = 3u << 29 | 2u << 23; // gate 1 alarm LOW
    block.count = 10;
    block.gate2Amplitude = 384;
    const IndexEntry entry{2u << 29 | 1u << 20 | 1u << 13 | 1u, 12345, 0, 0};
    // With a saved A-scan, the percent follows its gate-2 amplitude: 384 gives 50% and 512 gives
    // 0%.
    EXPECT_EQ(Row(entry, true, &block), "IN,GATE 2 SOUNDPATH AMPLITUDE, 1.23 50%,,,,,0,A,ON,OFF,LOW,OFF\n");
    block.gate2Amplitude = 512;
    EXPECT_EQ(Row(entry, true, &block), "IN,GATE 2 SOUNDPATH AMPLITUDE, 1.23 0%,,,,,0,A,ON,OFF,LOW,OFF\n");
    // Without a waveform the percent comes from the word and value 1.
    const IndexEntry plain{1u << 29 | 2u << 13, 0x3, 0, 0};
    EXPECT_EQ(Row(plain, true), "IN,GATE 2 SOUNDPATH AMPLITUDE, 0.00 35%,,,,,0,,OFF,OFF,OFF,OFF\n");
}

// The alarm cells of a saved A-scan, of 0 points and of 100, for every gate-1
// code and gate-2 mode, once with a strong echo in gate 2 and once with none.
// A count of 0 leaves only the curve modes unevaluable.
TEST_F(FlawRowTest, GateAlarmsOfEveryModeWithAndWithoutAScanPoints) {
    // Texts for the gate-1 code in the block's word, indexed 0 to 7. Codes 6 and 7 print empty.
    static const char* const kCodeTexts[] = {"OFF",         "HIGH", "LOW", "WARNING HIGH",
                                             "WARNING LOW", "ON",   "",    ""};
    // Modes 0 and those above 14 print OFF. Modes 1 to 3 compare the echo against level and depth.
    // Modes 4 to 14 reach HIGH only with an echo and A-scan points.
    const auto expectedGate2 = [](unsigned mode, bool echo, bool points) {
        if (mode == 0 || mode > 14)
            return "OFF";
        if (mode == 1)
            return echo ? "HIGH" : "ON";
        if (mode == 2)
            return echo ? "ON" : "LOW";
        if (mode == 3)
            return echo ? "LOW" : "ON";
        return echo && points ? "HIGH" : "ON"; // the DAC curve, reached only with points
    };
    FlawSetup& setup = session.setups[0].flaw;
    setup.flagsA = 2u << 11; // microseconds
    setup.range = 25000;
    setup.gate2Level = 100;
    setup.gate2MinDepth = 25000; // 200 screen units
    AScanBlock block;
    block.dac[0] = {10, 300};
    block.dac[1] = {500, 100};
    const IndexEntry entry{2u << 29 | 1u << 20, 0, 0, 0};
    for (const std::uint16_t count : {0, 100})
        for (const bool echo : {true, false})
            for (unsigned code = 0; code < 32; ++code) {
                SCOPED_TRACE(std::to_string(count) + " points, echo " + std::to_string(echo) + ", code " +
                             std::to_string(code));
                block.count = count;
                block.gate2Amplitude = echo ? 500 : kNothingDetected;
                block.gate2Mti = echo ? 100 : kNoDetectionPosition;
                // Only the low three bits reach the gate-1 field at bit 23, while gateAlarms takes
                // the full code. So codes 8 to 31 repeat the gate-1 texts.
                block.own.word = 2u << 29 | (code % 8) << 23;
                setup.gateAlarms = static_cast<std::uint16_t>(code);
                const std::string row = Row(entry, true, &block);
                // Keeps the text after the next-to-last comma: the gate-1 and gate-2 cells and the
                // line end.
                const std::string alarms = row.substr(row.rfind(',', row.rfind(',') - 1) + 1);
                EXPECT_EQ(alarms, std::string(kCodeTexts[code % 8]) + "," +
                                      expectedGate2(code, echo, count != 0) + "\n");
            }
}

TEST_F(FlawRowTest, WaveformExtras) {
    FlawSetup& setup = session.setups[0].flaw;
    setup.flagsA = 2u << 11; // microseconds
    setup.dacSelection = 2u << 8;
    AScanBlock block;
    block.own.word = 3u << 29 | 1u << 16 | 1u << 22;
    block.count = 3;
    block.secondIndex = 7;
    block.flawFlags = 5u << 13 | 2u << 10;
    block.peaks[0] = {1, 2};
    block.peaks[1] = {3, 4};
    block.gate1Mti = 100;
    block.gate1Amplitude = 512;
    block.gate2Mti = 16351;
    block.gate2Amplitude = 200;
    block.dac[0] = {0, 300};
    block.dac[1] = {160, 250};
    // The peak header shows the count, the second index and two fields of flawFlags as
    // [3][7][5][2]. Gate 1's amplitude of 512 and gate 2's position of 16351 print LOS. Mode 2
    // labels the DAC table JIS, with thickness in microseconds.
    ASSERT_TRUE(WriteFlawWaveformExtras(block, session.setups[0], out));
    EXPECT_EQ(WithoutCr(text), "\n,PEAK MAX DATA [3][7][5][2]\n,1,2,3,\n,"
                               "\n,GATE 1 MTI,100\n,GATE 1 DETECTION AMPLITUDE,LOS"
                               "\n,GATE 2 MTI,LOS\n,GATE 2 DETECTION AMPLITUDE,200\n"
                               "\n,DAC,JIS\n,THICKNESS,AMPLITUDE,DETECTION COUNT\n,  0.0 "
                               "US,300,0\n,  2.0 US,250,160\n");
}

// Setup lengths at the ends of their types are worked out whole: the DAC
// table's thickness of a ZERO at the lowest value, and a MIN depth compared
// against a ZERO far past sixteen bits of screen units.
TEST_F(FlawRowTest, SetupLengthsAtTheEndsOfTheirTypes) {
    FlawSetup& setup = session.setups[0].flaw;
    setup.velocity = 23300; // inches
    setup.zero = std::numeric_limits<std::int32_t>::min();
    AScanBlock block;
    block.own.word = 3u << 29 | 1u << 22;
    block.gate1Amplitude = block.gate2Amplitude = 512;
    block.gate1Mti = block.gate2Mti = 16351;
    block.dac[0] = {1, 300};
    block.dac[1] = {60000, 250};
    ASSERT_TRUE(WriteFlawWaveformExtras(block, session.setups[0], out));
    // 2^31 less the sound paths of 1 and 60000: 2147483648 and 2148357398.
    EXPECT_NE(WithoutCr(text).find("\n,214.7 IN,300,1\n,214.8 IN,250,60000\n"), std::string::npos) << text;

    FlawSetup far = UsSetup();
    far.zero = 5000000; // 40000 screen units
    far.gateAlarms = 3; // gate 2: MIN at depth 0
    AScanBlock reading;
    reading.count = 100;
    reading.gate2Mti = 100;
    // Position 100 against a ZERO of 40000 units still gives the MIN code 2.
    EXPECT_EQ(EvaluateGate2Alarm(far, &reading), 2);
}

} // namespace
