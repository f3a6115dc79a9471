// The 2D dialog of the newer gauges: every check with its message and focus,
// the notes file (picker, reader, refusals) and the magnetic model's form.
#include "DialogFills.h"

namespace createpage {
namespace {

const std::string kId = "Valid ID supported characters A-Z, 0-9, - ";
// This message is for the description, location and inspector fields, which also allow a space.
const std::string kFields = "Valid supported characters A-Z, 0-9, -, space";
const std::string kStep = "Valid Step value 1-100";
const std::string kBadName = "Invalid file name. Valid file name can be 32 characters or less containing "
                             "0-9,A-Z(upper case),-, space, (, )";

// Types each pair in order. The pairs are captured by copy, so the step outlives its argument.
std::function<void(Window)> Set(std::vector<std::pair<int, std::string>> fields) {
    return [fields](Window d) {
        for (const auto& [id, text] : fields)
            d.Type(id, text);
    };
}

// Fills the 2D form with an empty notes path, so the refusal cases do not depend on any notes
// file.
void Fill(Window d) {
    FillZod2D(d, "");
}

class Zod2DChecks : public CreatePageTest {
  protected:
    // Unlike the linear and 3D fixture, this one does not check for written files; the tests that
    // need it do so themselves.
    void InDialog(const char* product, const std::function<void(Window)>& body) {
        Run([&](Window p) { ASSERT_TRUE(OpenType(p, product, "2D", "2D", body)); });
    }
};

TEST_F(Zod2DChecks, EachRefusalShowsItsMessageAndMovesTheFocus) {
    const int sc = filecreate::IDC_EDIT_ZOD_START_COL, ec = filecreate::IDC_EDIT_ZOD_END_COL;
    // Column IDs are the first dimension (codes 1-5) and row IDs the second (codes 6-10).
    const int sr = filecreate::IDC_EDIT_ZOD_START_ROW, er = filecreate::IDC_EDIT_ZOD_END_ROW,
              prefix = filecreate::IDC_EDIT_PREFIX;
    InDialog("ZENTA 9", [&](Window d) {
        // The 2D dialog offers four patterns, where linear has two.
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_PATTERN),
                  (std::vector<std::string>{"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"}));
        EXPECT_EQ(d.Text(filecreate::IDC_COMBO_FIRST_INC), "ROW");
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_COL_STEP), "1");
        // The step edit takes 3 characters, so "101" fits and reaches the range check. The file
        // name limit of 32 matches the one in kBadName.
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_PREFIX)->maxLength(), 18);
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_COL_STEP)->maxLength(), 3);
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_FILENAME)->maxLength(), 32);
        // Invalid file name characters give an error with focus 0, even a backslash after ".CSV"
        // or a leading dot. With commas in both column IDs the start is blamed, so it is checked
        // first. Code 2 is 18+3 = 21 characters. Code 7 is 10+2+9 = 21. A tab also counts as a bad
        // ID character. Letters in a step are refused like an out-of-range number.
        ExpectRefusals(
            boxes, d, Fill,
            {
                {"empty name", Set({{filecreate::IDC_EDIT_FILENAME, ""}}), "Enter valid file name",
                 MB_ICONWARNING, filecreate::IDC_EDIT_FILENAME},
                {"a slash", Set({{filecreate::IDC_EDIT_FILENAME, "A/B"}}), kBadName, MB_ICONERROR, 0},
                {"a backslash after the extension", Set({{filecreate::IDC_EDIT_FILENAME, "A.CSV\\B"}}),
                 kBadName, MB_ICONERROR, 0},
                {"a leading dot", Set({{filecreate::IDC_EDIT_FILENAME, ".HIDDEN"}}), kBadName, MB_ICONERROR,
                 0},
                {"prefix character", Set({{prefix, "T#"}}), kId, MB_ICONWARNING, prefix},
                {"description", Set({{filecreate::IDC_EDIT_DESCRIPTION, "TANK #1"}}), kFields, MB_ICONWARNING,
                 filecreate::IDC_EDIT_DESCRIPTION},
                {"location", Set({{filecreate::IDC_EDIT_LOCATION, "N/E"}}), kFields, MB_ICONWARNING,
                 filecreate::IDC_EDIT_LOCATION},
                {"inspector", Set({{filecreate::IDC_EDIT_INSPECTOR_ID, "J.D"}}), kFields, MB_ICONWARNING,
                 filecreate::IDC_EDIT_INSPECTOR_ID},
                {"comma in an ID", Set({{sc, "A,"}, {ec, "F,"}}), kId, MB_ICONWARNING, sc},
                {"tab in an ID", Set({{er, "1\t"}}), kId, MB_ICONWARNING, er},
                {"code 1", Set({{sc, ""}}), "First Dimension Start Id Zero Length", MB_ICONERROR, sc},
                {"code 2", Set({{prefix, "ABCDEFGHIJKLMNOPQR"}, {sc, "ABC"}, {ec, "DEF"}}),
                 "First Dimension Start Id too long", MB_ICONERROR, sc},
                {"code 3", Set({{ec, ""}}), "First Dimension End Id Zero Length", MB_ICONERROR, ec},
                {"code 4", Set({{sc, "A1"}, {ec, "B"}}), "First Dimension End Id too long", MB_ICONERROR, ec},
                {"code 5", Set({{sc, "A1"}, {ec, "12"}}), "First Dimension Start End Id character mismatch",
                 MB_ICONERROR, ec},
                {"code 6", Set({{sr, ""}}), "Second Dimension Start Id Zero Length", MB_ICONERROR, sr},
                {"code 7",
                 Set({{prefix, "ABCDEFGHIJ"}, {sc, "AB"}, {ec, "CD"}, {sr, "123456789"}, {er, "123456789"}}),
                 "Second Dimension Start Id too long", MB_ICONERROR, sr},
                {"code 8", Set({{er, ""}}), "Second Dimension End Id Zero Length", MB_ICONERROR, er},
                {"code 9", Set({{er, "123"}}), "Second Dimension End Id too long", MB_ICONERROR, er},
                {"code 10", Set({{er, "1A"}}), "Second Dimension Start End Id character mismatch",
                 MB_ICONERROR, er},
                {"column step 0", Set({{filecreate::IDC_EDIT_COL_STEP, "0"}}), kStep, MB_ICONERROR,
                 filecreate::IDC_EDIT_COL_STEP},
                {"column step 101", Set({{filecreate::IDC_EDIT_COL_STEP, "101"}}), kStep, MB_ICONERROR,
                 filecreate::IDC_EDIT_COL_STEP},
                {"row step letters", Set({{filecreate::IDC_EDIT_ROW_STEP, "ab"}}), kStep, MB_ICONERROR,
                 filecreate::IDC_EDIT_ROW_STEP},
            });
        // The step edits keep the case as typed.
        d.Type(filecreate::IDC_EDIT_ROW_STEP, "ab");
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_ROW_STEP), "ab");
    });
    // None of the refused presses leaves a file behind.
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(Zod2DChecks, WhatTheValidatorsAcceptIsWrittenAsTyped) {
    Run([&](Window p) {
        // The open is not asserted here; the file checks after Run find any failure.
        OpenType(p, "ZENTA 7", "2D", "2D", [&](Window d) {
            Fill(d);
            // A dot is part of a ZOD name; the columns need not be ordered;
            // an empty description stays an empty cell.
            Set({{filecreate::IDC_EDIT_FILENAME, "run.2"},
                 {filecreate::IDC_EDIT_ZOD_START_COL, "9"},
                 {filecreate::IDC_EDIT_ZOD_END_COL, "1"},
                 {filecreate::IDC_EDIT_PREFIX, ""},
                 {filecreate::IDC_EDIT_DESCRIPTION, ""}})(d);
            // The dialog closing shows every value was accepted.
            d.Press(IDOK);
            EXPECT_FALSE(d.IsOpen());
        });
    });
    // The typed name "run.2" is stored uppercased and with ".CSV" appended.
    const auto file = DataFile("RUN.2.CSV");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("RUN.2.CSV,2D,29,,9,01,1,12,ROW,1,1,STANDARD,0,0,0,"), std::string::npos) << *file;
    // Lines end in CR LF, and the empty description stays an empty cell after its label.
    EXPECT_NE(file->find("\r\nDESCRIPTION:,,\r\n"), std::string::npos);
}

