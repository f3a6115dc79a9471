/*
 * Writes the head of the detailed export as CSV text: an identification line, the header names of
 * the file type, a value line whose fields match those names, the dimension labels of the manual
 * types and the description lines, plus the notes section that the body writes. The choice of
 * fields depends on fileType, and only types 0 to 5, 8 and 10 to 12 have header names; any other
 * type fails. Most values come from the opened session and its ID generator, while the ID part
 * lengths of the manual types are read again from the file. Each writer returns false at its first
 * failed write, and WriteDetailedHead stops there.
 */
#include "DetailedHead.h"

#include <string>
#include <vector>

#include "GaugeTextTables.h"
#include "SessionTexts.h"
#include "ValueFormat.h"
#include "nativefile/IdText.h"
#include "nativefile/ReadPrimitives.h"

namespace converter {

using namespace nativefile;

namespace {

// Kept as the desktop program and the gauge expect them in converted files.
constexpr const char* kFileNameField = "FILE-NAME.CSV";
constexpr int kFileVersionField = 29;
constexpr int kNotesField = 16;
constexpr const char* kDateField = "0/0/65516 0:0";

// Each list continues the line begun with "FILENAME,TYPE,FILE VERSION,", and WriteFileInfo must
// put its values in the same column order. Type 3's list ends with a comma.
const char* HeaderNames(std::int32_t fileType) {
    switch (fileType) {
    case 0:
        return "PREFIX,START COL,END COL,COL STEP,PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED";
    case 8:
        return "PREFIX,PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED";
    case 1:
        return "PREFIX,START COL,START CUSTOM POINT,END COL,END CUSTOM POINT,1ST INC,COL STEP,PATTERN,# ID,# "
               "SETUP,"
               "# NOTES,CREATED,LAST SAVED";
    case 2:
        return "PREFIX,START COL,START ROW,END COL,END ROW,1ST INC,COL STEP,ROW STEP,PATTERN,# ID,# SETUP,# "
               "NOTES,"
               "CREATED,LAST SAVED";
    case 3:
        return "PREFIX,START COL,START ROW,START CUSTOM POINT,END COL,END ROW,END CUSTOM POINT,1ST INC,2ND "
               "INC,"
               "COL STEP,ROW STEP,PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED,";
    case 4:
        return "PREFIX,START COL,START ROW,START POINT,END COL,END ROW,END POINT,1ST INC,2ND INC,COL "
               "STEP,ROW STEP,"
               "POINT STEP,PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED";
    case 5:
        return "PREFIX,START TUBE,START ELEV,START TEST PT,END TUBE,END ELEV,END TEST PT,ELEV UNITS,1ST "
               "INC,2ND INC,"
               "TUBE STEP,ELEV STEP,PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED";
    case 10:
        return "DIM1 LEN,DIM1 # LABELS,DIM2 LEN,DIM2 # LABELS,1ST INC,PATTERN,# ID,# SETUP,# "
               "NOTES,CREATED,LAST SAVED";
    case 11:
        return "DIM1 LEN,DIM1 # LABELS,DIM2 LEN,DIM2 # LABELS,DIM3 LEN,DIM3 # LABELS,1ST INC,2ND "
               "INC,PATTERN,# ID,"
               "# SETUP,# NOTES,CREATED,LAST SAVED";
    case 12:
        return "DIM1 LEN,DIM1 # LABELS,DIM2 LEN,DIM2 # LABELS,DIM3 LEN,DIM3 # LABELS,DIM4 LEN,DIM4 # "
               "LABELS,1ST INC,"
               "2ND INC,3RD INC,PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED";
    default:
        return nullptr;
    }
}

// The increment-order text of a code; a code the file type does not name
// gives an empty field, so the columns after it stay in place.
std::string IncrementText(std::int32_t fileType, unsigned code) {
    // Rows are indexed by file type. Columns 0 to 3 hold codes 1 to 4, and column 4 holds any
    // other code. Example: type 3 with code 2 gives "ROW", type 1 with code 7 gives "COL", and
    // type 3 with code 7 finds nullptr and gives an empty field. Types with empty rows always give
    // empty text.
    static const char* const kTables[13][5] = {
        {},
        {"CUSTOM POINT", "COL", "COL", "COL", "COL"},
        {"ROW", "COL", "COL", "COL", "COL"},
        {"CUSTOM POINT", "ROW", "COL", nullptr, nullptr},
        {"POINT", "ROW", "COL", nullptr, nullptr},
        {"CUSTOM POINT", "ELEV", "TUBE", nullptr, nullptr},
        {},
        {},
        {},
        {},
        {"DIM2", "DIM1", nullptr, nullptr, nullptr},
        {"DIM3", "DIM2", "DIM1", nullptr, nullptr},
        {"DIM4", "DIM3", "DIM2", "DIM1", nullptr},
    };
    // The bounds check comes before indexing, since the table has only 13 rows.
    if (fileType < 0 || fileType > 12)
        return std::string();
    const char* const* row = kTables[fileType];
    const char* text = code >= 1 && code <= 4 ? row[code - 1] : row[4];
    return text != nullptr ? text : std::string();
}

std::string StepText(const DataLoggerSession& session, int dimension) {
    return std::to_string(session.ids.dimensions[dimension].step);
}

bool WriteLine(const std::string& text, CsvOutput& out) {
    return WriteOutputLine(text, out);
}

} // namespace

bool WriteIdentificationLines(std::int32_t gaugeType, const char* versionText, CsvOutput& out) {
    // Gauge types 5 to 7 take fixed labels 85 to 87, so type 7 gives label 87; any other gauge
    // type takes GaugeText(2).
    const char* product =
        gaugeType >= 5 && gaugeType <= 7 ? FixedLabelText(85 + gaugeType - 5) : GaugeText(2);
    std::string line = PrintfText("ZOD: %i,%s: %s,%s: %s\n", 1, "PRODUCT", product, "VERSION", versionText);
    // No line end follows, because WriteHeaderNames finishes this same line, so the two calls must
    // run in this order.
    return WriteLine(line + "FILENAME,TYPE,FILE VERSION,", out);
}

bool WriteHeaderNames(std::int32_t fileType, CsvOutput& out) {
    const char* names = HeaderNames(fileType);
    if (names == nullptr)
        return false;
    return WriteLine(std::string(names) + "\n", out);
}

bool WriteFileInfo(DataLoggerSession& session, CsvOutput& out) {
    const std::int32_t type = session.fileType;
    const std::uint64_t count = PositionCount(session.ids.grid);
    std::vector<std::string> fields;
    // H gives the heading of position i in dimension d, with or without units.
    auto H = [&](std::uint64_t i, int d, bool units = true) { return HeadingText(session, i, d, units); };
    // The END fields of a file without positions stay empty.
    auto HLast = [&](int d, bool units = true) {
        // Without this check, count - 1 would wrap around to the largest value when there are no
        // positions.
        return count == 0 ? std::string() : H(count - 1, d, units);
    };
    auto inc = [&](int place) { return IncrementText(type, session.incrementOrder[place]); };
    // Part lengths are read again from header bytes, including the fourth at 0xFA that the open
    // does not keep. ok starts false, so only a read that succeeds sets it true.
    auto length = [&](int d, std::string& text) {
        static const std::uint64_t kLengthOffsets[4] = {header::kIdPartLength0, header::kIdPartLength1,
                                                        header::kIdPartLength2, header::kIdPartLength3};
        bool ok = false;
        std::uint8_t value = ReadFileByte(session.input, kLengthOffsets[d], ok);
        text = std::to_string(value);
        return ok;
    };

    // Each case lists the fields before PATTERN in the order of HeaderNames. Example, type 2:
    // prefix, start col (dimension 1), start row (dimension 0), end col, end row, 1st inc, col
    // step, row step.
    switch (type) {
    case 0:
        fields = {session.ids.prefix, RecordIdText(session, 0, false),
                  count == 0 ? std::string() : RecordIdText(session, count - 1, false), StepText(session, 0)};
        break;
    case 8:
        fields = {session.ids.prefix};
        break;
    case 1:
        fields = {session.ids.prefix, H(0, 1), H(0, 0), HLast(1), HLast(0), inc(0), StepText(session, 1)};
        break;
    case 2:
        fields = {session.ids.prefix,  H(0, 1), H(0, 0), HLast(1), HLast(0), inc(0), StepText(session, 1),
                  StepText(session, 0)};
        break;
    case 3:
    case 4:
        fields = {session.ids.prefix,
                  H(0, 2),
                  H(0, 1),
                  H(0, 0),
                  HLast(2),
                  HLast(1),
                  HLast(0),
                  inc(0),
                  inc(1),
                  StepText(session, 2),
                  StepText(session, 1)};
        if (type == 4)
            fields.push_back(StepText(session, 0));
        break;
    case 5:
        // The elevation headings are written without units, and a units code of 0 prints NONE.
        fields = {session.ids.prefix,
                  H(0, 2),
                  H(0, 1, false),
                  H(0, 0),
                  HLast(2),
                  HLast(1, false),
                  HLast(0),
                  session.elevationUnits == 0 ? std::string("NONE")
                                              : ElevationUnitsText(session.elevationUnits),
                  inc(0),
                  inc(1),
                  StepText(session, 2),
                  StepText(session, 1)};
        break;
    case 10:
    case 11:
    case 12: {
        // DIM1 is the highest dimension, so type 11 (3 dimensions) writes the lengths and label
        // counts of d = 2, 1, 0, followed by two increment places.
        int dimensions = type - 8;
        for (int d = dimensions - 1; d >= 0; --d) {
            std::string text;
            if (!length(d, text))
                return false;
            fields.push_back(text);
            fields.push_back(std::to_string(session.labelCounts[d]));
        }
        for (int place = 0; place < dimensions - 1; ++place)
            fields.push_back(inc(place));
        break;
    }
    default:
        return false;
    }

    // The line continues with each field and its comma, then the pattern, the ID count, the setup
    // count, the fixed notes count, two date fields and an empty line.
    std::string line = PrintfText("%s,%s,%i,", kFileNameField, FileTypeName(type), kFileVersionField);
    for (const std::string& field : fields)
        line += field + ",";
    line += PatternName(session.pattern);
    line += ",";
    // The position count is written whenever the header's ID count is not zero; otherwise 0 is
    // written.
    line += session.numberOfIds == 0 ? std::string("0") : std::to_string(count);
    line += PrintfText(",%d,%d,%s,%s\n\n", session.numberOfSetups, kNotesField, kDateField, kDateField);
    return WriteLine(line, out);
}

bool WriteDimensionLabels(DataLoggerSession& session, CsvOutput& out) {
    // DIMj takes dimension d = dimensions - j, which matches the order of the value line. A
    // dimension with no labels writes no block, and a non-manual type gives a count below 1, so
    // the loop does not run.
    int dimensions = session.fileType - 8;
    for (int j = 1; j <= dimensions; ++j) {
        int d = dimensions - j;
        int count = session.labelCounts[d];
        if (count == 0)
            continue;
        std::string block = "DIM" + std::to_string(j) + " LABELS:\n";
        // The cap keeps a count above kMaxLabels within the label array.
        for (int i = 0; i < count && i < kMaxLabels; ++i)
            block += session.labels[d][i] + ",\n";
        block += "\n";
        if (!WriteLine(block, out))
            return false;
    }
    return true;
}

bool WriteDescriptionLines(const DataLoggerSession& session, CsvOutput& out) {
    return WriteLine("DESCRIPTION:," + session.description + "\nLOCATION:," + session.location +
                         "\nINSPECTOR ID:," + session.inspectorId + "\n",
                     out);
}

bool WriteNotesSection(const DataLoggerSession& session, CsvOutput& out) {
    // The 16 notes are named A to P, and an empty note still writes its row.
    std::string section = "\nNOTES DESIGNATOR,NOTE TEXT\n";
    for (int k = 0; k < kNoteCount; ++k) {
        section += static_cast<char>('A' + k);
        section += "," + session.notes[k] + "\n";
    }
    return WriteLine(section, out);
}

// The order is fixed: the identification line is left unfinished, and each following writer
// continues where the one before it stopped.
bool WriteDetailedHead(DataLoggerSession& session, CsvOutput& out) {
    if (!WriteIdentificationLines(session.gaugeType, kConverterVersionText, out))
        return false;
    if (!WriteHeaderNames(session.fileType, out))
        return false;
    if (!WriteFileInfo(session, out))
        return false;
    if (IsManualGridType(session.fileType) && !WriteDimensionLabels(session, out))
        return false;
    return WriteDescriptionLines(session, out);
}

} // namespace converter
