// The 2D manual dialog: the numbers of locations, what the location-name
// dialog is asked for each dimension, the count check, and the dialog that
// stays open after a declined overwrite.
#include "DialogFills.h"

namespace createpage {
namespace {

// Message expected whenever a location count falls outside 1 to 100. It appears both when a
// location-names button is pressed and when OK is pressed.
const std::string kLocations = "Valid Number of Locations 1-100";
// Message expected on OK when the labels held for a dimension do not match its count of locations.
// A new dialog, which holds no labels, gets it too.
const std::string kCount = "Location strings count in this dimension must match number of Locations";

// Every test here works in the "2D MANUAL" type of the "ZENTA 7" product.
class Manual2D : public CreatePageTest {
  protected:
    // The ASSERT inside the lambda ends only that lambda, so a dialog that fails to open fails the
    // test without running body.
    void InDialog(const std::function<void(Window)>& body) {
        Run([&](Window p) { ASSERT_TRUE(OpenType(p, "ZENTA 7", "2D MANUAL", "2D MANUAL", body)); });
    }
    // Turns a braced list of literals into the string vector that locationAnswers entries and
    // label comparisons take.
    static std::vector<std::string> Labels(std::initializer_list<const char*> l) {
        return {l.begin(), l.end()};
    }
};

TEST_F(Manual2D, NumbersOfLocationsAndLabelCountsAreChecked) {
    InDialog([&](Window d) {
        // Control 1112 offers the two dimensions, and the dialog starts on the second.
        EXPECT_EQ(d.Entries(1112), (std::vector<std::string>{"Dimension 1", "Dimension 2"}));
        EXPECT_EQ(d.Text(1112), "Dimension 2");
        EXPECT_EQ(d.Text(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1), "Location Names");
        d.Type(filecreate::IDC_EDIT_FILENAME, "PIPES");
        // A new dialog has no labels.
        d.Press(IDOK);
        // With no labels anywhere, the count check reports the first dimension, so focus goes to
        // its count edit.
        EXPECT_EQ(LastBox(), kCount);
        EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_DIM1_LOCATIONS);
        // Both 0 and 101 are outside the range. Each is refused by the names button and by OK
        // alike, with focus left on the offending edit.
        for (const char* bad : {"0", "101"}) {
            d.Type(filecreate::IDC_EDIT_DIM2_LOCATIONS, bad);
            // Clearing first makes Texts hold only what this press showed, which proves the button
            // gives exactly one message.
            boxes.Clear();
            d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES2);
            EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kLocations}));
            EXPECT_EQ(LastIcon(), unsigned(MB_ICONWARNING));
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_DIM2_LOCATIONS);
            d.Press(IDOK);
            EXPECT_EQ(LastBox(), kLocations);
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_DIM2_LOCATIONS);
        }
        // locationRequests gains one entry per location-name dialog opened. Still empty here, it
        // shows that neither refused count opened one.
        EXPECT_TRUE(locationRequests.empty());
        // An empty number: the class library's message, and nothing further.
        d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, "");
        boxes.Clear();
        d.Press(IDOK);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please enter an integer."}));
        // An empty count keeps the names button from opening a dialog as well.
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1);
        EXPECT_TRUE(locationRequests.empty());
        // Three labels, then the number changed: the count no longer matches.
        d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, "3");
        d.Type(filecreate::IDC_EDIT_DIM2_LOCATIONS, "1");
        // Answers are used one per opened dialog, in order: three labels for dimension 1 (count
        // 3), then one for dimension 2 (count 1).
        locationAnswers = {Labels({"P1", "P2", "P3"}), Labels({"A"})};
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1);
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES2);
        // Four is more than the three labels held and two is fewer; both fail the same count check
        // on dimension 1.
        for (const char* changed : {"4", "2"}) {
            d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, changed);
            d.Press(IDOK);
            EXPECT_EQ(LastBox(), kCount);
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_DIM1_LOCATIONS);
        }
        // Setting 3 back makes the counts match, so OK moves on to the description check, which
        // refuses the '#' in "A#".
        d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, "3");
        d.Type(filecreate::IDC_EDIT_DESCRIPTION, "A#");
        d.Press(IDOK);
        EXPECT_EQ(LastBox(), "Valid supported characters A-Z, 0-9, -, space");
        EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_DESCRIPTION);
    });
    // None of the refusals above wrote a file.
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(Manual2D, EachDimensionGetsTheRoomTheOtherLeavesAndCancelKeepsItsLabels) {
    InDialog([&](Window d) {
        d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, "2");
        d.Type(filecreate::IDC_EDIT_DIM2_LOCATIONS, "1");
        // The third answer, std::nullopt, stands for a cancelled location-name dialog.
        locationAnswers = {Labels({"N1", "N2"}), Labels({"ABCDE"}), std::nullopt};
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1); // no labels on the other side: 19
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES2); // the other's longest is 2: 18
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1); // 20 - 5, then cancelled
        ASSERT_EQ(locationRequests.size(), 3u);
        EXPECT_EQ(locationRequests[0].locations, 2);
        // For a first request all three sizes are equal: 20 less 1 for the unlabelled other
        // dimension gives 19.
        EXPECT_EQ(locationRequests[0].labelSize, 19);
        EXPECT_EQ(locationRequests[0].maxLabelSize, 19);
        EXPECT_EQ(locationRequests[0].labelSizeLimit, 19);
        EXPECT_TRUE(locationRequests[0].labels.empty());
        EXPECT_EQ(locationRequests[1].labelSize, 18);
        // The third press (dimension 1 again) gets 20 less 5, the length of "ABCDE".
        EXPECT_EQ(locationRequests[2].labelSize, 15);
        // The cancelled dialog was handed the labels already held. Because cancelling keeps them,
        // the written file below still lists N1 and N2.
        EXPECT_EQ(locationRequests[2].labels, Labels({"N1", "N2"}));
        d.Type(filecreate::IDC_EDIT_FILENAME, "KEPT");
        // The combo choice decides the dimension named in the header row, here DIM1 in place of
        // the default DIM2.
        d.Choose(1112, "Dimension 1");
        d.Press(IDOK);
        EXPECT_FALSE(d.IsOpen());
    });
    const auto file = DataFile("KEPT.CSV");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("KEPT.CSV,2D-MANUAL,29,2,2,5,1,DIM1,STANDARD,"), std::string::npos) << *file;
    // Each label is written on its own CRLF line with a trailing comma, and a blank line separates
    // the two dimensions' sections.
    EXPECT_NE(file->find("DIM1 LABELS:\r\nN1,\r\nN2,\r\n\r\nDIM2 LABELS:\r\nABCDE,\r\n"), std::string::npos);
}

