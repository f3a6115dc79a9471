// The model table, the custom point and test point presets, and the MANUAL
// ID list as typed.
#include "TestSupport.h"

#include "filecreate/ClassicTemplate.h"
#include "filecreate/CustomPoints.h"
#include "filecreate/ManualIdList.h"
#include "filecreate/ZodTemplate.h"

namespace filecreate::test {
namespace {

// The table has eight rows. Lookup by model name ignores case ("qlm", "zenta fd"), but the config
// key "Magnetic Gage" is not a key for the lookup.
TEST(GaugeModels, RowsAndLookup) {
    ASSERT_EQ(GaugeModels().size(), 8u);
    EXPECT_STREQ(GaugeModels()[7].configKey, "Magnetic Gage");
    EXPECT_EQ(FindGaugeModel("qlm"), &GaugeModels()[7]);
    EXPECT_EQ(FindGaugeModel("zenta fd"), &GaugeModels()[6]);
    EXPECT_EQ(FindGaugeModel("monochrome corrosion gage"), &GaugeModels()[1]);
    EXPECT_EQ(FindGaugeModel("Magnetic Gage"), nullptr); // the row hands on "QLM"
    EXPECT_EQ(FindGaugeModel("My gauge"), nullptr);
}

// The configured texts line up with the table rows by index, and only rows with a non-empty text
// are listed, in table order. A Zod row hands on its model's own name, such as "QLM" or "ZENTA 7".
TEST(GaugeModels, ProductListHasTheConfiguredRowsInTableOrder) {
    std::vector<std::string> configured(8);
    configured[7] = "Magnetic";
    auto rows = ProductListRows(configured);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].displayText, "Magnetic");
    EXPECT_EQ(rows[0].modelName, "QLM");
    EXPECT_EQ(FileTypesFor(rows[0].modelName).size(), 6u);

    configured = {"", "Corrosion 2", "", "", "", "My Seven", "", ""};
    rows = ProductListRows(configured);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].modelName, "Corrosion 2"); // a classic row hands on its text
    EXPECT_EQ(rows[0].model, &GaugeModels()[1]);
    EXPECT_STREQ(rows[0].model->productCode, "47-305");
    EXPECT_EQ(rows[1].modelName, "ZENTA 7");

    // A ZENTA name typed into classic slot 1 still gets the 11 ZENTA types, because the type list
    // and the lookup go by the text handed on, not by the slot.
    configured = {"", "zenta 7", "", "", "", "", "", ""};
    rows = ProductListRows(configured);
    EXPECT_EQ(rows[0].modelName, "zenta 7");
    EXPECT_EQ(FileTypesFor(rows[0].modelName).size(), 11u);
    EXPECT_EQ(FindGaugeModel(rows[0].modelName), &GaugeModels()[5]);
}

// QLM gets six types and each ZENTA name gets eleven, ending with NOTES. Unknown text gets the
// same list as "Color Precision Gage".
TEST(GaugeModels, TypeListsFollowTheModelName) {
    EXPECT_EQ(FileTypesFor("QLM"), (std::vector<std::string>{"LINEAR", "LINEAR + CUSTOM POINTS", "2D",
                                                             "2D + CUSTOM POINTS", "3D", "MANUAL"}));
    EXPECT_EQ(FileTypesFor("zenta 7").size(), 11u);
    EXPECT_EQ(FileTypesFor("zenta 7").back(), "NOTES");
    EXPECT_EQ(FileTypesFor("Vevoz Ovevivodi Zadu"),
              (std::vector<std::string>{"LINEAR", "2D", "3D", "BOILER"}));
    EXPECT_EQ(FileTypesFor("Some other text"), FileTypesFor("Color Precision Gage"));
}

// Preset names match without regard to case ("lcr"). The list text joins the names with '-'. First
// and last skip empty entries, as the typed list shows. "Manual" gives no preset.
TEST(CustomPoints, PresetsAndTheirEnds) {
    const struct {
        const char* preset;
        const char* listText;
        const char* first;
        const char* last;
    } cases[] = {{"Degree", "0-90-180-270", "0", "270"},
                 {"lcr", "Left-Center-Right", "Left", "Right"},
                 {"LCRB", "Left-Center-Right-Bottom", "Left", "Bottom"},
                 {"LR", "Left-Right", "Left", "Right"},
                 {"NESW", "North-East-South-West", "North", "West"},
                 {"TBLR", "Top-Bottom-Left-Right", "Top", "Right"}};
    for (const auto& c : cases) {
        const auto names = CustomPointPreset(c.preset);
        ASSERT_TRUE(names) << c.preset;
        EXPECT_EQ(CustomPointListText(*names), c.listText);
        EXPECT_EQ(FirstCustomPoint(*names), c.first);
        EXPECT_EQ(LastCustomPoint(*names), c.last);
    }
    EXPECT_EQ(CustomPointPreset("Manual"), std::nullopt);
    EXPECT_EQ(CustomPointPresetNames().size(), 7u);
    const std::vector<std::string> typed = {"", "", "X", "", "Y", ""};
    EXPECT_EQ(FirstCustomPoint(typed), "X");
    EXPECT_EQ(LastCustomPoint(typed), "Y");
}

