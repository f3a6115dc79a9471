// The custom point dialog on its own and inside the 2D with custom points
// dialog: presets, typed names that survive between openings, refusals
// that never hand out an unchecked text, and the equal-increments check.
#include "DialogFills.h"

namespace createpage {
namespace {

// The warning for a refused custom point text. One press of OK shows it once, for the first bad
// field only.
const std::string kCpMessage = "Valid Custom Point supported characters A-Z, 0-9, -, +, space";

// Field ids run consecutively from IDC_EDIT_CUSTOM_POINT_0, so point n is that id plus n; the
// tests use 0 to 19.
int Edit(int point) {
    return filecreate::IDC_EDIT_CUSTOM_POINT_0 + point;
}

// Copies the dialog's accepted texts. These change only when OK is accepted, not with what the
// fields show.
std::vector<std::string> Points(const filecreate::CCustomPoint& dlg) {
    return {dlg.m_arrPoints.begin(), dlg.m_arrPoints.end()};
}

// One CCustomPoint object is shown three times. The field texts carry over between DoModal calls,
// while m_arrPoints holds only what an accepted OK handed over.
TEST_F(CreatePageTest, CustomPointsPassOnlyCheckedTextsAndKeepThemBetweenOpenings) {
    filecreate::CCustomPoint dlg;
    WhenOpen("Custom Point", [&](Window d) {
        d.Press(IDOK); // twenty empty fields
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Points(dlg), std::vector<std::string>(20, ""));

    WhenOpen("Custom Point", [&](Window d) {
        // Fields 0 and 1 hold accepted characters. Field 3 has a slash and field 7 a dot; only
        // field 3's refusal appears and the focus lands there, so the check stops at the first bad
        // field in order.
        d.Type(Edit(0), "   ");
        d.Type(Edit(1), "+1-");
        d.Type(Edit(3), "A/B");
        d.Type(Edit(7), "C.D");
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kCpMessage})); // the first bad text only
        EXPECT_EQ(boxes.Calls()[0].Icon(), unsigned(MB_ICONWARNING));
        EXPECT_EQ(d.Focus(), Edit(3));
        d.Widget()->close(); // Escape after the refused OK
    });
    // Closing the window after the refusal ends the dialog with IDCANCEL, and m_arrPoints stays at
    // twenty empty texts.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The refused texts never reach the owner ...
    EXPECT_EQ(Points(dlg), std::vector<std::string>(20, ""));
    // ... but the fields show them again, as typed.
    WhenOpen("Custom Point", [&](Window d) {
        EXPECT_EQ(d.Text(Edit(3)), "A/B");
        EXPECT_EQ(d.Text(Edit(1)), "+1-");
        d.Type(Edit(3), "lower"); // typed letters become capitals
        // Field 7 is emptied so this OK passes; field 3 is replaced with a valid text.
        d.Type(Edit(7), "");
        d.Press(IDOK);
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const auto points = Points(dlg);
    ASSERT_EQ(points.size(), 20u);
    // A text of only spaces is kept as typed, not trimmed.
    EXPECT_EQ(points[0], "   ");
    EXPECT_EQ(points[1], "+1-");
    EXPECT_EQ(points[3], "LOWER");
}

class CustomPoints2D : public CreatePageTest {
  protected:
    // Opens the dialog for ZENTA 9, fills the grid, runs body (which picks
    // the custom points), then creates GRID2.CSV.
    std::string CreateWith(const std::function<void(Window)>& body) {
        Run([&](Window p) {
            OpenType(p, "ZENTA 9", "2D + CUSTOM POINTS", "2D + CUSTOM POINTS", [&](Window d) {
                Fill2DCptGrid(d);
                body(d);
                d.Press(IDOK);
                EXPECT_FALSE(d.IsOpen());
            });
        });
        // "none" when GRID2.CSV was not written, so every later find fails and prints that text.
        return DataFile("GRID2.CSV").value_or("none");
    }
};

TEST_F(CustomPoints2D, OpensOnTheDegreePresetAndShowsEachPresetsNames) {
    Run([&](Window p) {
        OpenType(p, "ZENTA 9", "2D + CUSTOM POINTS", "2D + CUSTOM POINTS", [&](Window d) {
            // The dialog opens on the Degree preset with ROW then COL as increments. The presets
            // are listed alphabetically, and the prefix field takes at most 17 characters.
            EXPECT_EQ(d.Text(filecreate::IDC_STATIC_CUSTOM_POINT_TEXT), "0-90-180-270");
            EXPECT_EQ(d.Text(filecreate::IDC_COMBO_FIRST_INC), "ROW");
            EXPECT_EQ(d.Text(filecreate::IDC_COMBO_SECOND_INC), "COL");
            EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_CUSTOM_POINT),
                      (std::vector<std::string>{"Degree", "LCR", "LCRB", "LR", "Manual", "NESW", "TBLR"}));
            EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_PREFIX)->maxLength(), 17);
            d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "NESW");
            EXPECT_EQ(d.Text(filecreate::IDC_STATIC_CUSTOM_POINT_TEXT), "North-East-South-West");
            d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "LCRB");
            EXPECT_EQ(d.Text(filecreate::IDC_STATIC_CUSTOM_POINT_TEXT), "Left-Center-Right-Bottom");
        });
    });
}