TEST_F(Zod2DChecks, TheMagneticModelHasNoNotesControls) {
    InDialog("Magnetic Gage", [&](Window d) {
        // Streaming the id names whichever control is still visible.
        for (int id : {filecreate::IDC_STATIC_NOTES_FILE, filecreate::IDC_BTN_SELECT_FILE,
                       filecreate::IDC_EDIT_NOTES_FILE})
            EXPECT_FALSE(d.Visible(id)) << id;
    });
}

TEST_F(Zod2DChecks, TheMagneticModelsDialogsCloseTheGapOfTheHiddenNotesRow) {
    // Returns a control's top edge in dialog coordinates.
    auto top = [](Window d, int id) { return d.Control(id)->geometry().top(); };
    for (const char* type : {"LINEAR", "2D", "3D", "MANUAL"}) {
        SCOPED_TRACE(type);
        // These are measured on the ZENTA 9 dialog, which shows the notes row, and compared with
        // the magnetic one.
        int buttonsBelowNotes = 0, familyHeight = 0, notesPitch = 0;
        Run([&](Window p) {
            ASSERT_TRUE(OpenType(p, "ZENTA 9", type, type, [&](Window d) {
                buttonsBelowNotes = top(d, IDOK) - top(d, filecreate::IDC_EDIT_NOTES_FILE);
                // This is the vertical step from the inspector edit down to the notes edit.
                notesPitch =
                    top(d, filecreate::IDC_EDIT_NOTES_FILE) - top(d, filecreate::IDC_EDIT_INSPECTOR_ID);
                familyHeight = d.Widget()->height();
            }));
            ASSERT_TRUE(OpenType(p, "Magnetic Gage", type, type, [&](Window d) {
                // For instance, with inspector at 170, notes at 200 and OK at 240, the gap is 40
                // and the pitch 30. The magnetic dialog must then put OK 40 below the inspector,
                // at 210, and be 30 shorter.
                EXPECT_EQ(top(d, IDOK) - top(d, filecreate::IDC_EDIT_INSPECTOR_ID), buttonsBelowNotes);
                EXPECT_EQ(top(d, IDCANCEL), top(d, IDOK));
                EXPECT_EQ(d.Widget()->height(), familyHeight - notesPitch);
                // Screenshots are saved per type for visual inspection.
                testing_ui::SaveScreenshot(d.Widget(), std::string("magnetic-") + type + ".png");
            }));
        });
    }
}

