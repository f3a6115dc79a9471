// The checks of the linear, 3D and boiler dialogs: each refusal with its
// message, icon and focus, and the counts at their limits.
#include "DialogFills.h"

namespace createpage {
namespace {

const std::string kId = "Valid ID supported characters A-Z, 0-9, - ";
const std::string kStep = "Valid Step value 1-100";
const std::string kEqualInc = "1st Inc value cannot be equal to 2nd Inc value";

// Builds a step that types each control and text pair into the dialog in the given order. The
// pairs are captured by copy, so the step stays usable after the vector is gone and can be run
// again, as longIds is.
std::function<void(Window)> Set(std::vector<std::pair<int, std::string>> fields) {
    return [fields](Window d) {
        for (const auto& [id, text] : fields)
            d.Type(id, text);
    };
}

class TemplateChecks : public CreatePageTest {
  protected:
    // ASSERT_TRUE only returns from the lambda, so a failed open still reaches the check for
    // written files. Any test here that creates a file must delete it before returning, or that
    // check fails.
    void InDialog(const char* product, const char* type, const std::function<void(Window)>& body) {
        Run([&](Window p) { ASSERT_TRUE(OpenType(p, product, type, type, body)); });
        EXPECT_TRUE(DataFiles().empty());
    }
    // Presses Create File and expects these messages in order, nothing written.
    void ExpectMessages(Window d, const std::vector<std::string>& texts) {
        // Clears the recorded boxes first, so only the messages of this one press are compared.
        boxes.Clear();
        d.Press(IDOK);
        // A dialog that is still open means the press was refused.
        EXPECT_TRUE(d.IsOpen());
        // The whole list is compared in order, so a message that is missing, extra or out of order
        // fails the test.
        EXPECT_EQ(boxes.Texts(), texts);
    }
};

TEST_F(TemplateChecks, ZodLinearRefusesEachFieldWithItsFocus) {
    // Column IDs are the first dimension in these messages.
    const int sc = filecreate::IDC_EDIT_ZOD_START_COL, ec = filecreate::IDC_EDIT_ZOD_END_COL;
    InDialog("ZENTA 9", "LINEAR", [&](Window d) {
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_PATTERN),
                  (std::vector<std::string>{"STANDARD", "REVERSE"}));
        // The prefix limit differs by template: 19 here, 16 for 3D and 18 for 2D.
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_PREFIX)->maxLength(), 19);
        // Each case gives a label, an edit made after FillZodLinear, the message, the icon and the
        // control expected to hold focus. Character errors warn; length and mismatch errors are
        // errors. In code 2, "ABC" plus 18 letters makes 21 characters. In code 4, starts and ends
        // of unequal length (2 and 3 characters) give the End Id message. In code 5, "A1" and "12"
        // are equally long but differ in kind at the first character. The steps 0 and 101 sit just
        // outside 1-100.
        ExpectRefusals(boxes, d, FillZodLinear,
                       {
                           {"comma in an ID", Set({{ec, "Z,"}}), kId, MB_ICONWARNING, ec},
                           {"a byte above 0x7F", Set({{sc, "\xc3\xa9"}}), kId, MB_ICONWARNING, sc},
                           {"code 2", Set({{filecreate::IDC_EDIT_PREFIX, "ABC"}, {sc, std::string(18, 'A')}}),
                            "First Dimension Start Id too long", MB_ICONERROR, sc},
                           {"code 4", Set({{sc, "A1"}, {ec, "B22"}}), "First Dimension End Id too long",
                            MB_ICONERROR, ec},
                           {"code 5", Set({{sc, "A1"}, {ec, "12"}}),
                            "First Dimension Start End Id character mismatch", MB_ICONERROR, ec},
                           {"step 0", Set({{filecreate::IDC_EDIT_COL_STEP, "0"}}), kStep, MB_ICONERROR,
                            filecreate::IDC_EDIT_COL_STEP},
                           {"step 101", Set({{filecreate::IDC_EDIT_COL_STEP, "101"}}), kStep, MB_ICONERROR,
                            filecreate::IDC_EDIT_COL_STEP},
                       });
    });
}

