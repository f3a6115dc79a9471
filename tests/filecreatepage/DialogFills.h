/*
 * Helpers and a fixture for the file-create tests. The ModelRow tables pair each product, as
 * chosen on the page, with the tag in its expected file names. Each Fill function types a fixed
 * set of values into one dialog through Window's Type and Choose. CreateTemplateTest::Create takes
 * one of those fills, opens the product's type dialog, runs the fill and presses OK. It then
 * checks that the dialog closed, that exactly one success box appeared and that the created file
 * has the expected bytes.
 */
#pragma once
// Fills each 2D dialog with the values the writers' expected files were
// made from, so a created file can be compared byte for byte.
#include "CreatePageFixture.h"
#include "filecreate/dialogs/FileType2D.h"
#include "filecreate/dialogs/FileType2DCPZenta.h"
#include "filecreate/dialogs/FileType2DManualZenta.h"
#include "filecreate/dialogs/FileType3DZenta.h"
#include "filecreate/dialogs/FileTypeBoiler.h"
#include "filecreate/dialogs/FileTypeBoilerZenta.h"
#include "filecreate/dialogs/FileTypeLinear.h"
#include "filecreate/dialogs/FileTypeLinearZenta.h"

namespace createpage {

// Both fields point at string literals, so a row can sit in a constexpr table and be copied
// freely.
struct ModelRow {
    const char* product;
    const char* tag; // of the expected file names
};

constexpr ModelRow kClassicRows[] = {{"Vevoz Ovevivodi Zadu", "47-306"},
                                     {"Monochrome Corrosion Gage", "47-305"},
                                     {"Color Precision Gage", "47-308"},
                                     {"Monochrome Precision Gage", "47-307"}};
// For the ZENTA models the tag is the product with its space dropped, so "ZENTA 9" gives "ZENTA9";
// Magnetic Gage uses QLM instead.
constexpr ModelRow kZodRows[] = {
    {"ZENTA 9", "ZENTA9"}, {"ZENTA 7", "ZENTA7"}, {"ZENTA FD", "ZENTAFD"}, {"Magnetic Gage", "QLM"}};

class CreateTemplateTest : public CreatePageTest {
  protected:
    // Runs the dialog of the type, expects the success box and the file's bytes.
    void Create(Window p, const char* product, const char* type, const QString& caption,
                const std::function<void(Window)>& fill, const std::string& fileName,
                const std::string& expected) {
        // Every failure below is labelled with product and type, so a loop over a row table shows
        // which row broke.
        SCOPED_TRACE(std::string(product) + " / " + type);
        // Cleared first so the single-box check below sees only the boxes this run raised.
        boxes.Clear();
        bool closed = false;
        ASSERT_TRUE(OpenType(p, product, type, caption, [&](Window d) {
            fill(d);
            d.Press(IDOK);
            // Read inside the callback right after OK, while the window can still be asked; a
            // dialog still open here has refused its values.
            closed = !d.IsOpen();
        }));
        EXPECT_TRUE(closed);
        // Exactly one box is allowed, and its text has two spaces before the file name.
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Successfully created file  " + fileName}));
        EXPECT_EQ(DataFile(fileName), expected);
        // Removed so a later Create in the same test finds no file of that name left in the data
        // folder.
        fs::remove(data + "/" + fileName);
    }
};

// A notes file whose two notes are those of the expected 2D files.
inline std::string WriteNotesFile(const std::string& path, const std::string& notes = "A,INLET\nC,OUTLET\n") {
    // The body is the header lines, a blank line, the notes and a closing 1234 line; the default
    // notes give two note lines.
    const std::string text =
        "ZOD: 1,Product: 47-310,Version: V1.03,\nFilename,Type,File Version\nN.TXT,NOTES,1\n\n" + notes +
        "1234\n";
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only compile in functions returning
    // void; a failed write still returns the path.
    EXPECT_TRUE(textfile::WriteFileAtomic(path, text));
    return path;
}

// Columns A to J and rows 1 to 20, with the first increment by row.
inline void FillClassic2D(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "grid1");
    d.Choose(filecreate::IDC_COMBO_SAVEMODE, "THK ONLY");
    d.Type(filecreate::IDC_EDIT_START_COL, "A");
    d.Type(filecreate::IDC_EDIT_END_COL, "J");
    d.Type(filecreate::IDC_EDIT_START_ROW, "1");
    d.Type(filecreate::IDC_EDIT_END_ROW, "20");
    d.Choose(filecreate::IDC_COMBO_1ST_INC, "ROW");
}

