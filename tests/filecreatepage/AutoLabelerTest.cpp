// The auto labeller dialog: the labels it hands back, and every refusal with
// its message, icon and focus.
#include "CreatePageFixture.h"
#include "filecreate/dialogs/AutoLabelerDlg.h"

namespace createpage {
namespace {

// Cases give only their leading fields, so {"0"} changes the start index alone and the other
// fields keep these defaults.
struct Fields {
    const char* start = "1";
    const char* end = "5";
    const char* prefix = "";
    const char* value = "1";
    const char* increment = "1";
    const char* suffix = "";
};

// All six edits are typed every time, so no value from the dialog's own defaults leaks into a
// case.
void Fill(Window d, const Fields& f) {
    d.Type(filecreate::IDC_EDIT_STARTING_INDEX, f.start);
    d.Type(filecreate::IDC_EDIT_ENDING_INDEX, f.end);
    d.Type(filecreate::IDC_EDIT_COMMON_PREFIX, f.prefix);
    d.Type(filecreate::IDC_EDIT_STARTING_VALUE, f.value);
    d.Type(filecreate::IDC_EDIT_INCREMENT, f.increment);
    d.Type(filecreate::IDC_EDIT_COMMON_SUFFIX, f.suffix);
}

class AutoLabeler : public CreatePageTest {
  protected:
    // Runs the dialog for that many locations and label size; the body acts.
    INT_PTR RunDialog(filecreate::C4DAutoLabeler& dlg, int locations, int labelSize,
                      const std::function<void(Window)>& body) {
        // These are set before DoModal so the dialog opens with them; the ending-index edit shows
        // the location count.
        dlg.m_nEndIndex = locations;
        dlg.m_nMaxLabelSize = labelSize;
        // The body runs once the "Auto Labeler" window is open. If it leaves the dialog open,
        // Cancel is pressed so DoModal returns and the test cannot hang.
        WhenOpen("Auto Labeler", [&](Window d) {
            body(d);
            if (d.IsOpen())
                d.Press(IDCANCEL);
        });
        return dlg.DoModal();
    }
    static std::vector<std::string> Labels(const filecreate::C4DAutoLabeler& dlg) {
        return {dlg.m_arrLabels.begin(), dlg.m_arrLabels.end()};
    }
};

// One label is made per location, starting from the start value. With ten locations and indexes 3
// to 4, labels still run 7 to 16. "01" stepping by 5 keeps its width: 01, 06, 11. A digit carries
// into a letter like an odometer: A9 becomes B0. A step of 0 gives no labels. After OK, the start
// and end indexes hold the typed values.
TEST_F(AutoLabeler, OkHandsBackOneLabelPerLocationFromTheStartValue) {
    const struct {
        const char* label;
        int locations;
        Fields fields;
        std::vector<std::string> labels;
    } cases[] = {
        {"prefix and decimal", 5, {"1", "5", "P-", "1"}, {"P-1", "P-2", "P-3", "P-4", "P-5"}},
        {"zero padded by 5", 3, {"1", "3", "", "01", "5"}, {"01", "06", "11"}},
        {"letters count like an odometer", 3, {"1", "3", "", "A8", "1", "-X"}, {"A8-X", "A9-X", "B0-X"}},
        {"only the indexes' run is asked for",
         10,
         {"3", "4", "", "7"},
         {"7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}},
        {"step 0 makes no labels", 4, {"1", "4", "", "1", "0"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        filecreate::C4DAutoLabeler dlg;
        EXPECT_EQ(RunDialog(dlg, c.locations, 8,
                            [&](Window d) {
                                EXPECT_EQ(d.Text(filecreate::IDC_EDIT_ENDING_INDEX),
                                          std::to_string(c.locations));
                                Fill(d, c.fields);
                                d.Press(IDOK);
                                EXPECT_FALSE(d.IsOpen());
                            }),
                  IDOK);
        EXPECT_EQ(Labels(dlg), c.labels);
        EXPECT_EQ(dlg.m_nStartIndex, std::atoi(c.fields.start));
        EXPECT_EQ(dlg.m_nEndIndex, std::atoi(c.fields.end));
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

// Each refusal keeps the dialog open and shows exactly one box with its text and icon. It moves
// focus to the edit at fault, or leaves focus where it was when the case says 0, and leaves no
// labels; Cancel then ends the dialog.
TEST_F(AutoLabeler, EachRefusalShowsItsMessageAndLeavesNoLabels) {
    const std::string kLocations = "Index value cannot be larger than number of locations: 10";
    const struct {
        const char* label;
        Fields fields;
        int labelSize;
        std::string message;
        unsigned icon;
        int focus; // 0: not moved
    } cases[] = {
        {"start 0",
         {"0"},
         8,
         "Starting Index value cannot be 0 or empty",
         MB_ICONERROR,
         filecreate::IDC_EDIT_STARTING_INDEX},
        {"start empty",
         {""},
         8,
         "Starting Index value cannot be 0 or empty",
         MB_ICONERROR,
         filecreate::IDC_EDIT_STARTING_INDEX},
        {"end 0",
         {"1", "0"},
         8,
         "Ending Index value cannot be 0 or empty",
         MB_ICONERROR,
         filecreate::IDC_EDIT_ENDING_INDEX},
        {"end below start",
         {"4", "3"},
         8,
         "Starting Index cannot be greater than ending Index",
         MB_ICONERROR,
         filecreate::IDC_EDIT_STARTING_INDEX},
        {"start beyond", {"11", "12"}, 8, kLocations, MB_ICONERROR, filecreate::IDC_EDIT_STARTING_INDEX},
        {"end beyond", {"1", "11"}, 8, kLocations, MB_ICONERROR, filecreate::IDC_EDIT_ENDING_INDEX},
        {"no start value",
         {"1", "5", "", ""},
         8,
         "Starting Numeric / Alpha cannot be empty",
         MB_ICONERROR,
         filecreate::IDC_EDIT_STARTING_VALUE},
        {"prefix character",
         {"1", "5", "P.", "1"},
         8,
         "Valid supported characters A-Z, 0-9, -, +",
         MB_ICONWARNING,
         filecreate::IDC_EDIT_COMMON_PREFIX},
        {"blank in the value",
         {"1", "5", "", "1 2"},
         8,
         "Valid supported characters A-Z, 0-9",
         MB_ICONWARNING,
         filecreate::IDC_EDIT_STARTING_VALUE},
        {"suffix character",
         {"1", "5", "", "1", "1", "X/"},
         8,
         "Valid supported characters A-Z, 0-9, -, +",
         MB_ICONWARNING,
         filecreate::IDC_EDIT_COMMON_SUFFIX},
        {"out of letters",
         {"1", "2", "", "A"},
         8,
         "Range is too big for given starting Numeric / Alpha",
         MB_ICONERROR,
         filecreate::IDC_EDIT_STARTING_VALUE},
        {"too long",
         {"1", "2", "", "9"},
         1,
         "Generated label string is larger than the size of label",
         MB_ICONERROR,
         0},
        {"a plus passes the prefix but not the label",
         {"1", "5", "+", "1"},
         8,
         "Valid supported characters A-Z, 0-9, -, space",
         MB_ICONWARNING,
         filecreate::IDC_EDIT_COMMON_PREFIX},
    };
    // In "out of letters", the single letter A can count only through Z, which is 26 values, one
    // short of 27 locations. In "too long", indexes 1 to 2 from "9" give "10", two characters
    // against a label size of 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        filecreate::C4DAutoLabeler dlg;
        // Ten locations; "out of letters" needs 27 of them.
        const int locations = std::string(c.label) == "out of letters" ? 27 : 10;
        boxes.Clear();
        EXPECT_EQ(RunDialog(dlg, locations, c.labelSize,
                            [&](Window d) {
                                // Focus is put on Cancel first, so a refusal that does not move
                                // focus can be told apart from one that does.
                                d.Control(IDCANCEL)->setFocus();
                                Fill(d, c.fields);
                                d.Press(IDOK);
                                EXPECT_TRUE(d.IsOpen());
                                EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{c.message}));
                                EXPECT_EQ(LastIcon(), c.icon);
                                EXPECT_EQ(d.Focus(), c.focus == 0 ? IDCANCEL : c.focus);
                                EXPECT_EQ(dlg.m_arrLabels.GetSize(), 0);
                            }),
                  IDCANCEL);
        EXPECT_EQ(dlg.m_arrLabels.GetSize(), 0);
    }
}

// Texts come from the language tables, and the prefix edit's length limit follows the label size,
// here 4.
TEST_F(AutoLabeler, TakesItsTextsFromTheLanguageTables) {
    filecreate::C4DAutoLabeler dlg;
    RunDialog(dlg, 3, 4, [](Window d) {
        EXPECT_EQ(d.Text(1206), "Common Text (prefix)");
        EXPECT_EQ(d.Text(IDOK), "Ok");
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_COMMON_PREFIX)->maxLength(), 4);
    });
}

} // namespace
} // namespace createpage