TEST_F(TemplateChecks, LinearWithCustomPointsStartsOnDegreeAndShowsEachPreset) {
    InDialog("Magnetic Gage", "LINEAR + CUSTOM POINTS", [&](Window d) {
        // The custom point combo opens on its Degree preset and shows that preset's points.
        EXPECT_EQ(d.Text(filecreate::IDC_COMBO_CUSTOM_POINT), "Degree");
        EXPECT_EQ(d.Text(filecreate::IDC_STATIC_CUSTOM_POINT_TEXT), "0-90-180-270");
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_FIRST_INC),
                  (std::vector<std::string>{"COL", "CUSTOM POINT"}));
        // The magnetic model hides the notes file edit in this template as well.
        EXPECT_FALSE(d.Visible(filecreate::IDC_EDIT_NOTES_FILE));
        // Choosing another preset rewrites the static text.
        d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "TBLR");
        EXPECT_EQ(d.Text(filecreate::IDC_STATIC_CUSTOM_POINT_TEXT), "Top-Bottom-Left-Right");
    });
}

TEST_F(TemplateChecks, Zod3DChecksTheThirdDimensionThenTheIncrementsAndSteps) {
    const int se = filecreate::IDC_EDIT_ZOD_START_ELEV, ee = filecreate::IDC_EDIT_ZOD_END_ELEV;
    InDialog("ZENTA FD", "3D", [&](Window d) {
        // These are the 3D defaults that the refusal cases start from.
        EXPECT_EQ(d.Text(filecreate::IDC_COMBO_FIRST_INC), "ROW");
        EXPECT_EQ(d.Text(filecreate::IDC_COMBO_SECOND_INC), "COL");
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_ELEV_STEP), "1");
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_PREFIX)->maxLength(), 16);
        // Rows are the second dimension and elevations the third. In code 12 the IDs come to
        // 5+5+5+6 = 21 characters, and the start elevation is blamed. An empty step is refused
        // with the same message as an out-of-range one.
        ExpectRefusals(
            boxes, d, FillZod3D,
            {
                {"empty start row", Set({{filecreate::IDC_EDIT_ZOD_START_ROW, ""}}),
                 "Second Dimension Start Id Zero Length", MB_ICONERROR, filecreate::IDC_EDIT_ZOD_START_ROW},
                {"code 11", Set({{se, ""}}), "Third Dimension Start Id Zero Length", MB_ICONERROR, se},
                {"code 12",
                 Set({{filecreate::IDC_EDIT_PREFIX, "ABCDE"},
                      {filecreate::IDC_EDIT_ZOD_START_COL, "AAAAA"},
                      {filecreate::IDC_EDIT_ZOD_END_COL, "BBBBB"},
                      {filecreate::IDC_EDIT_ZOD_START_ROW, "11111"},
                      {filecreate::IDC_EDIT_ZOD_END_ROW, "22222"},
                      {se, "333333"},
                      {ee, "444444"}}),
                 "Third Dimension Start Id too long", MB_ICONERROR, se},
                {"code 14", Set({{ee, "200"}}), "Third Dimension End Id too long", MB_ICONERROR, ee},
                {"comma in an elevation", Set({{ee, "2,"}}), kId, MB_ICONWARNING, ee},
                {"elevation step", Set({{filecreate::IDC_EDIT_ELEV_STEP, ""}}), kStep, MB_ICONERROR,
                 filecreate::IDC_EDIT_ELEV_STEP},
            });
        // Refills the form and sets every ID to five characters: 5 + 5 + 5 + 5 = 20. No length
        // message is expected for this press.
        FillZod3D(d);
        d.Type(filecreate::IDC_EDIT_PREFIX, "ABCDE");
        d.Type(filecreate::IDC_EDIT_ZOD_START_COL, "AAAAA");
        d.Type(filecreate::IDC_EDIT_ZOD_END_COL, "BBBBB");
        d.Type(filecreate::IDC_EDIT_ZOD_START_ROW, "11111");
        d.Type(filecreate::IDC_EDIT_ZOD_END_ROW, "22222");
        // Five characters here, where code 12 used six, keep the total at 20.
        d.Type(se, "33333");
        d.Type(ee, "44444");
        // The increment choice and the zero row step each break one rule. They are set in the same
        // press so that both messages can be checked together.
        d.Choose(filecreate::IDC_COMBO_FIRST_INC, "ELEV");
        d.Type(filecreate::IDC_EDIT_ROW_STEP, "0");
        // Twenty characters pass; the equal increments and the bad step both speak.
        ExpectMessages(d, {kEqualInc, kStep});
    });
}