TEST_F(Zod2DChecks, ThePickerOpensInTheDataFolderAndCancelDropsTheChoice) {
    InDialog("ZENTA 9", [&](Window d) {
        EXPECT_TRUE(d.Visible(filecreate::IDC_EDIT_NOTES_FILE));
        // Without a "data" folder below the file-creation folder it opens there.
        files.Answer({root + "/Mixed/Notes.TXT"});
        d.Press(filecreate::IDC_BTN_SELECT_FILE);
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_NOTES_FILE), root + "/Mixed/Notes.TXT"); // the case as chosen
        // This folder changes where the next picker call starts.
        fs::create_directories(data + "/data");
        files.AnswerCancel();
        d.Press(filecreate::IDC_BTN_SELECT_FILE);
        // Cancelling clears the earlier choice rather than keeping it.
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_NOTES_FILE), "");
        const auto calls = files.Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_TRUE(calls[0].open);
        // Only the first call's filter and caption are checked.
        EXPECT_EQ(calls[0].filter, "Notes Files (*.txt *.csv)|*.txt;*.csv|All Files (*.*)|*.*||");
        EXPECT_EQ(calls[0].caption, "Select a File for Download");
        EXPECT_EQ(calls[0].initialFolder, data);
        EXPECT_EQ(calls[1].initialFolder, data + "/data");
    });
}

