// Templates as data and dialog units as pixels.
#include <gtest/gtest.h>

#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"

TEST(DialogTemplate, ReadsDialogControlsAndStyles) {
    // The text mixes a comment line, a CRLF and LF line ends, a caption with escaped quotes and a
    // backslash, an empty control text and id -1; all of it must parse.
    const auto dlg = ui::ParseDialogTemplate("# comment\n"
                                             "dialog 131 252 172\r\n"
                                             "caption \"Say \\\"hi\\\" \\\\ now\"\n"
                                             "font \"MS Sans Serif\" 8\n"
                                             "style caption sysmenu\n"
                                             "control 1009 tree \"\" 13 13 174 125 border tabstop\n"
                                             "control -1 static \"A & B\" 1 2 3 4\n");
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->id, 131);
    EXPECT_EQ(dlg->cx, 252);
    EXPECT_EQ(dlg->cy, 172);
    EXPECT_EQ(dlg->caption, "Say \"hi\" \\ now");
    EXPECT_EQ(dlg->fontName, "MS Sans Serif");
    EXPECT_TRUE(dlg->Has("sysmenu"));
    ASSERT_EQ(dlg->controls.size(), 2u);
    const ui::ControlTemplate* tree = dlg->Control(1009);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->kind, ui::ControlKind::Tree);
    EXPECT_EQ(tree->cx, 174);
    EXPECT_TRUE(tree->Has("tabstop"));
    EXPECT_FALSE(tree->Has("readonly"));
    // The '&' is kept as written in the control text.
    EXPECT_EQ(dlg->Control(-1)->text, "A & B");
}

TEST(DialogTemplate, RefusesMalformedFilesNamingTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: no dialog line"},
        {"caption \"x\"\n", "line 1: the first line must be the dialog line"},
        {"dialog 1 2 3\ncontrol 5 slider \"\" 1 2 3 4\n", "line 2: unknown control kind"},
        {"dialog 1 2 3\ncontrol 5 edit \"\" 1 2 x 4\n",
         "line 2: expected: control <id> <kind> \"text\" <x> <y> <width> <height> [styles]"},
        {"dialog 1 2 3\ncaption \"open\n", "line 2: unclosed quote"},
        {"dialog 1 2 3\ndialog 4 5 6\n", "line 2: expected: dialog <id> <width> <height>"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ui::ParseDialogTemplate(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// 9001 is one of the program's templates; an unknown id gives nullptr, not an empty template.
TEST(DialogTemplate, ProgramTemplatesAreFoundById) {
    ASSERT_NE(ui::FindDialogTemplate(9001), nullptr);
    EXPECT_EQ(ui::FindDialogTemplate(9001)->caption, "Form");
    EXPECT_EQ(ui::FindDialogTemplate(4242), nullptr);
}

TEST(DialogUnits, QuarterAndEighthOfTheBaseUnitsRounded) {
    const ui::BaseUnits units{6, 13};
    // X is dlu * cx / 4 rounded: 4*6/4 = 6, 50*6/4 = 75. Y is dlu * cy / 8: 8*13/8 = 13.
    EXPECT_EQ(ui::DluToPixelsX(4, units), 6);
    EXPECT_EQ(ui::DluToPixelsX(50, units), 75);
    EXPECT_EQ(ui::DluToPixelsX(195, units), 293); // 292.5 rounds up
    EXPECT_EQ(ui::DluToPixelsY(8, units), 13);
    EXPECT_EQ(ui::DluToPixelsY(14, units), 23); // 22.75
    // Each part is rounded on its own. Left is 13*6/4 = 19.5, which rounds to 20, and top is
    // 144*13/8 = 234. The width 225*6/4 = 337.5 rounds to 338, so right is 20+338 = 358. The
    // height 14*13/8 = 22.75 rounds to 23, so bottom is 234+23 = 257.
    EXPECT_EQ(ui::DluToPixels(13, 144, 225, 14, units), (CRect{20, 234, 358, 257}));
}

TEST(DialogUnits, BaseUnitsComeFromTheFont) {
    // Only relations are checked, not exact pixels.
    const ui::BaseUnits units = ui::BaseUnitsOf(ui::DialogFont(8));
    EXPECT_GT(units.cx, 3);
    EXPECT_GT(units.cy, units.cx);
    const ui::BaseUnits bigger = ui::BaseUnitsOf(ui::DialogFont(16));
    EXPECT_GT(bigger.cx, units.cx);
}
