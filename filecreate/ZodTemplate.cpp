/*
 * Writes the ZOD template of each type. Each public writer gives WriteZod its type word, the word
 * for the Type column and its own header columns. WriteZod checks the type and model gates, then
 * hands WriteTemplateFile a builder that writes, in order, the product line, the header names and
 * values, the label blocks, description, location, inspector, custom points, notes and ID table. A
 * block appears only when its ZodBlocks pointer is set. Any unsafe value spoils the TemplateText,
 * so the builder returns nullopt and no file is written. The manual writers check the ID count or
 * the grid's shape before the gates.
 */
#include "filecreate/ZodTemplate.h"

#include "core/Ascii.h"
#include "filecreate/CustomPoints.h"
#include "filecreate/NotesFile.h"

#include <algorithm>

namespace filecreate {

namespace {

using Columns = std::vector<std::pair<std::string, std::string>>;

// Custom point blocks are padded to this many rows; a list longer than this spoils the file.
constexpr std::size_t kCustomPointRows = 20;

// The ID table of a MANUAL template differs by model; its rows keep the
// gauge's own cell counts, which need not match the heading.
struct ManualIdTable {
    const char* modelName;
    const char* heading;
    // Counts the ID cell too; WriteIdTable pads each ID with cellsPerRow - 1 commas, plus one more
    // when rowEndsWithComma is set.
    int cellsPerRow;
    bool rowEndsWithComma;
};

// Looked up by model name, ignoring case. A model with no row here makes a MANUAL file fail at
// build time.
constexpr ManualIdTable kManualIdTables[] = {
    {"ZENTA 9",
     "ID,THICKNESS,UNITS,ALARM,DIFF,GAIN,FAST,NOTE #,SETUP #,MEAS MODE, B SCAN, A SCAN,MEASUREMENT,TYPE,"
     "MEASUREMENT,TYPE,MEASUREMENT,TYPE",
     18, false},
    {"ZENTA 7",
     "ID,THICKNESS,UNITS,ALARM,FAST,NOTE #,SETUP #,B SCAN,A SCAN,MEASUREMENT,TYPE,MEASUREMENT,TYPE,"
     "MEASUREMENT,TYPE",
     15, false},
    {"ZENTA FD",
     "ID,UNITS,MEAS BOX 1,VALUE,MEAS BOX 2,VALUE,MEAS BOX 3,VALUE,SETUP,NOTES,A SCAN,B SCAN,GATE1 ALARM,"
     "GATE2 ALARM",
     13, false},
    {"QLM", "ID,THICKNESS,UNITS,FLAGS,ALARM,SETUP #,STRIP CHART,MIN,MAX,DIFF,AVERAGE,MAX-MIN", 17, true},
};

// What varies between the ZOD types beyond their own columns.
struct ZodKind {
    const char* handedType; // the type word the dialog must hold
    const char* typeCell;   // the word written in the Type column
    bool magneticLayout;    // "QLM" has a layout of this type
    // False only for the 3D writer, whose value line ends without a "," after its last value.
    bool valueLineEndsWithComma = true;
};

// The optional blocks of a type; a null pointer leaves that block out. customPointHeading is the
// heading line of the custom point block, which the BOILER writer replaces.
struct ZodBlocks {
    const std::vector<std::vector<std::string>>* labels = nullptr;
    const std::vector<std::string>* customPoints = nullptr;
    const char* customPointHeading = "CUSTOM POINT #,CUSTOM POINT TEXT,";
    const std::vector<std::string>* ids = nullptr;
};

// Passes only when all of these hold: the type word matches ignoring case, the model has the ZOD
// form, and the model is either a family model or a magnetic one used with a kind whose
// magneticLayout is set. BOILER and the manual grids clear magneticLayout, so they refuse the
// magnetic model.
bool GatesPass(const ZodCommon& v, const ZodKind& kind) {
    if (!ascii::EqualsNoCase(v.type, kind.handedType))
        return false;
    if (!v.model || v.model->form != TemplateForm::Zod)
        return false;
    return v.model->IsFamily() || (v.model->IsMagnetic() && kind.magneticLayout);
}

// An empty list writes no block at all. The size check counts empty names too. Empty names are
// skipped without using a row number, so {"A", "", "B"} gives "0,A," and "1,B,", then "2,,"
// through "19,,". Cells also checks each name as a cell value.
void WriteCustomPointBlock(TemplateText& t, const std::vector<std::string>& names, const char* heading) {
    if (names.empty())
        return;
    if (names.size() > kCustomPointRows)
        t.Spoil();
    t.EmptyLine();
    t.Line(heading);
    std::size_t row = 0;
    for (const auto& n : names) {
        if (n.empty())
            continue;
        t.Cells({std::to_string(row++), n});
    }
    for (; row < kCustomPointRows; ++row)
        t.Cells({std::to_string(row), ""});
}

// An empty list writes the sixteen designators A to P with empty text. Given lines are written as
// they are with a "," added, so "A,INLET" becomes "A,INLET,". They go through Line rather than as
// value cells, so each one is checked here with IsSafeNoteLine.
void WriteNotesBlock(TemplateText& t, const std::vector<std::string>& notes) {
    t.EmptyLine();
    t.Line("Notes Designator,Note Text,");
    if (notes.empty()) {
        for (char d = 'A'; d <= 'P'; ++d)
            t.Line(std::string(1, d) + ",,");
        return;
    }
    for (const auto& n : notes) {
        if (!IsSafeNoteLine(n))
            t.Spoil();
        t.Line(n + ",");
    }
}

// Returns false and writes nothing when the model has no table; the builder then refuses the file.
// IDs go through Line, so each is checked here as a cell value.
bool WriteIdTable(TemplateText& t, const GaugeModel& model, const std::vector<std::string>& ids) {
    const ManualIdTable* table = nullptr;
    for (const auto& m : kManualIdTables)
        if (ascii::EqualsNoCase(m.modelName, model.modelName))
            table = &m;
    if (!table)
        return false;
    t.EmptyLine();
    t.Line(table->heading);
    // For ZENTA 7 (15 cells, no trailing comma), 14 commas follow each ID. For QLM (17 cells with
    // a trailing comma), 17 commas follow.
    const std::string emptyCells(table->cellsPerRow - 1 + (table->rowEndsWithComma ? 1 : 0), ',');
    for (const auto& id : ids) {
        if (!IsSafeCellValue(id))
            t.Spoil();
        t.Line(id + emptyCells);
    }
    return true;
}

// The gates are checked before WriteTemplateFile, so a wrong type or model is refused without an
// overwrite question or any disk access. The builder gets the final file name and stamp, which
// fill the Filename, Created and Last Saved cells.
WriteOutcome WriteZod(const WriteContext& ctx, const ZodCommon& v, const ZodKind& kind, const Columns& own,
                      const ZodBlocks& blocks) {
    if (!GatesPass(v, kind))
        return RefuseTemplateFile(ctx, v.fileName);
    const GaugeModel& model = *v.model;
    const bool family = model.IsFamily();
    return WriteTemplateFile(
        ctx, v.fileName,
        [&](const std::string& fileName, const std::string& stamp) -> std::optional<std::string> {
            TemplateText t;
            // The product code and version are written through Line and are not checked as cells.
            t.Line(std::string("ZOD: 1,Product: ") + model.productCode + ",Version: " + model.version + ",");
            Columns columns = {
                {"Filename", fileName}, {"Type", kind.typeCell}, {"File Version", family ? "29" : "1"}};
            columns.insert(columns.end(), own.begin(), own.end());
            // The count is "0" for types without an ID list. "# Setup" is always 0. "# Notes"
            // appears only for family models, as only they get a notes block.
            columns.push_back({"# ID", blocks.ids ? std::to_string(blocks.ids->size()) : "0"});
            columns.push_back({"# Setup", "0"});
            if (family)
                columns.push_back({"# Notes", std::to_string(v.notes.size())});
            columns.push_back({"Created", stamp});
            columns.push_back({"Last Saved", stamp});
            t.HeaderAndValues(columns, kind.valueLineEndsWithComma);
            if (blocks.labels) {
                // One "DIMn LABELS:" heading per dimension, starting at DIM1. Each label is
                // written as one checked cell with its own ",".
                for (std::size_t d = 0; d < blocks.labels->size(); ++d) {
                    t.EmptyLine();
                    t.Line("DIM" + std::to_string(d + 1) + " LABELS:");
                    for (const auto& label : (*blocks.labels)[d])
                        t.Cells({label});
                }
            }
            // These three lines are always written, checked as cells. An empty value gives, for
            // example, "LOCATION:,,".
            t.EmptyLine();
            t.Cells({"DESCRIPTION:", v.description});
            t.Cells({"LOCATION:", v.location});
            t.Cells({"INSPECTOR ID:", v.inspectorId});
            if (blocks.customPoints)
                WriteCustomPointBlock(t, *blocks.customPoints, blocks.customPointHeading);
            if (family)
                WriteNotesBlock(t, v.notes);
            // A model without an ID table refuses the file even when every value is safe. A
            // spoiled text is refused only after all blocks are built.
            if (blocks.ids && !WriteIdTable(t, model, *blocks.ids))
                return std::nullopt;
            if (!t.Valid())
                return std::nullopt;
            return t.Text();
        });
}

// The byte length of the longest label, as text; "0" for an empty list. {"A", "BC"} gives "2".
std::string LongestLength(const std::vector<std::string>& labels) {
    std::size_t longest = 0;
    for (const auto& l : labels)
        longest = std::max(longest, l.size());
    return std::to_string(longest);
}

} // namespace

// Compares against "Dimension 1" to "Dimension 4" ignoring case, so "dimension 3" gives "DIM3".
std::string DimensionIncrementWord(std::string_view listText) {
    for (char d = '1'; d <= '4'; ++d)
        if (ascii::EqualsNoCase(listText, std::string("Dimension ") + d))
            return std::string("DIM") + d;
    return {};
}

WriteOutcome WriteZodLinear(const WriteContext& ctx, const ZodLinearValues& v) {
    // LINEAR allows the magnetic model and writes no extra blocks.
    return WriteZod(ctx, v, {"LINEAR", "LINEAR", true},
                    {{"Prefix", v.prefix},
                     {"Start Col", v.startCol},
                     {"End Col", v.endCol},
                     {"Col Step", v.colStep},
                     {"Pattern", v.pattern}},
                    {});
}

WriteOutcome WriteZodLinearCpt(const WriteContext& ctx, const ZodLinearCptValues& v) {
    ZodBlocks blocks;
    blocks.customPoints = &v.customPoints;
    // Same type word as LINEAR but a different Type cell, and it adds the custom point block.
    return WriteZod(ctx, v, {"LINEAR", "LINEAR+CPT", true},
                    {{"Prefix", v.prefix},
                     {"Start Col", v.startCol},
                     {"Start Custom Point", FirstCustomPoint(v.customPoints)},
                     {"End Col", v.endCol},
                     {"End Custom Point", LastCustomPoint(v.customPoints)},
                     {"1st Inc", v.firstInc},
                     {"Col Step", v.colStep},
                     {"Pattern", v.pattern}},
                    blocks);
}

WriteOutcome WriteZod2D(const WriteContext& ctx, const Zod2DValues& v) {
    return WriteZod(ctx, v, {"2D", "2D", true},
                    {{"Prefix", v.prefix},
                     {"Start Col", v.startCol},
                     {"Start Row", v.startRow},
                     {"End Col", v.endCol},
                     {"End Row", v.endRow},
                     {"1st Inc", v.firstInc},
                     {"Col Step", v.colStep},
                     {"Row Step", v.rowStep},
                     {"Pattern", v.pattern}},
                    {});
}

WriteOutcome WriteZod2DCpt(const WriteContext& ctx, const Zod2DCptValues& v) {
    ZodBlocks blocks;
    blocks.customPoints = &v.customPoints;
    return WriteZod(ctx, v, {"2D", "2D+CPT", true},
                    {{"Prefix", v.prefix},
                     {"Start Col", v.startCol},
                     {"Start Row", v.startRow},
                     {"Start Custom Point", FirstCustomPoint(v.customPoints)},
                     {"End Col", v.endCol},
                     {"End Row", v.endRow},
                     {"End Custom Point", LastCustomPoint(v.customPoints)},
                     {"1st Inc", v.firstInc},
                     {"2nd Inc", v.secondInc},
                     {"Col Step", v.colStep},
                     {"Row Step", v.rowStep},
                     {"Pattern", v.pattern}},
                    blocks);
}

WriteOutcome WriteZod3D(const WriteContext& ctx, const Zod3DValues& v) {
    return WriteZod(ctx, v, {"3D", "3D", true, false},
                    {{"Prefix", v.prefix},
                     {"Start Col", v.startCol},
                     {"Start Row", v.startRow},
                     {"Start Point", v.startElev},
                     {"End Col", v.endCol},
                     {"End Row", v.endRow},
                     {"End Point", v.endElev},
                     {"1st Inc", v.firstInc},
                     {"2nd Inc", v.secondInc},
                     {"Col Step", v.colStep},
                     {"Row Step", v.rowStep},
                     {"Point Step", v.elevStep},
                     {"Pattern", v.pattern}},
                    {});
}

WriteOutcome WriteZodBoiler(const WriteContext& ctx, const ZodBoilerValues& v) {
    ZodBlocks blocks;
    blocks.customPoints = &v.testPoints;
    blocks.customPointHeading = "Custom Point,Custom Point Text,";
    // magneticLayout is false, so only family models pass. The test points use the custom point
    // block under their own heading.
    return WriteZod(ctx, v, {"BOILER", "BOILER", false},
                    {{"Prefix", v.prefix},
                     {"Start Tube", v.startTube},
                     {"Start Elev", v.startElev},
                     {"Start Test Pt", FirstCustomPoint(v.testPoints)},
                     {"End Tube", v.endTube},
                     {"End Elev", v.endElev},
                     {"End Test Pt", LastCustomPoint(v.testPoints)},
                     {"Elev Units", v.elevUnits},
                     {"1st Inc", v.firstInc},
                     {"2nd Inc", v.secondInc},
                     {"Tube Step", v.tubeStep},
                     {"Elev Step", v.elevStep},
                     {"Pattern", v.pattern}},
                    blocks);
}

WriteOutcome WriteZodManual(const WriteContext& ctx, const ZodManualValues& v) {
    // Checked before the gates. The outcome keeps its defaults: Failed, no file name or path, and
    // a plain OK box.
    if (v.ids.size() > kMaxManualIds) {
        WriteOutcome o;
        o.messageKey = "IDS_MSG_ARRAY_SIZE_TOO_LARGE";
        o.messageId = app::IDS_MSG_ARRAY_SIZE_TOO_LARGE;
        return o;
    }
    ZodBlocks blocks;
    blocks.ids = &v.ids;
    // MANUAL writes an empty Prefix cell. Its ID table comes after the description, location and
    // notes blocks.
    return WriteZod(ctx, v, {"MANUAL", "MANUAL", true}, {{"Prefix", ""}, {"Pattern", v.pattern}}, blocks);
}

WriteOutcome WriteZodManualGrid(const WriteContext& ctx, const ZodManualGridValues& v) {
    static constexpr ZodKind kKinds[] = {{"2D MANUAL", "2D-MANUAL", false},
                                         {"3D MANUAL", "3D-MANUAL", false},
                                         {"4D MANUAL", "4D-MANUAL", false}};
    static constexpr const char* kIncrementNames[] = {"1st Inc", "2nd Inc", "3rd Inc"};
    // Set to 2, 3 or 4 by the type word; stays 0 when none matches.
    std::size_t dims = 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (ascii::EqualsNoCase(v.type, kKinds[i].handedType))
            dims = i + 2;
    // Each dimension needs one label list and one location count, and there is one increment fewer
    // than dimensions. A mismatch is refused before the indexing below.
    const bool shaped =
        dims != 0 && v.labels.size() == dims && v.locations.size() == dims && v.increments.size() == dims - 1;
    if (!shaped)
        return RefuseTemplateFile(ctx, v.fileName);
    // For 3D the columns are DIM1 LEN, DIM1 # LABELS, DIM2 LEN, DIM2 # LABELS, DIM3 LEN, DIM3 #
    // LABELS, 1st Inc, 2nd Inc, Pattern. "# LABELS" is the location count, not the number of
    // labels given.
    Columns own;
    for (std::size_t d = 0; d < dims; ++d) {
        const std::string n = std::to_string(d + 1);
        own.push_back({"DIM" + n + " LEN", LongestLength(v.labels[d])});
        own.push_back({"DIM" + n + " # LABELS", std::to_string(v.locations[d])});
    }
    for (std::size_t i = 0; i + 1 < dims; ++i)
        own.push_back({kIncrementNames[i], DimensionIncrementWord(v.increments[i])});
    own.push_back({"Pattern", v.pattern});
    ZodBlocks blocks;
    blocks.labels = &v.labels;
    // GatesPass checks the type word again against this kind, which also supplies the written word
    // with "-".
    return WriteZod(ctx, v, kKinds[dims - 2], own, blocks);
}

} // namespace filecreate