TEST_F(Zod2DChecks, NotesFilesOfAnotherTypeOrWithUnsafeNotesAreRefusedAndWriteNothing) {
    // Its header Type is 2D, so it is refused as not being a notes file.
    const std::string other = root + "/OTHER.TXT";
    ASSERT_TRUE(textfile::WriteFileAtomic(
        other, "ZOD: 1,Product: 47-310,Version: V1.03,\nFilename,Type\nRUN1,2D,29\n"));
    // Line B has a further comma and line C a control byte. Only B is expected in the message, so
    // reading stops at the first bad line.
    const std::string unsafe = WriteNotesFile(root + "/UNSAFE.TXT", "A,INLET\nB,ONE,TWO\nC,\x01\n");
    // A long refused line is shown by its first sixty characters, a UTF-8
    // character never cut.
    const std::string longNote = "B," + std::string(600, 'N');
    // The long line is 602 characters and is shown as "B," plus 58 N, which is 60 characters,
    // followed by "...".
    const std::string tooLong = WriteNotesFile(root + "/LONG.CSV", "A,INLET\n" + longNote + "\n");
    std::string wide = "C,", wideShown = "C,";
    // Seventy two-byte characters follow "C,". Shown are "C," plus 58 of them: 60 characters and
    // 118 bytes, with no character split.
    for (int i = 0; i < 70; ++i)
        wide += "\xC3\xA9", wideShown += i < 58 ? "\xC3\xA9" : "";
    const std::string tooWide = WriteNotesFile(root + "/WIDE.CSV", wide + "\n");
    const std::string message =
        "The notes file holds a note of more than 30 characters, with a further comma, a "
        "control character or a character above 127: ";
    // Each pair holds a file and the full box text. For the unsafe files that text is the message,
    // the path, a newline and the refused line.
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {other, "The file is not a notes file (its Type is not NOTES): " + other},
        {unsafe, message + unsafe + "\nB,ONE,TWO"},
        {tooLong, message + tooLong + "\nB," + std::string(58, 'N') + "..."},
        {tooWide, message + tooWide + "\n" + wideShown + "..."},
    };
    InDialog("ZENTA 9", [&](Window d) {
        // One dialog is reused for each file in turn; each press must be refused independently.
        for (const auto& [notes, shown] : refusals) {
            FillZod2D(d, notes);
            // Focus is put elsewhere first, so finding it on the notes edit proves the refusal
            // moved it there.
            d.Control(filecreate::IDC_EDIT_DESCRIPTION)->setFocus();
            boxes.Clear();
            d.Press(IDOK);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{shown}));
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_NOTES_FILE);
        }
    });
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(Zod2DChecks, AMissingNotesFileGivesTheEmptyDesignators) {
    Run([&](Window p) {
        OpenType(p, "ZENTA 9", "2D", "2D", [&](Window d) {
            // No file exists at this path, yet the press is accepted.
            FillZod2D(d, root + "/GONE.TXT");
            d.Press(IDOK);
            EXPECT_FALSE(d.IsOpen());
        });
    });
    const auto file = DataFile("TANK1.CSV");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find(",0,0,0,03/07/2024"), std::string::npos);
    // With no notes read, designators A and B are still written, each with empty note text.
    EXPECT_NE(file->find("Notes Designator,Note Text,\r\nA,,\r\nB,,\r\n"), std::string::npos);
    // Designator P is also written with empty text.
    EXPECT_NE(file->find("P,,\r\n"), std::string::npos);
}

TEST_F(Zod2DChecks, DecliningToOverwriteClosesTheDialogAndKeepsTheFile) {
    // The data folder and an old TANK1.CSV must exist for the overwrite question to be asked.
    fs::create_directories(data);
    ASSERT_TRUE(textfile::WriteFileAtomic(data + "/TANK1.CSV", "old"));
    // Queues "No" as the answer to the next message box.
    boxes.Answer(IDNO);
    Run([&](Window p) {
        OpenType(p, "ZENTA FD", "2D", "2D", [&](Window d) {
            Fill(d);
            d.Press(IDOK);
            // Declining closes the dialog rather than returning to the form.
            EXPECT_FALSE(d.IsOpen());
        });
    });
    // The question is the only box shown; no success message follows.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"File already exists. Do you want to overwrite?"}));
    // The old content is left untouched.
    EXPECT_EQ(DataFile("TANK1.CSV"), "old");
}

} // namespace
} // namespace createpage