// Besides the grid, this fill sets a prefix, the steps, the pattern, a description, a location, an
// inspector ID and the notes file path passed in.
inline void FillZod2D(Window d, const std::string& notesFile) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "TANK1");
    d.Type(filecreate::IDC_EDIT_PREFIX, "T");
    d.Type(filecreate::IDC_EDIT_ZOD_START_COL, "A");
    d.Type(filecreate::IDC_EDIT_ZOD_END_COL, "F");
    d.Type(filecreate::IDC_EDIT_ZOD_START_ROW, "01");
    d.Type(filecreate::IDC_EDIT_ZOD_END_ROW, "12");
    d.Choose(filecreate::IDC_COMBO_FIRST_INC, "ROW");
    d.Type(filecreate::IDC_EDIT_COL_STEP, "1");
    d.Type(filecreate::IDC_EDIT_ROW_STEP, "1");
    d.Choose(filecreate::IDC_COMBO_PATTERN, "STANDARD");
    d.Type(filecreate::IDC_EDIT_DESCRIPTION, "TANK 1");
    d.Type(filecreate::IDC_EDIT_LOCATION, "NORTH");
    d.Type(filecreate::IDC_EDIT_INSPECTOR_ID, "7");
    d.Type(filecreate::IDC_EDIT_NOTES_FILE, notesFile);
}

// The grid fields of the 2D with custom points dialog.
inline void Fill2DCptGrid(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "grid2.csv");
    d.Type(filecreate::IDC_EDIT_ZOD_START_COL, "A");
    d.Type(filecreate::IDC_EDIT_ZOD_END_COL, "C");
    d.Type(filecreate::IDC_EDIT_ZOD_START_ROW, "1");
    d.Type(filecreate::IDC_EDIT_ZOD_END_ROW, "5");
    // The first increment is the custom point and rows come second, with every second row taken.
    d.Choose(filecreate::IDC_COMBO_FIRST_INC, "CUSTOM POINT");
    d.Choose(filecreate::IDC_COMBO_SECOND_INC, "ROW");
    d.Type(filecreate::IDC_EDIT_COL_STEP, "1");
    d.Type(filecreate::IDC_EDIT_ROW_STEP, "2");
    d.Choose(filecreate::IDC_COMBO_PATTERN, "ZIGZAG");
}

// The grid and custom points typed in fields 1 and 4 through the preset "Manual".
inline void Fill2DCpt(Window d) {
    Fill2DCptGrid(d);
    // Registered before the Manual choice below, because that choice opens the Custom Point
    // dialog; a handler set afterwards would miss it.
    WhenOpen("Custom Point", [](Window cp) {
        // Field IDs are taken as offsets from the first custom point field.
        cp.Type(filecreate::IDC_EDIT_CUSTOM_POINT_0 + 1, "X");
        cp.Type(filecreate::IDC_EDIT_CUSTOM_POINT_0 + 4, "Y");
        cp.Press(IDOK);
    });
    d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Manual");
}

inline void FillClassicLinear(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "TANK1");
    d.Type(filecreate::IDC_EDIT_START, "1");
    d.Type(filecreate::IDC_EDIT_END, "100");
}

// Here columns run by number, 1 to 5, and rows by letter, A to C, the other way round from the 2D
// fill.
inline void FillClassic3D(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "box3");
    d.Choose(filecreate::IDC_COMBO_SAVEMODE, "THK+ASCAN");
    d.Type(filecreate::IDC_EDIT_START_COL, "1");
    d.Type(filecreate::IDC_EDIT_END_COL, "5");
    d.Type(filecreate::IDC_EDIT_START_ROW, "A");
    d.Type(filecreate::IDC_EDIT_END_ROW, "C");
    d.Type(filecreate::IDC_EDIT_START_ELEV, "1");
    d.Type(filecreate::IDC_EDIT_END_ELEV, "4");
    d.Choose(filecreate::IDC_COMBO_1ST_INC, "ROW");
    d.Choose(filecreate::IDC_COMBO_2ND_INC, "ELEV");
}

