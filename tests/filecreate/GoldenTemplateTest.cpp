// Every file type of every model, written from one small set of values per
// type and compared byte for byte with the expected file.
#include "TestSupport.h"

#include "core/TextFile.h"
#include "filecreate/ClassicTemplate.h"
#include "filecreate/CustomPoints.h"
#include "filecreate/NotesFile.h"
#include "filecreate/ZodTemplate.h"

#include <functional>

namespace filecreate::test {
namespace {

using Writer = std::function<WriteOutcome(const WriteContext&, const GaugeModel&)>;

// Sets the fields every Zod value struct shares. Only the address of m is kept, so each writer
// below uses the value within the same call.
template <class T> T Zod(const GaugeModel& m, const char* type, const char* name) {
    T v;
    v.model = &m;
    v.type = type;
    v.fileName = name;
    return v;
}

// Same as Zod, plus the save mode text that the classic writers take.
template <class T> T Classic(const GaugeModel& m, const char* type, const char* name, const char* saveMode) {
    T v;
    v.model = &m;
    v.type = type;
    v.fileName = name;
    v.saveMode = saveMode;
    return v;
}

// Each writer below fixes one set of values for its type. The expected files hold the exact bytes
// these values must give, so changing a value here means changing the matching expected files for
// every model. The case table expects the lower case "tank1" to come out as "TANK1.CSV".
WriteOutcome Linear(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<ZodLinearValues>(m, "LINEAR", "tank1");
    v.startCol = "A";
    v.endCol = "Z";
    v.colStep = "1";
    v.pattern = "STANDARD";
    return WriteZodLinear(ctx, v);
}

// The name with a space must come out as "PIPE RUN.CSV". The "LR" preset is dereferenced directly;
// ModelAndIdListTest checks that it exists.
WriteOutcome LinearCpt(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<ZodLinearCptValues>(m, "LINEAR", "PIPE RUN");
    v.prefix = "P";
    v.startCol = "01";
    v.endCol = "10";
    v.firstInc = "COL";
    v.colStep = "2";
    v.pattern = "REVERSE";
    v.description = "NORTH PIPE";
    v.location = "YARD";
    v.inspectorId = "7";
    v.customPoints = *CustomPointPreset("LR");
    return WriteZodLinearCpt(ctx, v);
}

WriteOutcome TwoD(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<Zod2DValues>(m, "2D", "TANK1");
    v.prefix = "T";
    v.startCol = "A";
    v.startRow = "01";
    v.endCol = "F";
    v.endRow = "12";
    v.firstInc = "ROW";
    v.colStep = v.rowStep = "1";
    v.pattern = "STANDARD";
    v.description = "TANK 1";
    v.location = "NORTH";
    v.inspectorId = "7";
    v.notes = {"A,INLET", "C,OUTLET"};
    return WriteZod2D(ctx, v);
}

// Here the name already ends in ".CSV", and the case expects it unchanged. Only slots 1 and 4 of
// the 20 custom points are filled, so the writer meets a typed list with gaps.
WriteOutcome TwoDCpt(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<Zod2DCptValues>(m, "2D", "GRID2.CSV");
    v.startCol = "A";
    v.startRow = "1";
    v.endCol = "C";
    v.endRow = "5";
    v.firstInc = "CUSTOM POINT";
    v.secondInc = "ROW";
    v.colStep = "1";
    v.rowStep = "2";
    v.pattern = "ZIGZAG";
    v.customPoints.assign(20, "");
    v.customPoints[1] = "X";
    v.customPoints[4] = "Y";
    return WriteZod2DCpt(ctx, v);
}

WriteOutcome ThreeD(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<Zod3DValues>(m, "3D", "VESSEL");
    v.prefix = "V";
    v.startCol = "A";
    v.startRow = "1";
    v.startElev = "10";
    v.endCol = "D";
    v.endRow = "3";
    v.endElev = "20";
    v.firstInc = "ROW";
    v.secondInc = "ELEV";
    v.colStep = v.rowStep = "1";
    v.elevStep = "5";
    v.pattern = "REVERSE ZIGZAG";
    v.description = "SHELL";
    return WriteZod3D(ctx, v);
}

// The boiler uses test points from the "Degree" preset, with tube and elevation counters that keep
// their leading zeros.
WriteOutcome Boiler(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<ZodBoilerValues>(m, "BOILER", "BLR1");
    v.prefix = "B";
    v.startTube = "001";
    v.startElev = "01";
    v.endTube = "120";
    v.endElev = "10";
    v.elevUnits = "FT";
    v.firstInc = "TUBE";
    v.secondInc = "ELEV";
    v.tubeStep = v.elevStep = "1";
    v.pattern = "STANDARD";
    v.description = "UNIT 2";
    v.location = "EAST WALL";
    v.inspectorId = "JD-4";
    v.testPoints = *CustomPointPreset("Degree");
    return WriteZodBoiler(ctx, v);
}

WriteOutcome Manual(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<ZodManualValues>(m, "MANUAL", "IDS");
    v.pattern = "REVERSE";
    v.description = "BAY 4";
    v.ids = {"A1", "A2", "B7"};
    return WriteZodManual(ctx, v);
}

// Manual grid values give one label list per dimension, with location counts to match (3 and 2).
// They carry one increment fewer than there are dimensions: one here, two for 3D, three for 4D.
WriteOutcome Manual2D(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<ZodManualGridValues>(m, "2D MANUAL", "PIPES");
    v.labels = {{"P1", "P2", "P3"}, {"A", "B"}};
    v.locations = {3, 2};
    v.increments = {"Dimension 2"};
    v.pattern = "STANDARD";
    return WriteZodManualGrid(ctx, v);
}

WriteOutcome Manual3D(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<ZodManualGridValues>(m, "3D MANUAL", "CUBE");
    v.labels = {{"R1", "R2"}, {"NORTH"}, {"X", "Y", "Z"}};
    v.locations = {2, 1, 3};
    v.increments = {"Dimension 3", "dimension 2"};
    // The lower case "dimension 2" relies on DimensionIncrementWord ignoring case, as its own test
    // shows.
    v.pattern = "ZIGZAG";
    v.notes = {"A,FIRST NOTE"};
    return WriteZodManualGrid(ctx, v);
}

WriteOutcome Manual4D(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Zod<ZodManualGridValues>(m, "4D MANUAL", "HYPER");
    v.labels = {{"A"}, {"B1", "B2"}, {"C"}, {"D-1", "D+2"}};
    v.locations = {1, 2, 1, 2};
    v.increments = {"Dimension 4", "Dimension 3", "Dimension 2"};
    v.pattern = "REVERSE";
    return WriteZodManualGrid(ctx, v);
}

// The classic writers take a save mode and start and end texts, but no step, pattern or
// description.
WriteOutcome ClassicLinear(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Classic<ClassicLinearValues>(m, "LINEAR", "TANK1", "THK ONLY");
    v.start = "1";
    v.end = "100";
    return WriteClassicLinear(ctx, v);
}

WriteOutcome Classic2DFile(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Classic<Classic2DValues>(m, "2D", "GRID1", "THK ONLY");
    v.startCol = "A";
    v.startRow = "1";
    v.endCol = "J";
    v.endRow = "20";
    v.firstInc = "ROW";
    return WriteClassic2D(ctx, v);
}

WriteOutcome Classic3DFile(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Classic<Classic3DValues>(m, "3D", "BOX3", "THK+ASCAN");
    v.startCol = "1";
    v.startRow = "A";
    v.startElev = "1";
    v.endCol = "5";
    v.endRow = "C";
    v.endElev = "4";
    v.firstInc = "ROW";
    v.secondInc = "ELEV";
    return WriteClassic3D(ctx, v);
}

WriteOutcome ClassicBoilerFile(const WriteContext& ctx, const GaugeModel& m) {
    auto v = Classic<ClassicBoilerValues>(m, "BOILER", "BOIL", "THK ONLY");
    v.startTube = "1";
    v.startElev = "1";
    v.endTube = "10";
    v.endElev = "4";
    v.testPoints = "L-C-R";
    v.firstInc = "ROW"; // the classic increment lists offer ROW, COL and ELEV
    v.secondInc = "ELEV";
    return WriteClassicBoiler(ctx, v);
}

// The notes file is built without the Zod helper. Its one note, in lower case, goes in the first
// slot.
WriteOutcome Notes(const WriteContext& ctx, const GaugeModel& m) {
    NotesFileValues v;
    v.model = &m;
    v.type = "NOTES";
    v.fileName = "TANK1";
    v.notes[0] = "inlet";
    return WriteNotesFile(ctx, v);
}

// The golden entry is a file name under FILECREATE_GOLDEN_DIR, and fileName is the name the
// outcome must report.
struct Case {
    const char* golden;
    const char* model; // model name, or a classic row's key
    Writer write;
    const char* fileName;
};

// There are ten Zod types × three ZENTA models = 30 cases, plus 6 for QLM for the types flagged
// magnetic, plus 3 notes files = 39. The assert of 55 therefore leaves 16 classic cases: four
// types over four classic rows.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    const struct {
        const char* tag;
        const char* name;
    } family[] = {{"ZENTA9", "ZENTA 9"}, {"ZENTA7", "ZENTA 7"}, {"ZENTAFD", "ZENTA FD"}};
    const struct {
        const char* type;
        Writer write;
        const char* fileName;
        bool magnetic;
    } zod[] = {
        {"linear", Linear, "TANK1.CSV", true},     {"linearcpt", LinearCpt, "PIPE RUN.CSV", true},
        {"2d", TwoD, "TANK1.CSV", true},           {"2dcpt", TwoDCpt, "GRID2.CSV", true},
        {"3d", ThreeD, "VESSEL.CSV", true},        {"boiler", Boiler, "BLR1.CSV", false},
        {"manual", Manual, "IDS.CSV", true},       {"2dmanual", Manual2D, "PIPES.CSV", false},
        {"3dmanual", Manual3D, "CUBE.CSV", false}, {"4dmanual", Manual4D, "HYPER.CSV", false},
    };
    // Each case keeps a c_str pointer into this vector. The 64 reserved slots mean no reallocation
    // moves the strings while at most 64 names are added, so that cap must cover every case.
    static std::vector<std::string> names; // keeps the golden names alive
    names.reserve(64);
    auto add = [&](std::string golden, const char* model, Writer w, const char* file) {
        names.push_back(std::move(golden));
        cases.push_back({names.back().c_str(), model, std::move(w), file});
    };
    for (const auto& t : zod) {
        for (const auto& f : family)
            add(std::string("zod_") + t.type + "_" + f.tag + ".csv", f.name, t.write, t.fileName);
        if (t.magnetic)
            add(std::string("zod_") + t.type + "_QLM.csv", "QLM", t.write, t.fileName);
    }
    for (const auto& f : family)
        add(std::string("notes_") + f.tag + ".csv", f.name, Notes, "TANK1.CSV");
    const struct {
        const char* type;
        Writer write;
        const char* fileName;
    } classic[] = {{"linear", ClassicLinear, "TANK1.CSV"},
                   {"2d", Classic2DFile, "GRID1.CSV"},
                   {"3d", Classic3DFile, "BOX3.CSV"},
                   {"boiler", ClassicBoilerFile, "BOIL.CSV"}};
    // Classic expected files are keyed by product code, for example "classic_linear_47-305.csv",
    // while the model passed on is the row's name.
    for (const auto& t : classic)
        for (const auto& m : GaugeModels())
            if (m.form == TemplateForm::Classic)
                add(std::string("classic_") + t.type + "_" + m.productCode + ".csv", m.modelName, t.write,
                    t.fileName);
    return cases;
}