TEST_F(TemplateChecks, ZodBoilerCountsTheUnitsInTheIdBudget) {
    InDialog("ZENTA 7", "BOILER", [&](Window d) {
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_ELEV_UNITS),
                  (std::vector<std::string>{"FT", "IN", "M", "MM"}));
        EXPECT_EQ(d.Text(filecreate::IDC_STATIC_TEST_POINT_TEXT), "0-90-180-270");
        // Prefix 8, elevations 5 and tubes 6 make 19 ID characters. With FT the test expects these
        // IDs to be refused, labelled 21, while with MM the same IDs are accepted further on.
        const auto longIds = Set({{filecreate::IDC_EDIT_PREFIX, "ABCDEFGH"},
                                  {filecreate::IDC_EDIT_ZOD_START_ELEV, "11111"},
                                  {filecreate::IDC_EDIT_ZOD_END_ELEV, "22222"},
                                  {filecreate::IDC_EDIT_ZOD_START_TUBE, "333333"},
                                  {filecreate::IDC_EDIT_ZOD_END_TUBE, "444444"}});
        // The long IDs are blamed on the start tube, which the boiler calls the second dimension;
        // elevation is its first.
        ExpectRefusals(
            boxes, d, FillZodBoiler,
            {
                {"21 with FT", longIds, "Second Dimension Start Id too long", MB_ICONERROR,
                 filecreate::IDC_EDIT_ZOD_START_TUBE},
                {"empty end elevation", Set({{filecreate::IDC_EDIT_ZOD_END_ELEV, ""}}),
                 "First Dimension End Id Zero Length", MB_ICONERROR, filecreate::IDC_EDIT_ZOD_END_ELEV},
                {"tube step", Set({{filecreate::IDC_EDIT_TUBE_STEP, "0"}}), kStep, MB_ICONERROR,
                 filecreate::IDC_EDIT_TUBE_STEP},
            });
        FillZodBoiler(d);
        d.Choose(filecreate::IDC_COMBO_FIRST_INC, "ELEV");
        // Only one message appears, so the rest of the fill passes every check.
        ExpectMessages(d, {kEqualInc});
        // Refills the form so the ELEV choice above does not carry into this press.
        FillZodBoiler(d);
        longIds(d);
        // Changing only the units from FT to MM lets the same 19 ID characters through, and the
        // file is written.
        d.Choose(filecreate::IDC_COMBO_ELEV_UNITS, "MM");
        boxes.Clear();
        d.Press(IDOK);
        EXPECT_FALSE(d.IsOpen());
        // The expected text has two spaces before the name, matched exactly.
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Successfully created file  BLR1.CSV"}));
        // Deleting the file lets InDialog's empty-folder check pass.
        EXPECT_TRUE(fs::remove(data + "/BLR1.CSV"));
    });
}

