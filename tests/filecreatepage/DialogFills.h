#pragma once
// Fills each 2D dialog with the values the writers' expected files were
// made from, so a created file can be compared byte for byte.
#include "CreatePageFixture.h"
#include "filecreate/dialogs/FileType2D.h"
#include "filecreate/dialogs/FileType2DCPZenta.h"
#include "filecreate/dialogs/FileType2DManualZenta.h"

namespace createpage {

// A notes file whose two notes are those of the expected 2D files.
inline std::string WriteNotesFile(const std::string& path, const std::string& notes = "A,INLET\nC,OUTLET\n") {
    const std::string text =
        "ZOD: 1,Product: 47-310,Version: V1.03,\nFilename,Type,File Version\nN.TXT,NOTES,1\n\n" + notes +
        "1234\n";
    EXPECT_TRUE(textfile::WriteFileAtomic(path, text));
    return path;
}

inline void FillClassic2D(Window d) {
    d.Type(IDC_EDIT_FILENAME, "grid1");
    d.Choose(IDC_COMBO_SAVEMODE, "THK ONLY");
    d.Type(IDC_EDIT_START_COL, "A");
    d.Type(IDC_EDIT_END_COL, "J");
    d.Type(IDC_EDIT_START_ROW, "1");
    d.Type(IDC_EDIT_END_ROW, "20");
    d.Choose(IDC_COMBO_1ST_INC, "ROW");
}

inline void FillZod2D(Window d, const std::string& notesFile) {
    d.Type(IDC_EDIT_FILENAME, "TANK1");
    d.Type(IDC_EDIT_PREFIX, "T");
    d.Type(IDC_EDIT_ZOD_START_COL, "A");
    d.Type(IDC_EDIT_ZOD_END_COL, "F");
    d.Type(IDC_EDIT_ZOD_START_ROW, "01");
    d.Type(IDC_EDIT_ZOD_END_ROW, "12");
    d.Choose(IDC_COMBO_FIRST_INC, "ROW");
    d.Type(IDC_EDIT_COL_STEP, "1");
    d.Type(IDC_EDIT_ROW_STEP, "1");
    d.Choose(IDC_COMBO_PATTERN, "STANDARD");
    d.Type(IDC_EDIT_DESCRIPTION, "TANK 1");
    d.Type(IDC_EDIT_LOCATION, "NORTH");
    d.Type(IDC_EDIT_INSPECTOR_ID, "7");
    d.Type(IDC_EDIT_NOTES_FILE, notesFile);
}

// The grid fields of the 2D with custom points dialog.
inline void Fill2DCptGrid(Window d) {
    d.Type(IDC_EDIT_FILENAME, "grid2.csv");
    d.Type(IDC_EDIT_ZOD_START_COL, "A");
    d.Type(IDC_EDIT_ZOD_END_COL, "C");
    d.Type(IDC_EDIT_ZOD_START_ROW, "1");
    d.Type(IDC_EDIT_ZOD_END_ROW, "5");
    d.Choose(IDC_COMBO_FIRST_INC, "CUSTOM POINT");
    d.Choose(IDC_COMBO_SECOND_INC, "ROW");
    d.Type(IDC_EDIT_COL_STEP, "1");
    d.Type(IDC_EDIT_ROW_STEP, "2");
    d.Choose(IDC_COMBO_PATTERN, "ZIGZAG");
}

// The grid and custom points typed in fields 1 and 4 through the preset "Manual".
inline void Fill2DCpt(Window d) {
    Fill2DCptGrid(d);
    WhenOpen("Custom Point", [](Window cp) {
        cp.Type(IDC_EDIT_CUSTOM_POINT_0 + 1, "X");
        cp.Type(IDC_EDIT_CUSTOM_POINT_0 + 4, "Y");
        cp.Press(IDOK);
    });
    d.Choose(IDC_COMBO_CUSTOM_POINT, "Manual");
}

} // namespace createpage