TEST_F(Manual2D, DecliningToOverwriteKeepsTheDialogOpenWithItsLabels) {
    fs::create_directories(data);
    // An existing PIPES.CSV makes OK ask the overwrite question.
    ASSERT_TRUE(textfile::WriteFileAtomic(data + "/PIPES.CSV", "old"));
    InDialog([&](Window d) {
        d.Type(filecreate::IDC_EDIT_FILENAME, "PIPES");
        // One label each matches the counts the dialog starts with, so OK gets past the count
        // check to the overwrite question.
        locationAnswers = {Labels({"P1"}), Labels({"A"})};
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1);
        d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES2);
        // The next question box is answered No, so the dialog stays open and the old contents stay
        // in place.
        boxes.Answer(IDNO);
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(DataFile("PIPES.CSV"), "old");
        // The same labels are still held, so a second OK needs no new labelling and, with Yes,
        // writes the file.
        boxes.Answer(IDYES);
        d.Press(IDOK);
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"File already exists. Do you want to overwrite?",
                                                       "File already exists. Do you want to overwrite?",
                                                       "Successfully created file  PIPES.CSV"}));
    // The header row carries DIM2, the combo's default, since the test never changes it.
    EXPECT_NE(DataFile("PIPES.CSV").value_or("").find("PIPES.CSV,2D-MANUAL,29,2,1,1,1,DIM2,"),
              std::string::npos);
}

} // namespace
} // namespace createpage
