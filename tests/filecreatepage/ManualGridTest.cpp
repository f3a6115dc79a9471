// The 3D and 4D manual dialogs: the expected files of every family model,
// the room each dimension gets for its labels, and the checks with their
// messages and focus.
#include "DialogFills.h"
#include "filecreate/dialogs/FileTypeManualGridZenta.h"

namespace createpage {
namespace {

const std::string kLocations = "Valid Number of Locations 1-100";
const std::string kCount = "Location strings count in this dimension must match number of Locations";
// Index n holds dimension n+1's count edit. Label, the refusal cases and the range loop all index
// it by dimension.
constexpr int kCountEdits[] = {filecreate::IDC_EDIT_DIM1_LOCATIONS, filecreate::IDC_EDIT_DIM2_LOCATIONS,
                               filecreate::IDC_EDIT_DIM3_LOCATIONS, filecreate::IDC_EDIT_DIM4_LOCATIONS};
// Parallel to kCountEdits, so kNameButtons[n] opens dimension n+1's location-name dialog.
constexpr int kNameButtons[] = {
    filecreate::IDC_BTN_EDIT_LOCATION_NAMES1, filecreate::IDC_BTN_EDIT_LOCATION_NAMES2,
    filecreate::IDC_BTN_EDIT_LOCATION_NAMES3, filecreate::IDC_BTN_EDIT_LOCATION_NAMES4};

using Labels = std::vector<std::string>;

// Manual 3D and 4D grids run on "ZENTA 9" unless a test passes another product to Create.
class ManualGrid : public CreateTemplateTest {
  protected:
    // Types each dimension's count and answers its location-name dialog with
    // its labels; a dimension without labels is left alone.
    void Label(Window d, const std::vector<Labels>& labels) {
        // labels may hold at most four entries, one per slot of kCountEdits and kNameButtons.
        for (std::size_t n = 0; n < labels.size(); ++n) {
            if (labels[n].empty())
                continue;
            // Typing the label count first means the count check passes for every dimension Label
            // fills.
            d.Type(kCountEdits[n], std::to_string(labels[n].size()));
            // Replaced before each press, so each opened dialog takes exactly its own dimension's
            // labels.
            locationAnswers = {labels[n]};
            d.Press(kNameButtons[n]);
        }
    }
    void InDialog(const char* type, const std::function<void(Window)>& body) {
        Run([&](Window p) { ASSERT_TRUE(OpenType(p, "ZENTA 9", type, type, body)); });
    }
};

TEST_F(ManualGrid, EveryFamilyModelWritesTheExpectedFiles) {
    // WriteNotesFile returns the path of a one-note file. The 3D file types that path into its
    // notes edit.
    const std::string notes = WriteNotesFile(root + "/ONE.TXT", "A,FIRST NOTE\n");
    Run([&](Window p) {
        // Each remaining row writes a 3D and a 4D file, and both are compared with that row's
        // golden files. The QLM row is skipped.
        for (const ModelRow& r : kZodRows) {
            if (std::string(r.tag) == "QLM")
                continue;
            Create(
                p, r.product, "3D MANUAL", "3D MANUAL",
                [&](Window d) {
                    d.Type(filecreate::IDC_EDIT_FILENAME, "cube");
                    // Gives dimensions 1, 2 and 3 two, one and three labels.
                    Label(d, {{"R1", "R2"}, {"NORTH"}, {"X", "Y", "Z"}});
                    d.Choose(filecreate::IDC_COMBO_FIRST_INC, "Dimension 3");
                    d.Choose(filecreate::IDC_COMBO_SECOND_INC, "Dimension 2");
                    d.Choose(filecreate::IDC_COMBO_PATTERN, "ZIGZAG");
                    d.Type(filecreate::IDC_EDIT_NOTES_FILE, notes);
                },
                "CUBE.CSV", Golden(std::string("zod_3dmanual_") + r.tag + ".csv"));
            Create(
                p, r.product, "4D MANUAL", "4D MANUAL",
                [&](Window d) {
                    d.Type(filecreate::IDC_EDIT_FILENAME, "HYPER");
                    Label(d, {{"A"}, {"B1", "B2"}, {"C"}, {"D-1", "D+2"}});
                    d.Choose(filecreate::IDC_COMBO_PATTERN, "REVERSE");
                },
                "HYPER.CSV", Golden(std::string("zod_4dmanual_") + r.tag + ".csv"));
        }
    });
    // No file is left in the data folder once every Create has run.
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ManualGrid, ANew3DDialogStartsOnTheLastDimensionsAndWantsLabels) {
    InDialog("3D MANUAL", [&](Window d) {
        const std::vector<std::string> dimensions = {"Dimension 1", "Dimension 2", "Dimension 3"};
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_FIRST_INC), dimensions);
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_SECOND_INC), dimensions);
        // A new 3D dialog starts with the first increment on Dimension 3 and the second on
        // Dimension 2.
        EXPECT_EQ(d.Text(filecreate::IDC_COMBO_FIRST_INC), "Dimension 3");
        EXPECT_EQ(d.Text(filecreate::IDC_COMBO_SECOND_INC), "Dimension 2");
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_PATTERN),
                  (std::vector<std::string>{"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"}));
        EXPECT_EQ(d.Text(1202), "Number of Locations");
        // The third dimension's count starts at 1, yet no labels are held, so OK is refused on the
        // count check.
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_DIM3_LOCATIONS), "1");
        d.Type(filecreate::IDC_EDIT_FILENAME, "BOX");
        d.Press(IDOK);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kCount}));
        // The count check starts with dimension 1, so focus lands on its count edit.
        EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_DIM1_LOCATIONS);
        // Equal increments are refused before the counts.
        d.Choose(filecreate::IDC_COMBO_SECOND_INC, "Dimension 3");
        d.Press(IDOK);
        EXPECT_EQ(LastBox(), "1st Inc value cannot be equal to 2nd Inc value");
        EXPECT_EQ(LastIcon(), unsigned(MB_ICONWARNING));
    });
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ManualGrid, EachDimensionGetsWhatTheOthersLeaveOfTwentyCharacters) {
    InDialog("3D MANUAL", [&](Window d) {
        // Presses the buttons of dimension 2 (request 0) and dimension 3 (request 1), then
        // dimension 1 below (request 2).
        Label(d, {{}, {"ABCD"}, {"ABCDEF", "G"}});
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1);
        ASSERT_EQ(locationRequests.size(), 3u);
        // Dimension 2 with no labels elsewhere gets 20 less 1 for each of the two unlabelled
        // dimensions: 18.
        EXPECT_EQ(locationRequests[0].labelSize, 18); // the new dialog's ceiling
        // Dimension 3 gets 20 less 1 for the unlabelled dimension 1 and less 4 for "ABCD": 15.
        EXPECT_EQ(locationRequests[1].labelSize, 15);
        EXPECT_EQ(locationRequests[1].locations, 2);
        // Dimension 1 gets 20 less 4 less 6 ("ABCDEF" is the longest of dimension 3): 10. The
        // limit stays at the new dialog's 18.
        EXPECT_EQ(locationRequests.back().labelSize, 10);
        EXPECT_EQ(locationRequests.back().maxLabelSize, 10);
        EXPECT_EQ(locationRequests.back().labelSizeLimit, 18);
    });
    // Requests from the 3D dialog would otherwise still be counted in the 4D one.
    locationRequests.clear();
    InDialog("4D MANUAL", [&](Window d) {
        for (int button : kNameButtons)
            d.Press(button);
        ASSERT_EQ(locationRequests.size(), 4u);
        for (const auto& request : locationRequests) {
            // With four dimensions and no labels, each gets 20 less 1 for each of the other three:
            // 17.
            EXPECT_EQ(request.labelSize, 17);
            EXPECT_EQ(request.labelSizeLimit, 17);
        }
        Label(d, {{}, {"ABCD"}, {"ABCDEF"}});
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1);
        EXPECT_EQ(locationRequests.back().labelSize, 9); // the unlabelled fourth takes 1
    });
}

