// Whole output files of every thickness-gauge file type in both modes,
// compared byte for byte (CR LF included) with the expected files in golden/.
// QUORIX_UPDATE_GOLDEN=1 writes the files instead, for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "ConsoleCapture.h"
#include "ConverterProgram.h"
#include "TempFolder.h"
#include "ZenFileBuilder.h"

using namespace converter;

namespace {

// Puts a thickness count in the upper 16 bits of the second index word, so 2500 becomes 2500 << 16
// = 163840000.
std::uint32_t Thick(std::uint32_t value) {
    return value << 16;
}

// A plain reading of the thickness gauges: thickness, units, setup, extra word bits.
void Put(ZenFileBuilder& f, std::uint64_t position, std::uint32_t thickness, unsigned setup = 0,
         std::uint32_t bits = 0, std::uint16_t notes = 0, std::uint32_t at8 = 0, std::uint32_t at12 = 0,
         unsigned units = 0) {
    // The second word carries the low 16 bits of the thickness above the note bits, so thickness
    // 2500 with notes 0x0003 gives 0x09C4'0003; `bits` is OR'd into the first word after
    // ThicknessWord builds it.
    f.Entry(position, ThicknessWord(1, thickness, units, setup) | bits, Thick(thickness & 0xFFFF) | notes,
            at8, at12);
}

// Every case shares this header, so golden files of different types differ only in their
// type-specific parts; note 15 is a 32-character text.
void CommonHeader(ZenFileBuilder& f) {
    f.Description("UNIT 7 FEED LINE").InspectorId("INSP-042").Location("PLANT 3");
    f.Note(0, "50% LOSS").Note(1, "CORROSION UNDER INSULATION").Note(15, std::string(32, 'P'));
}

// Only setups 0 and 4 get values, as byte offsets within each setup; the long at offset 88 of
// setup 4 is -250 stored as its two's-complement bit pattern.
void CorrosionSetups(ZenFileBuilder& f) {
    f.NumberOfSetups(2);
    f.SetupLong(0, 0, 1).SetupWord(0, 4, 0x2000 | 0x0800).SetupLong(0, 6, 1000).SetupLong(0, 10, 5000);
    f.SetupLong(0, 14, 2000)
        .SetupWord(0, 24, 3)
        .SetupWord(0, 30, 23300)
        .SetupWord(0, 32, 1)
        .SetupWord(0, 82, 0x1000);
    f.SetupLong(4, 0, 1).SetupWord(4, 4, 0x0100 | 0x1000).SetupLong(4, 14, 25000).SetupWord(4, 30, 5918);
    f.SetupWord(4, 32, 4).SetupWord(4, 34, 40).SetupWord(4, 92, 68).SetupLong(
        4, 88, static_cast<std::uint32_t>(-250));
}

// Setups 0 and 2 each get a name written as 33 bytes at offset 48 of the setup.
void PrecisionSetups(ZenFileBuilder& f) {
    f.NumberOfSetups(2);
    f.SetupLong(0, 0, 1).Text(f.SetupOffset(0) + 48, "STEEL 1", 33).SetupWord(0, 30, 23300);
    f.SetupWord(0, 32, 200)
        .SetupWord(0, 34, 300)
        .SetupWord(0, 36, 15)
        .SetupWord(0, 24, 5)
        .SetupWord(0, 38, 50);
    f.SetupWord(0, 40, 40).SetupWord(0, 42, 16).SetupWord(0, 46, 200).SetupWord(0, 4, 0x0001 | 0x0040);
    f.SetupLong(2, 0, 1)
        .Text(f.SetupOffset(2) + 48, "COAT", 33)
        .SetupWord(2, 98, 0x5000)
        .SetupWord(2, 4, 0x0800);
    f.SetupLong(2, 14, 150);
}

// The first builder argument is the file type index of FileTypeName (0 is LINEAR); positions cover
// a plain reading, a notes-only reading (bit 28), an empty slot, a velocity reading, and a reading
// in units 1 under setup 4.
ZenFileBuilder Linear() {
    ZenFileBuilder f(0, 5);
    f.PartLengths(3, 0, 0).Prefix("L-").StartId("001").EndId("009").Step(0, 2).IncrementOrder(1).NumberOfIds(
        5);
    CommonHeader(f);
    CorrosionSetups(f);
    Put(f, 0, 2500, 0, 2u << 21, 0x0003, 2400, 0x0A28'0001);
    f.Entry(1, ThicknessWord(1, 0) | 1u << 28, 0x0002);
    f.Entry(2, 0);
    f.Entry(3, ThicknessWord(1, 0xFFFFA), 0xFFFA'0000, 23300, 0x0000'0001);
    Put(f, 4, 12700, 4, 1u << 23, 0, 0, 0x0000'0002, 1);
    return f;
}

// Position 4 is written again as 0 after the loop, and position 5 uses setup 2.
ZenFileBuilder LinearPoints() {
    ZenFileBuilder f(1, 6);
    f.PartLengths(1, 1, 0).Prefix("P").StartId("A1").EndId("C2").Step(0, 1).Step(1, 1).IncrementOrder(1, 2);
    f.CustomPoint(0, "TOP").CustomPoint(1, "BOTTOM").NumberOfIds(6);
    CommonHeader(f);
    PrecisionSetups(f);
    for (int i = 0; i < 6; ++i)
        Put(f, i, 1000 + 111 * i, i == 5 ? 2 : 0);
    f.Entry(4, 0);
    return f;
}

// Pattern 2, with position 3 written again as a notes-only reading whose notes are 0x0005.
ZenFileBuilder Grid2D() {
    ZenFileBuilder f(2, 5);
    f.PartLengths(2, 1, 0).Prefix("T1-").StartId("A01").EndId("B03").Step(0, 1).Step(1, 1);
    f.IncrementOrder(1, 2).Pattern(2).NumberOfIds(6);
    CommonHeader(f);
    CorrosionSetups(f);
    for (int i = 0; i < 6; ++i)
        Put(f, i, 3000 + 10 * i, 0, 0, 0, 0, i == 2 ? 0x0000'000E : 0);
    f.Entry(3, ThicknessWord(1, 0) | 1u << 28, 0x0005);
    return f;
}

// No prefix and NumberOfIds(0); odd positions use setup 4 and units 1, even ones setup 0 and units
// 0.
ZenFileBuilder Grid2DPoints() {
    ZenFileBuilder f(3, 5);
    f.PartLengths(1, 1, 1).StartId("A11").EndId("B22").Step(0, 1).Step(1, 1).Step(2, 1);
    f.IncrementOrder(1, 2, 3).Pattern(1).NumberOfIds(0).CustomPoint(0, "N").CustomPoint(1, "S");
    CommonHeader(f);
    CorrosionSetups(f);
    for (int i = 0; i < 8; ++i)
        Put(f, i, 500 * (i + 1), i % 2 == 0 ? 0 : 4, 0, 0, 0, 0, i % 2);
    return f;
}

// IncrementOrder(2, 1, 3) reorders the dimensions, and pattern 3 is the one PatternName shows as
// REVERSE ZIGZAG.
ZenFileBuilder Grid3D() {
    ZenFileBuilder f(4, 6);
    f.PartLengths(1, 1, 1).Prefix("V").StartId("A11").EndId("B22").Step(0, 1).Step(1, 1).Step(2, 1);
    f.IncrementOrder(2, 1, 3).Pattern(3).NumberOfIds(8);
    CommonHeader(f);
    PrecisionSetups(f);
    for (int i = 0; i < 8; ++i)
        Put(f, i, 20000 + i, i == 7 ? 2 : 0, 2u << 21, 0, 19000, 0x0015'0001);
    return f;
}

// Step 5 on the second dimension and elevation units 2; position 5 is written again as 0.
ZenFileBuilder Boiler() {
    ZenFileBuilder f(5, 5);
    f.PartLengths(1, 2, 1).StartId("A101").EndId("B202").Step(0, 1).Step(1, 5).Step(2, 1).ElevationUnits(2);
    f.IncrementOrder(1, 2, 3).CustomPoint(0, "E").CustomPoint(1, "W").NumberOfIds(12);
    CommonHeader(f);
    CorrosionSetups(f);
    for (int i = 0; i < 12; ++i)
        Put(f, i, 4000 + i, 0);
    f.Entry(5, 0);
    return f;
}

// File type 8 with one manual id per position, including a blank reading at position 1 and an id
// containing a space and a percent sign.
ZenFileBuilder Manual() {
    ZenFileBuilder f(8, 6);
    f.PartLengths(1, 0, 0).Prefix("M").StartId("1").EndId("3").Step(0, 1).NumberOfIds(3);
    CommonHeader(f);
    PrecisionSetups(f);
    Put(f, 0, 1500);
    f.ManualId(0, "VALVE-1");
    f.Entry(1, 0).ManualId(1, "VALVE-2");
    Put(f, 2, 9999, 2);
    f.ManualId(2, "ELBOW 50%");
    return f;
}

// Labels per dimension are set through LabelCount and Label instead of start and end ids.
ZenFileBuilder Manual2D() {
    ZenFileBuilder f(10, 5);
    f.Byte(8, 5).Byte(10, 4).LabelCount(0, 2).LabelCount(1, 3).Step(0, 1).Step(1, 1).IncrementOrder(2, 1);
    f.Label(0, 0, "NORTH")
        .Label(0, 1, "SOUTH")
        .Label(1, 0, "P1")
        .Label(1, 1, "P2")
        .Label(1, 2, "P3")
        .NumberOfIds(6);
    CommonHeader(f);
    CorrosionSetups(f);
    for (int i = 0; i < 6; ++i)
        Put(f, i, 700 + i);
    return f;
}

// Dimension 1 has no labels and no readings are put, so the exports come from labels, setups and
// one empty position.
ZenFileBuilder Manual3D() {
    ZenFileBuilder f(11, 6);
    f.Byte(8, 2).Byte(10, 3).Byte(12, 4).LabelCount(0, 2).LabelCount(1, 0).LabelCount(2, 2);
    f.Step(0, 1).Step(1, 1).Step(2, 1).IncrementOrder(1, 3, 2).NumberOfIds(0);
    f.Label(0, 0, "X1").Label(0, 1, "X2").Label(2, 0, "Z1").Label(2, 1, "Z2");
    CommonHeader(f);
    PrecisionSetups(f);
    f.Entry(3, 0);
    return f;
}

// Four dimensions with two labels each give 2^4 = 16 positions, one reading each.
ZenFileBuilder Manual4D() {
    ZenFileBuilder f(12, 5);
    f.Byte(8, 1).Byte(10, 2).Byte(12, 3).Byte(0xFA, 4);
    for (int d = 0; d < 4; ++d) {
        f.LabelCount(d, 2).Step(d, 1);
        f.Label(d, 0, "D" + std::to_string(d) + "A").Label(d, 1, "D" + std::to_string(d) + "B");
    }
    f.IncrementOrder(1, 2, 3, 4).Pattern(2).NumberOfIds(16);
    CommonHeader(f);
    CorrosionSetups(f);
    for (int i = 0; i < 16; ++i)
        Put(f, i, 100 * (i + 1));
    return f;
}

struct GoldenCase {
    const char* name;
    std::function<ZenFileBuilder()> build;
};

// Each name is both the input file stem and the stem of the two expected output files.
const GoldenCase kCases[] = {
    {"LINEAR", Linear},      {"LINEAR_CPT", LinearPoints}, {"GRID_2D", Grid2D}, {"GRID_2D_CPT", Grid2DPoints},
    {"GRID_3D", Grid3D},     {"BOILER", Boiler},           {"MANUAL", Manual},  {"MANUAL_2D", Manual2D},
    {"MANUAL_3D", Manual3D}, {"MANUAL_4D", Manual4D},
};

// Each case gets its own temporary folder, and the converter writes its outputs next to the input
// file.
TEST(GoldenExport, EveryThicknessGaugeTypeInBothModes) {
    const bool update = std::getenv("QUORIX_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : kCases) {
        TempFolder folder;
        auto input = c.build().WriteTo(folder / (std::string(c.name) + ".zen"));
        for (const char* mode : {"d", "g"}) {
            // Mode "d" gives the detailed export and "g" the grid export.
            std::string suffix = std::string(mode) == "d" ? "_detailed_output.csv" : "_grid_output.csv";
            const char* argv[] = {"Zentas_DL_File_Converter", input.c_str(), mode, "a"};
            ConsoleCapture console;
            // ASSERT stops the whole test at the first failing run and prints the captured console
            // text with the case and mode.
            ASSERT_EQ(RunConverter(4, argv), 0) << c.name << " " << mode << "\n" << console.Text();
            std::string actual = ReadWholeFile(folder / (std::string(c.name) + suffix));
            std::filesystem::path golden =
                std::filesystem::path(CONVERTER_GOLDEN_DIR) / (std::string(c.name) + suffix);
            // When updating, the output is written over the expected file in binary so CR LF stays
            // as written, and the comparison is skipped.
            if (update) {
                std::ofstream(golden, std::ios::binary) << actual;
                continue;
            }
            EXPECT_EQ(actual, ReadWholeFile(golden)) << golden;
        }
    }
}

} // namespace