TEST_F(TemplateChecks, ClassicLinearCountsAgainstTheSaveMode) {
    const std::string ascan = "(End - Start + 1) cannot be more than 160 for Save Mode THK+ASCAN";
    InDialog("Color Precision Gage", "LINEAR", [&](Window d) {
        // A mismatch of kind and a start above the end expect focus 0 in the case list. The count
        // refusal moves focus to Start, not End. The value 5001 is one past the 1-5000 range.
        ExpectRefusals(
            boxes, d, FillClassicLinear,
            {
                {"5001", Set({{filecreate::IDC_EDIT_END, "5001"}}), "Enter value as 1-5000 or A-ZZ",
                 MB_ICONWARNING, filecreate::IDC_EDIT_END},
                {"mismatch", Set({{filecreate::IDC_EDIT_START, "A"}, {filecreate::IDC_EDIT_END, "10"}}),
                 "Mismatch in value type for Start and End", MB_ICONWARNING, 0},
                {"start above end", Set({{filecreate::IDC_EDIT_START, "B"}, {filecreate::IDC_EDIT_END, "A"}}),
                 "Start value cannot be greater than End value", MB_ICONWARNING, 0},
                {"161 with A-scans",
                 [](Window w) {
                     // End is typed before the save mode is chosen, so the count is checked
                     // against THK+ASCAN at the press.
                     w.Type(filecreate::IDC_EDIT_END, "161");
                     w.Choose(filecreate::IDC_COMBO_SAVEMODE, "THK+ASCAN");
                 },
                 ascan, MB_ICONWARNING, filecreate::IDC_EDIT_START},
            });
    });
}

TEST_F(TemplateChecks, Classic3DAndBoilerShowTheCountAndThenTheIncrementMessage) {
    const std::string count3D =
        "(EndElev - StartElev + 1) * (EndCol - StartCol + 1) * (EndRow - StartRow + 1) "
        "cannot be more than 160 for Save Mode THK+ASCAN";
    const std::string countBoiler = "(EndTube - StartTube + 1) * (EndElev - StartElev + 1) * NumberTestPts "
                                    "cannot be more than 5000 for Save Mode THK ONLY";
    // Runs the two dialogs in one session rather than through InDialog, and checks for written
    // files once at the end.
    Run([&](Window p) {
        ASSERT_TRUE(OpenType(p, "Vevoz Ovevivodi Zadu", "3D", "3D", [&](Window d) {
            FillClassic3D(d);
            // The end elevation of 40 with ROW as second increment breaks two rules. The count
            // message is expected before the increment message.
            d.Type(filecreate::IDC_EDIT_END_ELEV, "40");
            d.Choose(filecreate::IDC_COMBO_2ND_INC, "ROW");
            ExpectMessages(d, {count3D, kEqualInc});
            // After both messages, focus rests on the start row.
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_START_ROW);
        }));
        ASSERT_TRUE(OpenType(p, "Vevoz Ovevivodi Zadu", "BOILER", "BOILER", [&](Window d) {
            // The classic boiler has no elevation units control.
            EXPECT_FALSE(d.Visible(filecreate::IDC_COMBO_ELEV_UNITS));
            // The classic template's increments are those of the 3D one.
            const std::vector<std::string> increments = {"ROW", "COL", "ELEV"};
            EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_1ST_INC), increments);
            EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_2ND_INC), increments);
            EXPECT_EQ(d.Text(filecreate::IDC_COMBO_1ST_INC), "ROW");
            EXPECT_EQ(d.Text(filecreate::IDC_COMBO_2ND_INC), "COL");
            FillClassicBoiler(d);
            d.Type(filecreate::IDC_EDIT_END_TUBE, "1250");
            d.Choose(filecreate::IDC_COMBO_TEST_POINTS, "L-R");
            boxes.Clear();
            d.Press(IDOK); // 1250 x 4 x 2 = 10000
            // Only the count message appears, so the classic boiler's other checks pass with this
            // fill.
            EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{countBoiler}));
            // The count refusal puts focus on the start tube.
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_START_TUBE);
        }));
    });
    EXPECT_TRUE(DataFiles().empty());
}

} // namespace
} // namespace createpage