TEST_F(ManualGrid, The4DChecksRefuseInTheirOrderWithTheirMessagesAndFocus) {
    // Builds an acceptable 4D state: one label per dimension and three distinct increments. Each
    // case below then breaks one thing.
    const auto fill = [this](Window d) {
        d.Type(filecreate::IDC_EDIT_FILENAME, "HYPER");
        d.Type(filecreate::IDC_EDIT_DESCRIPTION, "");
        Label(d, {{"A"}, {"B"}, {"C"}, {"D"}});
        d.Choose(filecreate::IDC_COMBO_FIRST_INC, "Dimension 4");
        d.Choose(filecreate::IDC_COMBO_SECOND_INC, "Dimension 3");
        d.Choose(filecreate::IDC_COMBO_THIRD_INC, "Dimension 2");
        // Focus is put on the filename so that cases whose check moves no focus can be told apart
        // from those that do.
        d.Control(filecreate::IDC_EDIT_FILENAME)->setFocus();
    };
    // Each case pairs a change to the filled dialog with the message, icon and focused control
    // expected when OK is refused. The cases are listed in the order the dialog checks.
    const std::vector<Refusal> cases = {
        {"a description character", [](Window d) { d.Type(filecreate::IDC_EDIT_DESCRIPTION, "A#"); },
         "Valid supported characters A-Z, 0-9, -, space", MB_ICONWARNING, filecreate::IDC_EDIT_DESCRIPTION},
        {"first and second equal",
         [](Window d) { d.Choose(filecreate::IDC_COMBO_SECOND_INC, "Dimension 4"); },
         "1st Inc value cannot be equal to 2nd Inc value", MB_ICONWARNING, filecreate::IDC_EDIT_FILENAME},
        {"third equal to the first",
         [](Window d) { d.Choose(filecreate::IDC_COMBO_THIRD_INC, "Dimension 4"); },
         "Two Inc values cannot be same", MB_ICONWARNING, filecreate::IDC_EDIT_FILENAME},
        {"third equal to the second",
         [](Window d) { d.Choose(filecreate::IDC_COMBO_THIRD_INC, "Dimension 3"); },
         "Two Inc values cannot be same", MB_ICONWARNING, filecreate::IDC_EDIT_FILENAME},
        {"a count of 0", [](Window d) { d.Type(filecreate::IDC_EDIT_DIM4_LOCATIONS, "0"); }, kLocations,
         MB_ICONWARNING, filecreate::IDC_EDIT_DIM4_LOCATIONS},
        {"a count of 101 before an earlier dimension's labels",
         [](Window d) {
             // Dimension 2 now has a count of 2 against one label. Dimension 3's 101 is still
             // reported first, so the ranges are checked before any label counts.
             d.Type(filecreate::IDC_EDIT_DIM2_LOCATIONS, "2");
             d.Type(filecreate::IDC_EDIT_DIM3_LOCATIONS, "101");
         },
         kLocations, MB_ICONWARNING, filecreate::IDC_EDIT_DIM3_LOCATIONS},
        {"a count above the labels", [](Window d) { d.Type(filecreate::IDC_EDIT_DIM2_LOCATIONS, "2"); },
         kCount, MB_ICONWARNING, filecreate::IDC_EDIT_DIM2_LOCATIONS},
    };
    InDialog("4D MANUAL", [&](Window d) {
        ExpectRefusals(boxes, d, fill, cases);
        // A count out of range opens no location-name dialog.
        const std::size_t asked = locationRequests.size();
        for (const char* bad : {"0", "101"}) {
            d.Type(filecreate::IDC_EDIT_DIM4_LOCATIONS, bad);
            boxes.Clear();
            d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES4);
            EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kLocations}));
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_DIM4_LOCATIONS);
        }
        EXPECT_EQ(locationRequests.size(), asked);
    });
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ManualGrid, ADeclinedOverwriteClosesTheDialogAndKeepsTheOldFile) {
    fs::create_directories(data);
    // An existing CUBE.CSV makes OK ask the overwrite question.
    ASSERT_TRUE(textfile::WriteFileAtomic(data + "/CUBE.CSV", "old"));
    InDialog("3D MANUAL", [&](Window d) {
        d.Type(filecreate::IDC_EDIT_FILENAME, "CUBE");
        Label(d, {{"A"}, {"B"}, {"C"}});
        boxes.Answer(IDNO);
        d.Press(IDOK);
        // Unlike the 2D manual dialog, this one closes on No and writes nothing.
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"File already exists. Do you want to overwrite?"}));
    EXPECT_EQ(DataFile("CUBE.CSV"), "old");
}

} // namespace
} // namespace createpage
