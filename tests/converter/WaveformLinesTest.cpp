/*
 * Checks the writers of waveform lines: sample rows, each gauge family's A-scan blocks and
 * settings line, the flaw detector's gate lines, and the B-scan tables, all collected into a
 * string through CsvOutput. The golden namespace builds whole data-logger files with
 * ZenFileBuilder and runs RunConverter on them in a temporary folder, once with mode "d" and once
 * with "g". It then compares each output file byte for byte with a stored expected file. Further
 * sweeps convert every file layout for gauge types 5, 6 and 7. A last test checks that gauge type
 * 8 still passes the grid export but fails the detailed one.
 */
#include "WaveformLines.h"

#include <gtest/gtest.h>

#include <string>

#include "ConsoleCapture.h"
#include "ConverterProgram.h"
#include "CsvOutput.h"
#include "FlawGateAlarm.h"
#include "FlawRows.h"
#include "GaugeFamilies.h"
#include "SampleLines.h"
#include "TempFolder.h"
#include "ValueFormat.h"
#include "ZenFileBuilder.h"
#include "nativefile/DataLoggerSession.h"

using namespace converter;
using namespace nativefile;

namespace {

// The output's lines end in CR LF; the expected texts are written with LF.
std::string WithoutCr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// Each test gets a new session and an output that collects into text. Written returns everything
// so far without CRs and then empties the buffer, so one test can check several calls in turn.
class WaveformLinesTest : public testing::Test {
  protected:
    void SetUp() override { out.CollectInto(&text); }
    std::string Written() {
        std::string lines = WithoutCr(text);
        text.clear();
        return lines;
    }
    DataLoggerSession session;
    CsvOutput out;
    std::string text;
};

// After every tenth sample, and again at the end, a newline and a comma begin the next line. Ten
// samples therefore give an empty comma line before the closing one, and zero samples give only
// the closing. The value 65535 is written as it stands.
TEST_F(WaveformLinesTest, SampleLinesBreakAfterEveryTenth) {
    const std::uint16_t samples[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 65535, 11};
    ASSERT_TRUE(WriteSampleLines(samples, 0, out));
    EXPECT_EQ(Written(), "\n,");
    ASSERT_TRUE(WriteSampleLines(samples, 3, out));
    EXPECT_EQ(Written(), "0,1,2,\n,");
    ASSERT_TRUE(WriteSampleLines(samples, 10, out));
    EXPECT_EQ(Written(), "0,1,2,3,4,5,6,7,8,9,\n,\n,");
    ASSERT_TRUE(WriteSampleLines(samples, 12, out));
    EXPECT_EQ(Written(), "0,1,2,3,4,5,6,7,8,9,\n,65535,11,\n,");
}

// Builds a corrosion A-scan block with twelve max samples, 100 to 111, and twelve min samples, 0
// to 11. The argument goes into the field at bit 26 of own.word, and the other fields are set to
// values that show up in the settings line.
AScanBlock CorrosionBlock(unsigned units) {
    AScanBlock block;
    block.own.word = 3u << 29 | units << 26;
    block.count = 12;
    for (std::uint16_t i = 0; i < 12; ++i) {
        block.maxSamples[i] = 100 + i;
        block.minSamples[i] = i;
    }
    block.secondIndex = 4;
    block.delay = 1234;
    block.rangeLow = 0x86A0; // range 100000
    block.rangeHigh = 1;
    block.displayFlags = 1u << 14 | 2u << 8 | 1u << 11; // FULL, index 2, freeze
    block.marker1 = 10;
    block.marker2 = static_cast<std::uint16_t>(-3);
    block.mbBlank = 7;
    block.ifBlankEnd = 4;
    return block;
}

// The title shows count 12, secondIndex 4 and a fixed 2. An empty comma line separates the max
// samples from the MIN DATA title, and the min samples run straight into the settings line. Delay
// 1234 prints as 1.234IN and range 100000 as 10.000IN.
TEST_F(WaveformLinesTest, CorrosionWaveformBlock) {
    session.gaugeType = kCorrosionGauge;
    const AScanBlock block = CorrosionBlock(0);
    ASSERT_TRUE(WriteCorrosionWaveform(session, block, block.own, out));
    EXPECT_EQ(Written(), ",MAX DATA [12][4][2]\n"
                         ",100,101,102,103,104,105,106,107,108,109,\n"
                         ",110,111,\n"
                         ",\n"
                         ",MIN DATA [12][4][2]\n"
                         ",0,1,2,3,4,5,6,7,8,9,\n"
                         ",10,11,\n"
                         ",DELAY=1.234IN,RANGE=10.000IN,RECT=FULL,ZOOM=ON,FREEZE="
                         "ON,MB BLANK=7,IF BLANK=-6,"
                         "MARKER1=10,MARKER2=-3,WAVEFORM=FILLED\n");
}

// Units 1 prints the same stored numbers in millimetres, so delay 1234 becomes 12.34MM and range
// 100000 becomes 100.00MM. These display flags give RECT= RF, ZOOM and FREEZE off, and the OUTLINE
// waveform.
TEST_F(WaveformLinesTest, CorrosionSettingsInMillimetres) {
    AScanBlock block = CorrosionBlock(1);
    block.displayFlags = 1u << 12 | 1u << 10;
    ASSERT_TRUE(WriteCorrosionAScanSettings(block, out));
    EXPECT_EQ(Written(), "DELAY=12.34MM,RANGE=100.00MM,RECT= RF "
                         ",ZOOM=OFF,FREEZE=OFF,MB BLANK=7,IF BLANK=-6,"
                         "MARKER1=10,MARKER2=-3,WAVEFORM=OUTLINE");
}

// With a count of zero, the titles read [0] and each sample list is only its closing line. Passing
// true adds a blank line and the reading column header after the settings. Gauge type 9 makes
// WriteReadingBlocks return false.
TEST_F(WaveformLinesTest, HeaderRepeatsUnlessLast) {
    session.gaugeType = kCorrosionGauge;
    AScanBlock block = CorrosionBlock(0);
    block.count = 0;
    // A reading with an A-scan whose waveform is followed by another reading.
    ReadingRecord record;
    record.ascan = block;
    PreparedReading reading;
    reading.entry = block.own;
    reading.aScan = true;
    ASSERT_TRUE(WriteReadingBlocks(session, record, reading, out, true));
    EXPECT_EQ(Written(), ",MAX DATA [0][4][2]\n,\n,\n,MIN DATA "
                         "[0][4][2]\n,\n,DELAY=1.234IN,RANGE=10.000IN,RECT=FULL,"
                         "ZOOM=ON,FREEZE=ON,MB BLANK=7,IF "
                         "BLANK=-6,MARKER1=10,MARKER2=-3,WAVEFORM=FILLED\n"
                         "\nID,THICKNESS,UNITS,ALARM,DIFF,GAIN,FAST,NOTE #,SETUP "
                         "#,MEAS MODE,B SCAN,A SCAN,"
                         "MEASUREMENT,TYPE,MEASUREMENT,TYPE,MEASUREMENT,TYPE\n");
    session.gaugeType = 9;
    EXPECT_FALSE(WriteReadingBlocks(session, record, reading, out, false));
}

// The precision line puts FREEZE before WAVEFORM and adds MARKER3, C3 BLANK and ECHO WIND. Every
// field ends with a comma, the last one included.
TEST_F(WaveformLinesTest, PrecisionSettings) {
    AScanBlock block = CorrosionBlock(0);
    block.displayFlags = 3u << 14 | 1u << 7;
    block.windowWidth = 250;
    block.marker1 = 30000;
    block.ifBlankEnd = static_cast<std::uint16_t>(-30000);
    block.marker3 = 5;
    block.c3Blank = 6;
    ASSERT_TRUE(WritePrecisionAScanSettings(session, block, out, nullptr));
    EXPECT_EQ(Written(), "DELAY=1.234IN,RANGE=10.000IN,RECT=HW- "
                         ",ZOOM=ON,FREEZE=OFF,WAVEFORM=FILLED,MARKER1=30000,"
                         "MB BLANK=7,MARKER2=-3,IF BLANK=-60000,MARKER3=5,C3 "
                         "BLANK=6,ECHO WIND=250,");

    // The coating mode shows thousandths and signs a negative delay before its
    // first digit.
    SetupRecord coating;
    // The mode word 5 at bit 12 is the same value that shows MEAS MODE CP in PrecisionRow. Delay
    // and range then print in MIL with two decimals, so range 12 reads 12.00MIL.
    coating.thickness.modeWord = 5u << 12;
    block.delay = 5;
    block.rangeLow = 12;
    block.rangeHigh = 0;
    ASSERT_TRUE(WritePrecisionAScanSettings(session, block, out, &coating));
    EXPECT_EQ(Written().substr(0, 31), "DELAY=-5.00MIL ,RANGE=12.00MIL ");
    block.delay = 123;
    ASSERT_TRUE(WritePrecisionAScanSettings(session, block, out, &coating));
    EXPECT_EQ(Written().substr(0, 14), "DELAY=-123.00M");
    // The largest range, in thousandths, is shown by its leading digits.
    block.rangeLow = 0xFFFF;
    block.rangeHigh = 0xFFFF;
    ASSERT_TRUE(WritePrecisionAScanSettings(session, block, out, &coating));
    // Both halves at 0xFFFF make a range of 4294967295, and the field shows its leading
    // characters, 429.49.
    EXPECT_EQ(Written().substr(0, 31), "DELAY=-123.00MIL ,RANGE=429.49M");
}

// The flaw titles carry four indices: count 2, secondIndex 9, and the values 1 and 6 placed at
// bits 13 and 10 of flawFlags. Both gates have amplitude 512 and MTI 16351 and print LOS, and the
// block ends with a blank line.
TEST_F(WaveformLinesTest, FlawWaveformTitlesCarryFourIndices) {
    session.gaugeType = kFlawDetector;
    AScanBlock block;
    block.own.word = 3u << 29;
    block.count = 2;
    block.secondIndex = 9;
    block.flawFlags = 1u << 13 | 6u << 10;
    block.maxSamples[0] = 200;
    block.maxSamples[1] = 201;
    block.minSamples[1] = 5;
    block.gate1Amplitude = 512;
    block.gate2Amplitude = 512;
    block.gate1Mti = 16351;
    block.gate2Mti = 16351;
    ASSERT_TRUE(WriteFlawWaveform(session, block, IndexEntry{}, out));
    EXPECT_EQ(Written(), ",MAX DATA [2][9][1][6]\n,200,201,\n,\n,MIN DATA [2][9][1][6]\n,0,5,\n,"
                         "\n,GATE 1 MTI,LOS\n,GATE 1 DETECTION AMPLITUDE,LOS\n,GATE 2 MTI,LOS"
                         "\n,GATE 2 DETECTION AMPLITUDE,LOS\n\n");
}

// Each B-scan point takes two words, its flags and then its value, starting at index 2i.
void SetPoint(BScanBlock& block, std::size_t i, std::uint16_t flags, std::uint16_t value) {
    block.samples[2 * i] = flags;
    block.samples[2 * i + 1] = value;
}

TEST_F(WaveformLinesTest, BScanTable) {
    session.gaugeType = kCorrosionGauge;
    auto block = std::make_unique<BScanBlock>();
    block->points = 4;
    SetPoint(*block, 0, 1u << 15, 0);                         // no value
    SetPoint(*block, 1, 0xFu << 6, 0xFFFF);                   // the no-value mark
    SetPoint(*block, 2, 1u << 12 | 1u << 11, 12345);          // HIGH, MIN
    SetPoint(*block, 3, 1u << 4 | 5u << 12 | 1u << 10, 5000); // negative, ON, MAX
    const IndexEntry entry{5u << 29, 0, 0, 0};
    // Indices count from 1. ThicknessBScanFormat takes the format from the session and entry for
    // the corrosion class, so 12345 prints as " 1.23" and 5000 with its sign flag as "-0.50", the
    // same as the inch field of FormatThickness.
    ASSERT_TRUE(WriteBScanTable(*block, ThicknessBScanFormat(session, entry, kCorrosionClass), out));
    EXPECT_EQ(Written(), ",BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX\n"
                         ",1,--.---,IN,OFF, \n"
                         ",2,,IN,OFF, \n"
                         ",3, 1.23,IN,HIGH,MIN\n"
                         ",4,-0.50,IN,ON,MAX\n");
}

// The entry holds 2 at bit 24, which matches the setup whose flags select millimetres and through
// transmission. The stored value 1234 shows as "  2.5" MM, and the no-value mark again gives an
// empty thickness.
TEST_F(WaveformLinesTest, BScanRowsOfTheFlawDetector) {
    session.gaugeType = kFlawDetector;
    session.setups[2].flaw.flagsA = 1u << 11 | 2u << 8; // millimetres, through transmission
    auto block = std::make_unique<BScanBlock>();
    block->points = 2;
    SetPoint(*block, 0, 0, 1234);
    SetPoint(*block, 1, 0xFu << 6,
             0xFFFF); // the no-value mark, scaled for millimetres
    const IndexEntry entry{4u << 29 | 2u << 24, 0, 0, 0};
    ASSERT_TRUE(WriteBScanRow(*block, FlawBScanFormat(session, entry), out));
    EXPECT_EQ(Written(), ",1,  2.5,MM,OFF, \n,2,,MM,OFF, \n");
}

// Whole exports of small files of every gauge family with waveforms, compared
// byte for byte with the expected files.
namespace golden {

// Expected files are read from the directory named by the CONVERTER_GOLDEN_DIR macro.
std::string ReadGolden(const std::string& name) {
    return ReadWholeFile(std::filesystem::path(CONVERTER_GOLDEN_DIR) / name);
}

// Holds the outcome of one RunConverter call: its exit code, the text of the output file it wrote,
// and what it printed to the console.
struct Conversion {
    int exitCode = 1;
    std::string output;
    std::string console;
};

// Writes the built file as WAVES.ZEN in a new temporary folder and runs the converter with the
// program name, the path, the mode and "a", capturing the console. It then reads
// WAVES_detailed_output.csv or WAVES_grid_output.csv, chosen by the mode's first letter. The
// argument count of 4 matches the argv array.
Conversion Convert(const ZenFileBuilder& file, const char* mode) {
    TempFolder folder;
    const std::filesystem::path input = file.WriteTo(folder / "WAVES.ZEN");
    const std::string path = input.string();
    const char* argv[] = {"Zentas_DL_File_Converter", path.c_str(), mode, "a"};
    ConsoleCapture console;
    Conversion result;
    result.exitCode = RunConverter(4, argv);
    result.console = console.Text();
    const char* suffix = mode[0] == 'd' ? "_detailed_output.csv" : "_grid_output.csv";
    result.output = ReadWholeFile(folder / (std::string("WAVES") + suffix));
    return result;
}

// Fills in the description, location, inspector and notes 0 and 2, so the golden exports include
// header text and note references.
ZenFileBuilder& Describe(ZenFileBuilder& file) {
    return file.Description("TANK 4")
        .Location("NORTH WALL")
        .InspectorId("JD")
        .Note(0, "PITTING")
        .Note(2, "50% LOSS");
}

// Flaw detector, LINEAR: a plain reading, one with its A-scan (peak and DAC
// table), one B-scan.
ZenFileBuilder FlawLinear() {
    ZenFileBuilder file(0, 7);
    file.Prefix("F").PartLengths(1, 0, 0).StartId("1").EndId("3").Step(0, 1).IncrementOrder(1).NumberOfIds(3);
    file.NumberOfSetups(1);
    Describe(file);
    file.SetupLong(0, 0, 23300).SetupLong(0, 18, 10000).SetupWord(0, 22, 500).SetupWord(0, 24, 1);
    file.SetupWord(0, 26, 12u << 8).SetupWord(0, 40, 750).SetupLong(0, 50, 5000).SetupWord(0, 54, 750);
    file.SetupWord(0, 56, 3).SetupLong(0, 92, 1);

    file.Entry(2, 0); // the index first, the blocks after it
    file.Entry(0, 1u << 29 | 1u, 12345, 80u << 16, 0);
    const std::uint64_t ascan = file.AppendBlock(
        FlawAScanBlock(3u << 29 | 1u << 23 | 1u << 22 | 1u << 16, 1u << 13 | 2u << 10 | 1u << 9 | 1u << 3,
                       {20000, 100u << 16, 0}, {{100, 5}, {110, 10}, {120, 15}, {130, 20}}, 3,
                       {{200, 400}, {600, 100}}, {0x11, 0x22, 0x33, 0x44}, {300, 250, 200, 100})
            .bytes);
    // The entry stores the offset that AppendBlock returned, narrowed to 32 bits, so the reading
    // can point at its A-scan block.
    file.Entry(1, 2u << 29, static_cast<std::uint32_t>(ascan));
    const std::uint64_t bscan =
        file.AppendBlock(BScanBlockBytes(5u << 29, 0, {{0, 12345}, {1u << 12 | 1u << 11, 5000}}).bytes);
    file.Entry(2, 4u << 29, static_cast<std::uint32_t>(bscan));
    return file;
}

// Corrosion gauge, LINEAR: a reading with its A-scan, then a B-scan.
ZenFileBuilder CorrosionLinear() {
    ZenFileBuilder file(0, 5);
    file.Prefix("C").PartLengths(1, 0, 0).StartId("1").EndId("2").Step(0, 1).IncrementOrder(1).NumberOfIds(2);
    file.NumberOfSetups(1);
    Describe(file);
    file.SetupLong(0, 0, 1)
        .SetupWord(0, 24, 4)
        .SetupWord(0, 30, 23300)
        .SetupWord(0, 32, 1)
        .SetupWord(0, 92, 70);
    file.Entry(1, 0); // the index first, the blocks after it

    BlockBytes block =
        ThicknessAScanBlock(ThicknessWord(3, 2500), 2500u << 16 | 0x5, 0, 0, {1, 2, 3}, {10, 20, 30});
    block.Word(1290, 1234).Word(1292, 20000).Word(1294, 1u << 8).Word(1298, 4).Word(1300, 6).Word(1304, 7);
    block.Word(1306, 14).Word(1312, 5);
    // The block is appended and its offset placed in entry 0 in a single statement. The B-scan
    // block is appended after it and referenced by entry 1.
    file.Entry(0, ThicknessWord(2, 2500), static_cast<std::uint32_t>(file.AppendBlock(block.bytes)));
    const std::uint64_t bscan = file.AppendBlock(
        BScanBlockBytes(ThicknessWord(5, 1000) | 1u << 19, 1000u << 16, {{0, 2500}, {1u << 15, 0}}).bytes);
    file.Entry(1, ThicknessWord(4, 0), static_cast<std::uint32_t>(bscan));
    return file;
}

// Precision gauge, MANUAL: a coating-mode reading with its A-scan, then a
// MIN/MAX reading.
ZenFileBuilder PrecisionManual() {
    ZenFileBuilder file(8, 6);
    file.PartLengths(1, 0, 0).StartId("1").EndId("2").Step(0, 1).IncrementOrder(1).NumberOfIds(2);
    file.NumberOfSetups(1);
    Describe(file);
    file.SetupLong(1, 0, 1)
        .SetupWord(1, 4, 1)
        .SetupWord(1, 24, 3)
        .SetupWord(1, 30, 23300)
        .SetupWord(1, 32, 245);
    file.SetupWord(1, 36, 5).SetupWord(1, 38, 225).SetupWord(1, 40, 8).SetupWord(1, 46, 80);
    // The setup's name is written at byte 48 of setup 1, in a field 33 bytes wide. Word 98 gets
    // the same coating-mode value used in PrecisionSettings.
    file.Text(file.SetupOffset(1) + 48, "CP SET", 33).SetupWord(1, 98, 5u << 12);
    file.ManualId(1, "M-2"); // the index first, the blocks after it

    BlockBytes block = ThicknessAScanBlock(ThicknessWord(3, 1234, 0, 1), 1234u << 16, 0, 0, {1, 2}, {7, 8});
    block.Word(1290, 5)
        .Word(1292, 12)
        .Word(1294, 1u << 7 | 1u << 10)
        .Word(1296, 9)
        .Word(1298, 3)
        .Word(1300, 5);
    block.Word(1302, 7).Word(1304, 4).Word(1306, 9).Word(1308, 8);
    file.Entry(0, ThicknessWord(2, 1234, 0, 1), static_cast<std::uint32_t>(file.AppendBlock(block.bytes)));
    file.ManualId(0, "M-1");
    file.Entry(1, ThicknessWord(1, 5000) | 2u << 21 | 1u << 23, 5000u << 16 | 0x2, 4000, 6000u << 16 | 1);
    file.ManualId(1, "M-2");
    return file;
}

struct GoldenCase {
    const char* name;
    ZenFileBuilder (*build)();
};

class WaveformExportGolden : public testing::TestWithParam<GoldenCase> {};

// The file is built afresh for each mode, and any nonzero exit code is reported together with the
// console text.
TEST_P(WaveformExportGolden, DetailedAndGridOutputs) {
    const GoldenCase& c = GetParam();
    for (const char* mode : {"d", "g"}) {
        const Conversion run = Convert(c.build(), mode);
        EXPECT_EQ(run.exitCode, 0) << c.name << " " << mode << "\n" << run.console;
        const std::string expected = std::string(c.name) + (mode[0] == 'd' ? "_detailed.csv" : "_grid.csv");
        EXPECT_EQ(run.output, ReadGolden(expected)) << expected;
    }
}

// The name generator turns each stem into the test's name, so a failure names its golden file.
INSTANTIATE_TEST_SUITE_P(Families, WaveformExportGolden,
                         testing::Values(GoldenCase{"flaw_linear_waves", FlawLinear},
                                         GoldenCase{"corrosion_linear_waves", CorrosionLinear},
                                         GoldenCase{"precision_manual_waves", PrecisionManual}),
                         [](const testing::TestParamInfo<GoldenCase>& test) {
                             return std::string(test.param.name);
                         });

// The layout of a small file of each file type, with its number of positions.
struct FileLayout {
    int fileType;
    std::uint64_t positions;
};

// Types 0 and 8 get one identifier part, 1 to 4. Types 1 and 2 get two parts, A1 to B2, making 4
// positions. Types 3 to 5 get three parts, A11 to B22, making 8 positions. Every other type is a
// manual grid with fileType - 8 dimensions of two labels each, so type 10 has 4 positions, 11 has
// 8 and 12 has 16, matching the counts in the sweep below.
ZenFileBuilder LaidOut(const FileLayout& layout, int gaugeType) {
    ZenFileBuilder file(layout.fileType, gaugeType);
    switch (layout.fileType) {
    case 0:
    case 8:
        file.PartLengths(1, 0, 0).StartId("1").EndId("4").Step(0, 1).IncrementOrder(1);
        break;
    case 1:
    case 2:
        file.PartLengths(1, 1, 0).StartId("A1").EndId("B2").Step(0, 1).Step(1, 1).IncrementOrder(1, 2);
        break;
    case 3:
    case 4:
    case 5:
        file.PartLengths(1, 1, 1).StartId("A11").EndId("B22").Step(0, 1).Step(1, 1).Step(2, 1);
        file.IncrementOrder(1, 2, 3).ElevationUnits(2);
        break;
    default: // the manual grids: two labels per dimension
        for (int d = 0; d < layout.fileType - 8; ++d) {
            // For dimensions 0 to 2 the value 2 is written at byte 8 + 2d, and for dimension 3 at
            // byte 0xFA, next to LabelCount(d, 2).
            file.Byte(d == 3 ? 0xFA : 8 + 2 * d, 2).LabelCount(d, 2).Step(d, 1);
            file.Label(d, 0, "L" + std::to_string(d) + "A").Label(d, 1, "L" + std::to_string(d) + "B");
        }
        file.IncrementOrder(1, 2, 3, 4);
        break;
    }
    // Custom point names share their bytes with the manual grids' fields.
    if (layout.fileType == 1 || layout.fileType == 3 || layout.fileType == 5) {
        file.CustomPoint(0, "TOP").CustomPoint(1, "BOTTOM");
    }
    file.NumberOfIds(static_cast<std::uint32_t>(layout.positions));
    for (std::uint64_t i = 0; i < layout.positions; ++i) {
        // Every position gets an empty entry first, and PutWaveformReadings later fills positions
        // 0 to 2. In type 8 each position also gets a manual ID R0, R1 and so on.
        file.Entry(i, 0);
        if (layout.fileType == 8)
            file.ManualId(i, "R" + std::to_string(i));
    }
    return file;
}

// Position 0 holds a reading with its A-scan, position 1 a B-scan, position
// 2 a plain reading.
void PutWaveformReadings(ZenFileBuilder& file, int gaugeType) {
    // Gauge 7 gets a flaw setup and a flaw A-scan block, while gauges 5 and 6 share the thickness
    // blocks. Both branches use the same B-scan bytes, and position 2 holds a plain reading of
    // 7500.
    const BlockBytes bscan = BScanBlockBytes(5u << 29, 0, {{0, 2500}, {1u << 15, 0}});
    if (gaugeType == 7) {
        file.SetupLong(0, 0, 23300)
            .SetupLong(0, 18, 10000)
            .SetupWord(0, 24, 1)
            .SetupWord(0, 56, 4)
            .SetupLong(0, 92, 1);
        const BlockBytes ascan =
            FlawAScanBlock(3u << 29 | 1u << 22 | 1u << 16, 1u << 9 | 1u << 3, {5000, 0, 0},
                           {{90, 1}, {80, 2}}, 0, {{100, 300}, {400, 50}}, {7, 8}, {400, 150, 400, 150});
        file.Entry(0, 2u << 29, static_cast<std::uint32_t>(file.AppendBlock(ascan.bytes)));
        file.Entry(1, 4u << 29, static_cast<std::uint32_t>(file.AppendBlock(bscan.bytes)));
        file.Entry(2, 1u << 29, 7500);
        return;
    }
    file.SetupLong(0, 0, 1).SetupWord(0, 30, 23300);
    const BlockBytes ascan = ThicknessAScanBlock(ThicknessWord(3, 2500), 2500u << 16, 0, 0, {1, 2}, {3, 4});
    file.Entry(0, ThicknessWord(2, 2500), static_cast<std::uint32_t>(file.AppendBlock(ascan.bytes)));
    file.Entry(1, ThicknessWord(4, 0), static_cast<std::uint32_t>(file.AppendBlock(bscan.bytes)));
    file.Entry(2, ThicknessWord(1, 7500), 7500u << 16);
}

// Ten layouts, three gauge types and two modes make sixty conversions. Each must exit with 0 and
// print no ERROR, and each detailed output must also contain an A-scan title and the B-scan table
// header.
TEST(WaveformExportEveryType, EveryFileTypeOfEveryGaugeFamilyConverts) {
    const FileLayout layouts[] = {{0, 4}, {1, 4}, {2, 4},  {3, 8},  {4, 8},
                                  {5, 8}, {8, 4}, {10, 4}, {11, 8}, {12, 16}};
    for (const FileLayout& layout : layouts) {
        for (int gaugeType : {5, 6, 7}) {
            ZenFileBuilder file = LaidOut(layout, gaugeType);
            PutWaveformReadings(file, gaugeType);
            for (const char* mode : {"d", "g"}) {
                const Conversion run = Convert(file, mode);
                const std::string what = "type " + std::to_string(layout.fileType) + " gauge " +
                                         std::to_string(gaugeType) + " " + mode + "\n" + run.console;
                EXPECT_EQ(run.exitCode, 0) << what;
                EXPECT_EQ(run.console.find("ERROR"), std::string::npos) << what;
                if (mode[0] == 'd') {
                    EXPECT_NE(run.output.find(",MAX DATA ["), std::string::npos) << what;
                    EXPECT_NE(run.output.find(",BSCAN INDEX,THICKNESS"), std::string::npos) << what;
                }
            }
        }
    }
}

// A gauge type the converter has no row layout for (the magnetic gauge): the
// grid export formats its cells as the corrosion gauge; the detailed export
// fails after its head, never reporting a partial file as done nor leaving one.
TEST(WaveformExportOtherGauge, GridFormatsAsCorrosionGaugeDetailedFails) {
    ZenFileBuilder file(0, 8);
    file.Prefix("Q").PartLengths(1, 0, 0).StartId("1").EndId("1").Step(0, 1).IncrementOrder(1).NumberOfIds(1);
    // A single ID, Q1, holds thickness 12345, which the grid prints as " 1.23", the same as the
    // inch row for the corrosion class in FormatThickness.
    file.Entry(0, ThicknessWord(1, 12345), 12345u << 16);
    const Conversion grid = Convert(file, "g");
    EXPECT_EQ(grid.exitCode, 0);
    EXPECT_EQ(grid.output, "Q1, 1.23\r\n");
    const Conversion detailed = Convert(file, "d");
    EXPECT_EQ(detailed.exitCode, 1);
    EXPECT_EQ(detailed.output, "");
}

} // namespace golden

} // namespace