// Tubes 1 to 10 and elevations 1 to 4 with L-C-R test points, stepped by row and then by
// elevation.
inline void FillClassicBoiler(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "BOIL");
    d.Type(filecreate::IDC_EDIT_START_TUBE, "1");
    d.Type(filecreate::IDC_EDIT_END_TUBE, "10");
    d.Type(filecreate::IDC_EDIT_START_ELEV, "1");
    d.Type(filecreate::IDC_EDIT_END_ELEV, "4");
    d.Choose(filecreate::IDC_COMBO_TEST_POINTS, "L-C-R");
    d.Choose(filecreate::IDC_COMBO_1ST_INC, "ROW");
    d.Choose(filecreate::IDC_COMBO_2ND_INC, "ELEV");
}

// Only the name, the column range A to Z and its step are typed; every other field keeps the
// dialog's own default.
inline void FillZodLinear(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "tank1");
    d.Type(filecreate::IDC_EDIT_ZOD_START_COL, "A");
    d.Type(filecreate::IDC_EDIT_ZOD_END_COL, "Z");
    d.Type(filecreate::IDC_EDIT_COL_STEP, "1");
}

inline void FillZodLinearCpt(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "PIPE RUN");
    d.Type(filecreate::IDC_EDIT_PREFIX, "P");
    // Columns are typed with a leading zero, 01 to 10, and stepped by 2.
    d.Type(filecreate::IDC_EDIT_ZOD_START_COL, "01");
    d.Type(filecreate::IDC_EDIT_ZOD_END_COL, "10");
    d.Type(filecreate::IDC_EDIT_COL_STEP, "2");
    d.Choose(filecreate::IDC_COMBO_PATTERN, "REVERSE");
    d.Type(filecreate::IDC_EDIT_DESCRIPTION, "NORTH PIPE");
    d.Type(filecreate::IDC_EDIT_LOCATION, "YARD");
    d.Type(filecreate::IDC_EDIT_INSPECTOR_ID, "7");
    d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "LR");
}

inline void FillZod3D(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "VESSEL");
    d.Type(filecreate::IDC_EDIT_PREFIX, "V");
    d.Type(filecreate::IDC_EDIT_ZOD_START_COL, "A");
    d.Type(filecreate::IDC_EDIT_ZOD_END_COL, "D");
    d.Type(filecreate::IDC_EDIT_ZOD_START_ROW, "1");
    d.Type(filecreate::IDC_EDIT_ZOD_END_ROW, "3");
    // Elevations 10 to 20 with a step of 5, while columns and rows step by 1.
    d.Type(filecreate::IDC_EDIT_ZOD_START_ELEV, "10");
    d.Type(filecreate::IDC_EDIT_ZOD_END_ELEV, "20");
    d.Choose(filecreate::IDC_COMBO_FIRST_INC, "ROW");
    d.Choose(filecreate::IDC_COMBO_SECOND_INC, "ELEV");
    d.Type(filecreate::IDC_EDIT_COL_STEP, "1");
    d.Type(filecreate::IDC_EDIT_ROW_STEP, "1");
    d.Type(filecreate::IDC_EDIT_ELEV_STEP, "5");
    d.Choose(filecreate::IDC_COMBO_PATTERN, "REVERSE ZIGZAG");
    d.Type(filecreate::IDC_EDIT_DESCRIPTION, "SHELL");
}

inline void FillZodBoiler(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "BLR1");
    d.Type(filecreate::IDC_EDIT_PREFIX, "B");
    // Tube numbers keep three digits and elevations two, and the inspector ID mixes letters, a
    // dash and a digit.
    d.Type(filecreate::IDC_EDIT_ZOD_START_TUBE, "001");
    d.Type(filecreate::IDC_EDIT_ZOD_END_TUBE, "120");
    d.Type(filecreate::IDC_EDIT_ZOD_START_ELEV, "01");
    d.Type(filecreate::IDC_EDIT_ZOD_END_ELEV, "10");
    d.Type(filecreate::IDC_EDIT_DESCRIPTION, "UNIT 2");
    d.Type(filecreate::IDC_EDIT_LOCATION, "EAST WALL");
    d.Type(filecreate::IDC_EDIT_INSPECTOR_ID, "JD-4");
    d.Choose(filecreate::IDC_COMBO_FIRST_INC, "TUBE");
    d.Choose(filecreate::IDC_COMBO_SECOND_INC, "ELEV");
    d.Type(filecreate::IDC_EDIT_TUBE_STEP, "1");
    d.Type(filecreate::IDC_EDIT_ELEV_STEP, "1");
}

} // namespace createpage