class GoldenTemplates : public HostFolder {};

// For each case the test reads the expected file, writes with the case's values, and checks both
// the outcome and the written bytes. The written file is removed at once. Several cases share one
// output name (TANK1.CSV is used by four writers), so a leftover file would raise an overwrite
// question. That would break the questions_ check, and the last check that the data folder is
// empty.
TEST_F(GoldenTemplates, EveryTypeOfEveryModelMatchesItsExpectedFile) {
    const auto cases = Cases();
    ASSERT_EQ(cases.size(), 55u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const auto expected = textfile::ReadAll(std::string(FILECREATE_GOLDEN_DIR) + "/" + c.golden);
        ASSERT_TRUE(expected) << "missing expected file";
        const WriteOutcome o = c.write(ctx_, Model(c.model));
        ASSERT_EQ(o.result, WriteResult::Written);
        EXPECT_EQ(o.fileName, c.fileName);
        // The file must land directly in the data folder, under the reported name.
        EXPECT_EQ(o.path, (DataFolder() / c.fileName).string());
        EXPECT_STREQ(o.messageKey, "IDS_MSG_FILECREATE_FILECREATED_SUCCESS");
        EXPECT_EQ(o.messageId, 149);
        EXPECT_EQ(o.messageArgument, c.fileName);
        EXPECT_EQ(textfile::ReadAll(o.path), *expected);
        fs::remove(o.path);
    }
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(FilesInDataFolder().empty());
}

} // namespace
} // namespace filecreate::test
