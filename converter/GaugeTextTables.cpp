/*
 * Maps numeric text ids, row numbers and small codes to constant strings for the converter's
 * output. A sparse list of id and text pairs is expanded at compile time into a dense array of
 * kUiTextCount entries, with the empty string wherever no pair is listed. GaugeText reads that
 * array for ids below its size and hands larger ids to ComputedText. ComputedText maps two id
 * ranges onto the fixed label table, returns literals or reuses interface rows. The index lookups
 * check their bounds and give the empty string for anything out of range, and no table changes at
 * run time.
 */
#include "GaugeTextTables.h"

#include <array>
#include <iterator>
#include <utility>

namespace converter {

namespace {

// Size of the dense interface table. ComputedText starts at the literal 1588, so the two values
// must change together.
constexpr int kUiTextCount = 1588;

// The rows of the gauge's interface texts that the converter writes; every
// other row is the empty text.
constexpr std::pair<int, const char*> kUiTextRows[] = {
    {2, "                               "},
    {13, "IN"},
    {14, "MM"},
    {15, "US"},
    {16, "ALARM"},
    {18, "HIGH"},
    {19, "LOW"},
    {20, "HIGH-LOW"},
    {21, "FILE COMPARE"},
    {22, "PHASE REVERSAL"},
    {29, "NONE"},
    {35, "DIFF"},
    {37, "ABSOLUTE"},
    {41, "MB BLANK"},
    {42, "IF BLANK"},
    {47, "GAIN"},
    {48, "LOW"},
    {49, "STD"},
    {50, "HIGH"},
    {51, "AGC"},
    {53, "STD"},
    {58, "MANUAL"},
    {59, "ENCODED"},
    {65, "SAVE"},
    {107, "NEVER"},
    {109, "HOLD"},
    {110, "RANGE"},
    {111, "RECT"},
    {113, "ZOOM"},
    {120, "UNITS"},
    {121, "WAVEFORM"},
    {128, "OFF"},
    {129, "ON"},
    {130, "AUTO"},
    {135, " RF "},
    {136, "FULL"},
    {137, "HW+ "},
    {138, "HW- "},
    {142, "NOTES"},
    {153, "RENAME"},
    {156, "COPY"},
    {163, "MIN"},
    {164, "MAX"},
    {165, "OUTLINE"},
    {166, "FILLED"},
    {167, "DELAY"},
    {168, "FREEZE"},
    {182, "PERCENT"},
    {183, "VELOCITY"},
    {185, "BSCAN MAX THICK"},
    {190, "ZERO"},
    {192, "VALUE"},
    {211, "IN/US"},
    {212, "M/S"},
    {213, "-----"},
    {241, "RECTIFICATION"},
    {247, "THICKNESS"},
    {256, "ANGLE"},
    {263, "SETUP"},
    {268, "MEAS MODE"},
    {272, "C3 BLANK"},
    {273, "ECHO WIND"},
    {311, "MEASUREMENT TYPE"},
    {315, "RESOLUTION"},
    {362, "CONTINUE"},
    {369, "PAUSE"},
    {422, "DESCRIPTION:"},
    {423, "LOCATION:"},
    {424, "INSPECTOR ID:"},
    {439, "STANDARD"},
    {461, "EDIT"},
    {462, "MOVE"},
    {538, "BSCAN DIRECTION"},
    {539, "RIGHT TO LEFT"},
    {540, "LEFT TO RIGHT"},
    {548, "BSCAN LOS"},
    {549, "BSCAN SAVE ASCAN"},
    {584, "BSCAN ENC. MODEL"},
    {585, "BSCAN REWRITE ON"},
    {586, "LOWER VALUE"},
    {587, "FIRST VALID THK."},
    {588, "TRAKON-4"},
    {589, "INVALID MODEL"},
    {591, "ANGLE BEAM THK."},
    {908, "GATE 1 THICKNESS"},
    {909, "GATE 1 COATING"},
    {910, "GATE 1 SOUNDPATH"},
    {911, "GATE 1 DEPTH TO REFLECTOR"},
    {912, "GATE 1 SURFACE DISTANCE"},
    {913, "GATE 1 SURFACE DISTANCE (-X)"},
    {914, "GATE 1 REFLECTOR LEG"},
    {915, "AWS D1"},
    {916, "GATE 1 MIN DEPTH"},
    {917, "GATE 1 MAX DEPTH"},
    {918, "GATE 1 MAX AMPLITUDE"},
    {919, "GATE 1 MIN AMPLITUDE"},
    {920, "GATE 1 CURRENT AMPLITUDE"},
    {921, "GATE 1 AMPLITUDE TO CURVE"},
    {922, "GATE 1 DB TO CURVE"},
    {923, "GATE 2 THICKNESS"},
    {924, "GATE 2 SOUNDPATH"},
    {925, "GATE 2 DEPTH TO REFLECTOR"},
    {926, "GATE 2 SURFACE DISTANCE"},
    {927, "GATE 2 SURFACE DISTANCE (-X)"},
    {928, "GATE 2 REFLECTOR LEG"},
    {929, "GATE 2 MIN DEPTH"},
    {930, "GATE 2 MAX DEPTH"},
    {931, "GATE 2 MAX AMPLITUDE"},
    {932, "GATE 2 MIN AMPLITUDE"},
    {933, "GATE 2 CURRENT AMPLITUDE"},
    {934, "GATE 2 AMPLITUDE TO CURVE"},
    {935, "GATE 2 DB TO CURVE"},
    {936, "ECHO TO ECHO"},
    {937, "FLAT BOTTOM HOLE SIZE"},
    {938, "DATA OVER SHOT"},
    {940, "ECHO TO ECHO MIN"},
    {941, "ECHO TO ECHO MAX"},
    {942, "GATE 1 DETECTION"},
    {943, "GATE 2 DETECTION"},
    {944, "GATE 1 START"},
    {945, "GATE 2 START"},
    {946, "GATE 1 WIDTH"},
    {947, "GATE 2 WIDTH"},
    {948, "GATE 1 LEVEL"},
    {949, "GATE 2 LEVEL"},
    {950, "GATE 1 ALARM"},
    {951, "GATE 2 ALARM"},
    {954, "PEAK"},
    {955, "EDGE"},
    {963, "REJECT"},
    {975, "X VALUE"},
    {980, "POS"},
    {981, "NEG"},
    {985, "REF GAIN STEP"},
    {1026, "TRAKON-5"},
    {1029, "REFERENCE GAIN"},
    {1036, "DAC MODE"},
    {1037, "ASME"},
    {1038, "ASME 3"},
    {1039, "JIS"},
    {1040, "CUSTOM"},
    {1041, "DAC GAIN"},
    {1042, "DAC CURVE SELECTED"},
    {1043, "RL GAIN"},
    {1044, "SL GAIN"},
    {1045, "EL GAIN"},
    {1046, "P/E "},
    {1047, "DUAL"},
    {1048, "THRU"},
    {1049, "GATE 2"},
    {1051, "PEAK PITCH"},
    {1053, "CURVE CORRECTION"},
    {1055, "B-SCAN MODE"},
    {1059, "REF. GAIN ENABLED"},
    {1063, "AWS A VALUE"},
    {1064, "AWS C VALUE"},
    {1117, "ENABLE GATE 2"},
    {1123, "DAC"},
    {1136, "DAC GAIN STEP"},
    {1139, "GATE 1 ALARM MIN DEPTH"},
    {1140, "GATE 2 ALARM MIN DEPTH"},
    {1169, "RF"},
    {1184, "FLOATING GATE 1"},
    {1185, "FLOATING GATE 2"},
    {1186, "FLOATING GATE LEVEL"},
    {1195, "GATE TRACKING"},
    {1196, "TRAKON-6"},
    {1257, "X-AXIS GRID MODE"},
    {1258, "LEGS"},
    {1312, "AUTO PHASE DETECT"},
    {1381, "DAC RECT"},
    {1406, "MIL "},
    {1407, "MICR"},
    {1444, "GATE 1 COATING THICKNESS"},
    {1448, "EXTERNAL THK"},
    {1538, "CSC"},
    {1539, "PIPE DIAMETER"},
    {1544, "API 5UE"},
    {1547, "API K FACTOR"},
    {1548, "API DC"},
    {1569, "MAX-MIN"},
    {1580, "GATE 1 SOUNDPATH AMPLITUDE"},
    {1581, "GATE 2 SOUNDPATH AMPLITUDE"},
    {1583, "BSCAN ENC. RES"},
    {1584, "CUSTOM"},
};

// Runs during compilation. The array starts as null pointers, so every slot is first set to the
// empty string, then each listed pair overwrites its slot. A later pair with the same id replaces
// an earlier one, and an id at or past kUiTextCount makes the constant evaluation fail to compile.
constexpr std::array<const char*, kUiTextCount> BuildUiTexts() {
    std::array<const char*, kUiTextCount> texts{};
    for (auto& text : texts)
        text = "";
    for (const auto& [id, text] : kUiTextRows)
        texts[id] = text;
    return texts;
}

// Built during compilation, so a lookup is a single index with no start-up step.
constexpr std::array<const char*, kUiTextCount> kUiTexts = BuildUiTexts();

// Rows 66 to 68 held the maker's banner, which no output uses.
constexpr const char* kFixedLabelTexts[] = {
    "",                         // 0
    "TQ143  1.0MHZ  ",          // 1
    "TQ186  1.0MHZ  ",          // 2
    "TW263  2.25MHZ ",          // 3
    "TQ263  2.25MHZ ",          // 4
    "TW547  5.0MHZ  ",          // 5
    "TQ547  5.0MHZ  ",          // 6
    "TW569  5.0MHZ  ",          // 7
    "TQ569  5.0MHZ  ",          // 8
    "TW(S)584 5MHZ  ",          // 9
    "TQ584  5.0MHZ  ",          // 10
    "TGB584 5.0MHZ  ",          // 11
    "TW792  7.5MHZ  ",          // 12
    "TW1046 10.0MHZ ",          // 13
    "TQ1046 10.0MHZ ",          // 14
    "TW10438 10MHZ  ",          // 15
    "TW584EE 5MHZ   ",          // 16
    "TW792EE 7.5MHZ ",          // 17
    "USER   5.0MHZ  ",          // 18
    "TRX547 5.0MHZ  ",          // 19
    "TRX1046 10MHZ  ",          // 20
    "TRX1263PP 12MHZ",          // 21
    "TRX15472PP     ",          // 22
    "ANGLE BEAM 5MHZ",          // 23
    "ANGLE BM 2.25MH",          // 24
    "TWS584 5.0MHZ  ",          // 25
    "TMF143 1.0MHZ",            // 26
    "TMF186 1.0MHZ",            // 27
    "TMF263 2.0MHZ",            // 28
    "TMF584 5.0MHZ",            // 29
    "TMJ547 5.0MHZ",            // 30
    "TMJ569 5.0MHZ",            // 31
    "TMJ263 2.0MHZ",            // 32
    "TMJ584 5.0MHZ",            // 33
    "TMJ792 7.0MHZ",            // 34
    "TMJ1079 10.0MHZ",          // 35
    "TMJ1046 10.0MHZ",          // 36
    "TRN547 5.0MHZ",            // 37
    "TRN1046 10MHZ",            // 38
    "TRX547 5.0MHZ",            // 39
    "TRX1046 10MHZ",            // 40
    "TRX1263PP 12MHZ",          // 41
    "TRX20654 20MHZ",           // 42
    "TRX2087 20MHZ",            // 43
    "TMJ20654 20MHZ",           // 44
    "TRX2087 20MHZ",            // 45
    "TRX20654 20MHZ",           // 46
    "TRX15472PP 15MHZ",         // 47
    "LS_PAINT_TRX547",          // 48
    "TRX1591 15MHZ",            // 49
    "ALPHA-2(+) 15MHZ.25",      // 50
    "ALPHA-2 F CLF5 10MHZ",     // 51
    "ALPHA DFR-P 22MHZ",        // 52
    "CA211A 5MHZ",              // 53
    "K-PEN 20MHZ",              // 54
    "MINI DFR 20MHZ",           // 55
    "ALPHA-2 DFR CLF4 15MHZ",   // 56
    "CA-215 5MHZ",              // 57
    "KBA125 20MHZ",             // 58
    "",                         // 59
    "ZENTA 09A",                // 60
    "ZENTA 09B",                // 61
    "ZENTA 09",                 // 62
    "ZENTA 09DL",               // 63
    "ZENTA 09W",                // 64
    "ZENTA 9DLW",               // 65
    "",                         // 66
    "",                         // 67
    "",                         // 68
    "MARKER1",                  // 69
    "MARKER2",                  // 70
    "MB_BLANK",                 // 71
    "IF_BLANK",                 // 72
    "C3_BLANK",                 // 73
    "ECHO_WINDOW",              // 74
    "MARKER3",                  // 75
    "C1",                       // 76
    "C2",                       // 77
    "C3",                       // 78
    "OX",                       // 79
    "CP",                       // 80
    "TRAKON-1",                 // 81
    "TRAKON-2",                 // 82
    "TRAKON-3",                 // 83
    "TRAKON-4",                 // 84
    "47-310",                   // 85
    "47-311",                   // 86
    "47-312",                   // 87
    "FILENAME",                 // 88
    "VERSION",                  // 89
    "START",                    // 90
    "END",                      // 91
    "ROW",                      // 92
    "# ID",                     // 93
    "# SETUP",                  // 94
    "# NOTES",                  // 95
    "COL",                      // 96
    "ELEV",                     // 97
    "TUBE",                     // 98
    "TEST PT",                  // 99
    "ID",                       // 100
    "THICKNESS",                // 101
    "NOTE #",                   // 102
    "SETUP #",                  // 103
    "MEAS MODE",                // 104
    "WAVEFORM",                 // 105
    "A SCAN",                   // 106
    "ZERO",                     // 107
    "MB_BLANK",                 // 108
    "IF_BLANK",                 // 109
    "C3_BLANK",                 // 110
    "NAME",                     // 111
    "INITIAL GAIN",             // 112
    "FINAL GAIN",               // 113
    "SLOPE",                    // 114
    "TRANSDUCER FREQUENCY",     // 115
    "ECHO WINDOW",              // 116
    "ECHO 1 DETECTION",         // 117
    "ECHO 2 DETECTION",         // 118
    "PULSER POWER",             // 119
    "NOTE TEXT",                // 120
    "MAX DATA",                 // 121
    "MIN DATA",                 // 122
    "TEST PTS",                 // 123
    "1ST INC",                  // 124
    "2ND INC",                  // 125
    "BS RESOLUTION",            // 126
    "ZERO",                     // 127
    "B SCAN",                   // 128
    "THE LINE IS TOO LONG",     // 129
    "TYPE",                     // 130
    "LAST SAVED",               // 131
    "CREATED",                  // 132
    "UNITS",                    // 133
    "ALARM",                    // 134
    "DIFF",                     // 135
    "FAST",                     // 136
    "VELOCITY",                 // 137
    "COATING VELOCITY",         // 138
    "DIFF REF",                 // 139
    "LOW ALARM",                // 140
    "HIGH ALARM",               // 141
    "ALARM %",                  // 142
    "BS RANGE",                 // 143
    "TRANSDUCER",               // 144
    "DIFF TYPE",                // 145
    "ALARM TYPE",               // 146
    "GAIN",                     // 147
    "----",                     // 148
    "POINT",                    // 149
    "CUSTOM POINT",             // 150
    "NOTES DESIGNATOR",         // 151
    "BSCAN INDEX",              // 152
    "MIN/MAX",                  // 153
    "TEMPERATURE COMPENSATION", // 154
    "TEMPERATURE COEFFICIENT",  // 155
    "TEMPERATURE CALIBRATION",  // 156
    "TEMPERATURE CURRENT",      // 157
    "PRODUCT",                  // 158
    "FILE VERSION",             // 159
    "PREFIX",                   // 160
    "PATTERN",                  // 161
    "COATING",                  // 162
    "TEMP",                     // 163
    "OXIDE",                    // 164
    "MEASUREMENT",              // 165
    "COATING THICKNESS",        // 166
    "MEAS BOX 1",               // 167
    "MEAS BOX 2",               // 168
    "MEAS BOX 3",               // 169
    "AMPLITUDE",                // 170
    "DETECTION COUNT",          // 171
    "VALUE",                    // 172
    "SETUP",                    // 173
    "NOTES",                    // 174
    "C5",                       // 175
    "GATE1 ALARM",              // 176
    "GATE2 ALARM",              // 177
    "DIM1 LEN",                 // 178
    "DIM1 # LABELS",            // 179
    "DIM2 LEN",                 // 180
    "DIM2 # LABELS",            // 181
    "DIM3 LEN",                 // 182
    "DIM3 # LABELS",            // 183
    "DIM4 LEN",                 // 184
    "DIM4 # LABELS",            // 185
    "3RD INC",                  // 186
    "DIM1",                     // 187
    "DIM2",                     // 188
    "DIM3",                     // 189
    "DIM4",                     // 190
    "DIM1 LABELS",              // 191
    "DIM2 LABELS",              // 192
    "DIM3 LABELS",              // 193
    "DIM4 LABELS",              // 194
};

// Holds the row count fixed: FixedLabelText's bound comes from this array, and ComputedText's
// offsets reach rows 1 to 24 and 26 to 58 of it.
static_assert(std::size(kFixedLabelTexts) == 195);

// Indexed by file type code: for example, code 8 gives MANUAL, and code 13 or above gives the
// empty string through Row.
constexpr const char* kFileTypeNames[] = {
    "LINEAR", "LINEAR+CPT", "2D",          "2D+CPT",    "3D",        "BOILER",    "NOTES",
    "SETUP",  "MANUAL",     "INCREMENTAL", "2D-MANUAL", "3D-MANUAL", "4D-MANUAL",
};

// Keeps the name list at thirteen entries, so codes 0 to 12 are the ones with a name.
static_assert(std::size(kFileTypeNames) == 13);

// Pattern codes 0 to 3. There is no size check, so Row's bound is simply this list's length.
constexpr const char* kPatternNames[] = {"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"};

// N comes from the array type, so adding rows widens the bound with no other change. Negative or
// too-large indexes give the empty string instead of reading outside the table.
template <std::size_t N> const char* Row(const char* const (&table)[N], int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : "";
}

// Ids above the interface table: copies of probe names and a few fixed
// texts. The file-operation texts name the gauge's current file, which the
// converter never has, so they hold their label alone.
const char* ComputedText(int id) {
    // Example: id 1590 gives FixedLabelText(3), and id 1611 gives row 24.
    if (id >= 1588 && id <= 1611)
        return FixedLabelText(id - 1587);
    // Example: id 1659 gives FixedLabelText(26), and id 1691 gives row 58.
    if (id >= 1659 && id <= 1691)
        return FixedLabelText(id - 1633);
    // These single ids are checked before the 1642 to 1654 range below. No case falls in that
    // range, so the order of checks changes no result.
    switch (id) {
    case 1612:
        return kConverterVersionText;
    case 1614:
        // Fixed decimal texts from 0.1 down to 0.0001; id 1721 shares the text of 1615.
        return "0.1";
    case 1615:
    case 1721:
        return "0.01";
    case 1616:
        return "0.001";
    case 1617:
        return "0.0001";
    case 1618:
        return "MB=MIN";
    case 1619:
        return "IF=MIN";
    case 1638:
        return "BAT TEST";
    case 1719:
        // Both texts are padded with trailing spaces to four characters.
        return "1   ";
    case 1720:
        return "0.1 ";
    case 1623:
        // These reuse interface rows rather than new literals, so the label matches the interface
        // table: 1623 gives RENAME, 1624 EDIT, 1629 MOVE and 1630 COPY.
        return kUiTexts[153];
    case 1624:
        return kUiTexts[461];
    case 1629:
        return kUiTexts[462];
    case 1630:
        return kUiTexts[156];
    case 1625:
    case 1656:
    case 1657:
    case 1658:
        // These four ids answer with row 65, SAVE.
        return kUiTexts[65];
    default:
        break;
    }
    // The thirteen ids from 1642 to 1654 also share row 65.
    if (id >= 1642 && id <= 1654)
        return kUiTexts[65];
    if (id == 1613 || id == 1620 || id == 1626 || id == 1628 || (id >= 1631 && id <= 1633) ||
        (id >= 1635 && id <= 1637) || (id >= 1692 && id <= 1718) || id == 1723) {
        return "To Be Implemented if needed";
    }
    // Any other id ends here with the empty string, including every negative id, since no range
    // above admits one.
    return "";
}

} // namespace

// Example: GaugeText(14) reads MM from the dense table, GaugeText(5) reads an empty slot, and
// GaugeText(1588) goes to ComputedText, which returns FixedLabelText(1).
const char* GaugeText(int id) {
    if (id >= 0 && id < kUiTextCount)
        return kUiTexts[id];
    return ComputedText(id);
}

// Valid rows are 0 to 194; any other row gives the empty string.
const char* FixedLabelText(int row) {
    return Row(kFixedLabelTexts, row);
}
// Example: FileTypeName(0) gives LINEAR, and FileTypeName(-1) gives the empty string.
const char* FileTypeName(int fileType) {
    return Row(kFileTypeNames, fileType);
}
// Example: PatternName(3) gives REVERSE ZIGZAG, and PatternName(4) gives the empty string.
const char* PatternName(int pattern) {
    return Row(kPatternNames, pattern);
}

// Unit codes 0 to 2 pick interface rows 13 to 15: 0 gives IN, 1 MM and 2 US. Any other code gives
// the empty string.
const char* UnitsText(int units) {
    return units >= 0 && units <= 2 ? kUiTexts[13 + units] : "";
}
// The same codes on rows 211 to 213: 0 gives IN/US, 1 M/S and 2 the row of dashes.
const char* VelocityUnitsText(int units) {
    return units >= 0 && units <= 2 ? kUiTexts[211 + units] : "";
}
// Only codes 0 and 1 are accepted, on rows 1406 and 1407; code 2 gives the empty string here
// although UnitsText accepts it.
const char* CoatingUnitsText(int units) {
    return units >= 0 && units <= 1 ? kUiTexts[1406 + units] : "";
}

// The code is unsigned, so one upper check covers every input: 0 to 5 pick a text, and 6 or above
// gives the empty string.
const char* AlarmCodeText(unsigned code) {
    static const char* const kTexts[] = {"OFF", "HIGH", "LOW", "WARNING HIGH", "WARNING LOW", "ON"};
    return code < std::size(kTexts) ? kTexts[code] : "";
}

} // namespace converter