// Start and end are the first and last dash-separated parts. The cell drops the dashes, except in
// the degree pattern, where the dashes stay.
TEST(ClassicTestPoints, CellsOfEachPattern) {
    const struct {
        const char* pattern;
        const char* start;
        const char* end;
        const char* cell;
    } cases[] = {{"N-E-S-W", "N", "W", "NESW"}, {"L-C-R", "L", "R", "LCR"},
                 {"L-C-R-B", "L", "B", "LCRB"}, {"L-R", "L", "R", "LR"},
                 {"T-L-B-R", "T", "R", "TLBR"}, {"0-90-180-270", "0", "270", "0-90-180-270"}};
    for (const auto& c : cases) {
        const auto cells = ClassicTestPoints(c.pattern);
        EXPECT_EQ(cells.start, c.start);
        EXPECT_EQ(cells.end, c.end);
        EXPECT_EQ(cells.testPoints, c.cell);
    }
}

// Only Dimension 1 to 4 map to DIM1 to DIM4, in any case; anything else gives an empty word.
TEST(DimensionIncrements, ListTextsBecomeDimWords) {
    EXPECT_EQ(DimensionIncrementWord("Dimension 1"), "DIM1");
    EXPECT_EQ(DimensionIncrementWord("DIMENSION 4"), "DIM4");
    EXPECT_EQ(DimensionIncrementWord("Dimension 5"), "");
    EXPECT_EQ(DimensionIncrementWord("ROW"), "");
}

// A single trailing CR LF is dropped, but a second one adds a blank ID, and empty text is one
// blank ID. Twenty characters pass and 21 are too long. With several problems, a bad character is
// reported first: "A 1" wins over the blank and the duplicate. The IDs are still returned when
// there is a problem, but the test does not check them for TooLong.
TEST(ManualIdLists, SplitAndChecks) {
    using P = ManualIdProblem;
    const struct {
        std::string text;
        P problem;
        std::vector<std::string> ids;
    } cases[] = {
        {"A1\r\nA2", P::None, {"A1", "A2"}},
        {"A1\r\nA2\r\n", P::None, {"A1", "A2"}},
        {std::string(20, 'X'), P::None, {std::string(20, 'X')}},
        {std::string(21, 'X'), P::TooLong, {}},
        {"", P::Blank, {""}},
        {"A1\r\n\r\nA2", P::Blank, {"A1", "", "A2"}},
        {"A1\r\n\r\n", P::Blank, {"A1", ""}},
        {"B7\r\nB7", P::Duplicate, {"B7", "B7"}},
        {"A 1\r\n\r\nB7\r\nB7", P::BadCharacter, {"A 1", "", "B7", "B7"}},
        {"A*", P::BadCharacter, {"A*"}},
        {"a1", P::BadCharacter, {"a1"}},
        // A pasted lone CR or LF breaks the line as CR LF does.
        {"A1\nA2\rA3\r", P::None, {"A1", "A2", "A3"}},
        {"A1\n\rA2", P::Blank, {"A1", "", "A2"}},
    };
    for (const auto& c : cases) {
        const auto list = ParseManualIdList(c.text);
        EXPECT_EQ(list.problem, c.problem) << c.text;
        if (c.problem != P::TooLong) {
            EXPECT_EQ(list.ids, c.ids) << c.text;
        }
    }
    // offendingId is the ID behind the reported problem: "A*" rather than the duplicate B7.
    EXPECT_EQ(ParseManualIdList("B7\r\nB7").offendingId, "B7");
    EXPECT_EQ(ParseManualIdList("A*\r\nB7\r\nB7").offendingId, "A*");
    // Every lone CR or LF becomes CR LF, an existing CR LF stays one break, and empty lines are
    // kept.
    EXPECT_EQ(CrLfLines("A\rB\nC\r\nD\n\n"), "A\r\nB\r\nC\r\nD\r\n\r\n");
}

// 255 IDs, each ended by CR LF, pass. A 256th ID, even without a line end, gives TooMany.
TEST(ManualIdLists, AtMost255Ids) {
    std::string text;
    for (int i = 0; i < 255; ++i)
        text += "I" + std::to_string(i) + "\r\n";
    EXPECT_EQ(ParseManualIdList(text).problem, ManualIdProblem::None);
    EXPECT_EQ(ParseManualIdList(text).ids.size(), 255u);
    EXPECT_EQ(ParseManualIdList(text + "MORE").problem, ManualIdProblem::TooMany);
}

} // namespace
} // namespace filecreate::test