TEST_F(CustomPoints2D, TheDegreePresetIsWrittenAsItsBlock) {
    const std::string file =
        CreateWith([](Window d) { d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Degree"); });
    // The header line shows 0 after the corner A,1 and 270 after C,5.
    EXPECT_NE(file.find("GRID2.CSV,2D+CPT,29,,A,1,0,C,5,270,CUSTOM POINT,ROW,"), std::string::npos) << file;
    // The block follows one blank line and uses CRLF endings, listing the four degree texts and
    // then empty points.
    EXPECT_NE(
        file.find(
            "\r\n\r\nCUSTOM POINT #,CUSTOM POINT TEXT,\r\n0,0,\r\n1,90,\r\n2,180,\r\n3,270,\r\n4,,\r\n"),
        std::string::npos);
    // Point 19 is written too, so the block always has twenty lines even when most are empty.
    EXPECT_NE(file.find("19,,\r\n"), std::string::npos);
}

TEST_F(CustomPoints2D, ManualNeverAcceptedGivesNoBlockAndAllEmptyGivesTwentyEmptyLines) {
    std::string neverAccepted = CreateWith([](Window d) {
        // The Manual dialog is closed without OK, so no custom texts are ever accepted.
        WhenOpen("Custom Point", [](Window cp) { cp.Widget()->close(); });
        d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "LR");
        d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Manual");
        EXPECT_EQ(d.Text(filecreate::IDC_STATIC_CUSTOM_POINT_TEXT), "");
    });
    // With nothing accepted, no block is written and the header has empty texts where the Degree
    // run had 0 and 270.
    EXPECT_EQ(neverAccepted.find("CUSTOM POINT #"), std::string::npos) << neverAccepted;
    EXPECT_NE(neverAccepted.find("GRID2.CSV,2D+CPT,29,,A,1,,C,5,,CUSTOM POINT,"), std::string::npos);
    // Removed so the second CreateWith does not get the overwrite question.
    fs::remove(data + "/GRID2.CSV");

    std::string allEmpty = CreateWith([](Window d) {
        WhenOpen("Custom Point", [](Window cp) {
            for (int i = 0; i < 20; ++i)
                cp.Type(Edit(i), "");
            cp.Press(IDOK);
        });
        d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Manual");
    });
    // An accepted Manual run with twenty empty fields still writes the block, with an empty text
    // on each of the twenty lines.
    EXPECT_NE(allEmpty.find("CUSTOM POINT #,CUSTOM POINT TEXT,\r\n0,,\r\n1,,\r\n"), std::string::npos)
        << allEmpty;
    EXPECT_NE(allEmpty.find("19,,\r\n"), std::string::npos);
}

TEST_F(CustomPoints2D, ARefusedCustomPointNeverReachesTheTemplate) {
    const std::string file = CreateWith([](Window d) {
        // Accepted first: A in field 2, B in field 5.
        WhenOpen("Custom Point", [](Window cp) {
            cp.Type(Edit(2), "A");
            cp.Type(Edit(5), "B");
            // Fields 2 and 5 are accepted. The block lists them as points 0 and 1, so empty fields
            // are skipped and the filled ones move up.
            cp.Press(IDOK);
        });
        d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Manual");
        // The second opening shows them; a comma is refused and Escape follows.
        WhenOpen("Custom Point", [](Window cp) {
            EXPECT_EQ(cp.Text(Edit(2)), "A");
            cp.Type(Edit(5), "B,C");
            cp.Press(IDOK);
            EXPECT_TRUE(cp.IsOpen());
            cp.Widget()->close();
        });
        // Choosing Degree and then Manual again opens the custom point dialog a second time. The
        // refused "B,C" is dropped, and the template keeps the earlier A and B.
        d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Degree");
        d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Manual");
    });
    EXPECT_NE(file.find("GRID2.CSV,2D+CPT,29,,A,1,A,C,5,B,"), std::string::npos) << file;
    EXPECT_NE(file.find("CUSTOM POINT #,CUSTOM POINT TEXT,\r\n0,A,\r\n1,B,\r\n2,,\r\n"), std::string::npos);
    // The comma refusal was shown, even though the file carries only the accepted texts.
    EXPECT_EQ(boxes.Texts().front(), kCpMessage);
}

TEST_F(CustomPoints2D, EqualIncrementsAreRefusedAndTheStepCheckStillRuns) {
    Run([&](Window p) {
        OpenType(p, "ZENTA 9", "2D + CUSTOM POINTS", "2D + CUSTOM POINTS", [&](Window d) {
            Fill2DCpt(d);
            d.Choose(filecreate::IDC_COMBO_FIRST_INC, "COL");
            d.Choose(filecreate::IDC_COMBO_SECOND_INC, "COL");
            boxes.Clear();
            // Both increments set to COL are refused with a warning, and the dialog stays open.
            d.Press(IDOK);
            EXPECT_EQ(boxes.Texts(),
                      (std::vector<std::string>{"1st Inc value cannot be equal to 2nd Inc value"}));
            EXPECT_EQ(boxes.Calls()[0].Icon(), unsigned(MB_ICONWARNING));
            d.Type(filecreate::IDC_EDIT_COL_STEP, "0");
            boxes.Clear();
            // With the step also 0, one press shows both messages: the increment one first, then
            // the step one. The step check runs after the increment refusal, and the focus goes to
            // the step field.
            d.Press(IDOK);
            EXPECT_EQ(boxes.Texts(),
                      (std::vector<std::string>{"1st Inc value cannot be equal to 2nd Inc value",
                                                "Valid Step value 1-100"}));
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_COL_STEP);
            EXPECT_TRUE(d.IsOpen());
        });
    });
    // Neither refused press wrote a file.
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(CustomPoints2D, TheMagneticModelHasTheBlockButNoNotes) {
    Run([&](Window p) {
        OpenType(p, "Magnetic Gage", "2D + CUSTOM POINTS", "2D + CUSTOM POINTS", [&](Window d) {
            // The magnetic model hides the notes field, yet its 2D + CUSTOM POINTS file still
            // matches its own expected file.
            EXPECT_FALSE(d.Visible(filecreate::IDC_EDIT_NOTES_FILE));
            Fill2DCpt(d);
            d.Press(IDOK);
        });
    });
    EXPECT_EQ(DataFile("GRID2.CSV"), Golden("zod_2dcpt_QLM.csv"));
}

} // namespace
} // namespace createpage
