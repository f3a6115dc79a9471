// The manual ID-list dialog: the IDs typed or pasted one a line, written as
// the template's ID table for every model that offers it, and the checks
// with their messages and focus.
#include "DialogFills.h"
#include "filecreate/dialogs/FileTypeManualZenta.h"

#include <QTest>

namespace createpage {
namespace {

// The values of the expected files, typed in lower case and pasted with a
// lone CR and a lone LF between the IDs.
void FillManual(Window d) {
    d.Type(filecreate::IDC_EDIT_FILENAME, "ids");
    // Joins the IDs with LF, then CR, then CRLF, and ends with a single CRLF. All of them come out
    // as LF, in capitals (checked below).
    d.Paste(filecreate::IDC_EDIT_MANUAL_IDS, "a1\nA2\rb7\r\n");
    d.Choose(filecreate::IDC_COMBO_PATTERN, "REVERSE");
    d.Type(filecreate::IDC_EDIT_DESCRIPTION, "bay 4");
    // Location and inspector ID are emptied so that the expected files depend on neither.
    d.Type(filecreate::IDC_EDIT_LOCATION, "");
    d.Type(filecreate::IDC_EDIT_INSPECTOR_ID, "");
}

// Builds count lines "ID0" to "ID<count-1>", each ending in CRLF. Lines(2) gives "ID0\r\nID1\r\n".
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "ID" + std::to_string(i) + "\r\n";
    return text;
}

using ManualIds = CreateTemplateTest;

TEST_F(ManualIds, EveryModelWritesTheExpectedFile) {
    Run([&](Window p) {
        for (const ModelRow& r : kZodRows) {
            // For the QLM row the notes-file label, button and edit are hidden; every other row
            // shows them.
            const bool magnetic = std::string(r.tag) == "QLM";
            Create(
                p, r.product, "MANUAL", "MANUAL",
                [&](Window d) {
                    EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_PATTERN),
                              (std::vector<std::string>{"STANDARD", "REVERSE"}));
                    // Control 1167 is the static text labelling the ID edit.
                    EXPECT_EQ(d.Text(1167), "Id");
                    for (int id : {filecreate::IDC_STATIC_NOTES_FILE, filecreate::IDC_BTN_SELECT_FILE,
                                   filecreate::IDC_EDIT_NOTES_FILE})
                        EXPECT_EQ(d.Visible(id), !magnetic) << id;
                    FillManual(d);
                    EXPECT_EQ(d.Text(filecreate::IDC_EDIT_MANUAL_IDS), "A1\nA2\nB7\n");
                },
                "IDS.CSV", Golden(std::string("zod_manual_") + r.tag + ".csv"));
        }
    });
}

TEST_F(ManualIds, EnterInTheIdEditStartsANewLineTabLeavesItAndLettersTurnToCapitals) {
    Run([&](Window p) {
        ASSERT_TRUE(OpenType(p, "ZENTA 9", "MANUAL", "MANUAL", [&](Window d) {
            QWidget* ids = d.Control(filecreate::IDC_EDIT_MANUAL_IDS);
            ids->setFocus();
            // Lower-case keys come out as capitals, and Return adds a line break without closing
            // the dialog.
            QTest::keyClicks(ids, "a1");
            QTest::keyClick(ids, Qt::Key_Return);
            QTest::keyClicks(ids, "b2");
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(d.Text(filecreate::IDC_EDIT_MANUAL_IDS), "A1\nB2");
            // Tab and Shift+Tab move between the controls and type nothing.
            QTest::keyClick(ids, Qt::Key_Tab);
            EXPECT_EQ(d.Focus(), filecreate::IDC_COMBO_PATTERN);
            // Shift+Tab goes to the widget holding focus, the pattern combo, which hands focus
            // back to the ID edit.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_MANUAL_IDS);
            QTest::keyClick(ids, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_FILENAME);
            EXPECT_EQ(d.Text(filecreate::IDC_EDIT_MANUAL_IDS), "A1\nB2");
        }));
    });
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ManualIds, TheChecksRefuseInTheirOrderWithTheirMessagesAndFocus) {
    const std::string idEdit = "Valid Id supported characters A-Z, 0-9, -, +";
    const std::string tooLong = "Id maximum length cannot be more than 20 characters";
    const std::string blank = "Id cannot be blank";
    // Each change pastes text into the ID edit, then moves focus to the filename, so the expected
    // focus shows which checks move it.
    auto ids = [](std::string text) {
        return [text](Window d) {
            d.Paste(filecreate::IDC_EDIT_MANUAL_IDS, text);
            d.Control(filecreate::IDC_EDIT_FILENAME)->setFocus();
        };
    };
    // The character checks warn and focus the ID edit. The length, blank, duplicate and size
    // checks are errors that leave focus on the filename, apart from the size check, which focuses
    // the ID edit.
    const std::vector<Refusal> cases = {
        {"an ID of 21 characters", ids("A1\r\n" + std::string(21, 'X')), tooLong, MB_ICONERROR,
         filecreate::IDC_EDIT_FILENAME},
        {"the length before the characters", ids("A*" + std::string(19, 'X')), tooLong, MB_ICONERROR,
         filecreate::IDC_EDIT_FILENAME},
        {"a space, though a later ID is blank or repeated", ids("A 1\r\n\r\nB7\r\nB7"), idEdit,
         MB_ICONWARNING, filecreate::IDC_EDIT_MANUAL_IDS},
        {"an asterisk", ids("A*"), idEdit, MB_ICONWARNING, filecreate::IDC_EDIT_MANUAL_IDS},
        {"an empty list", ids(""), blank, MB_ICONERROR, filecreate::IDC_EDIT_FILENAME},
        {"an empty line", ids("A1\n\nA2"), blank, MB_ICONERROR, filecreate::IDC_EDIT_FILENAME},
        {"two line breaks at the end", ids("A1\r\n\r\n"), blank, MB_ICONERROR, filecreate::IDC_EDIT_FILENAME},
        {"an ID twice", ids("A1\nB7\nB7"), "Duplicate Id strings found - B7", MB_ICONERROR,
         filecreate::IDC_EDIT_FILENAME},
        {"256 IDs", ids(Lines(256)), "Array size too large", MB_ICONERROR, filecreate::IDC_EDIT_MANUAL_IDS},
        {"a description character", [](Window d) { d.Type(filecreate::IDC_EDIT_DESCRIPTION, "A#"); },
         "Valid supported characters A-Z, 0-9, -, space", MB_ICONWARNING, filecreate::IDC_EDIT_DESCRIPTION},
    };
    Run([&](Window p) {
        ASSERT_TRUE(OpenType(p, "ZENTA FD", "MANUAL", "MANUAL",
                             [&](Window d) { ExpectRefusals(boxes, d, FillManual, cases); }));
    });
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ManualIds, TwoHundredFiftyFiveIdsAndAnIdOfTwentyCharactersAreWritten) {
    const std::string longest(20, 'Z');
    Run([&](Window p) {
        ASSERT_TRUE(OpenType(p, "ZENTA 7", "MANUAL", "MANUAL", [&](Window d) {
            FillManual(d);
            // Lines(254) gives ID0 to ID253, and the 20-character ID makes the 255th, which is the
            // most accepted.
            d.Paste(filecreate::IDC_EDIT_MANUAL_IDS, Lines(254) + longest);
            d.Press(IDOK);
            EXPECT_FALSE(d.IsOpen());
        }));
    });
    const std::string file = DataFile("IDS.CSV").value_or("");
    EXPECT_NE(file.find("IDS.CSV,MANUAL,29,,REVERSE,255,0,0,"), std::string::npos) << file;
    // Each ID row is followed by fourteen empty cells.
    const std::string cells(14, ',');
    EXPECT_TRUE(file.ends_with("\r\nID253" + cells + "\r\n" + longest + cells + "\r\n"));
}

TEST_F(ManualIds, ANotesFileThatIsNoneIsRefusedAndADeclinedOverwriteCloses) {
    fs::create_directories(data);
    ASSERT_TRUE(textfile::WriteFileAtomic(data + "/IDS.CSV", "old"));
    // OTHER.TXT has a header like a notes file's, but its Type is LINEAR, so it is refused as a
    // notes file.
    ASSERT_TRUE(textfile::WriteFileAtomic(root + "/OTHER.TXT", "ZOD: 1,Product: 47-310,Version: V1.03,\n"
                                                               "Filename,Type\nX.CSV,LINEAR\n"));
    Run([&](Window p) {
        ASSERT_TRUE(OpenType(p, "ZENTA 9", "MANUAL", "MANUAL", [&](Window d) {
            FillManual(d);
            d.Type(filecreate::IDC_EDIT_NOTES_FILE, root + "/OTHER.TXT");
            boxes.Clear();
            d.Press(IDOK);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(boxes.Texts(),
                      (std::vector<std::string>{
                          "The file is not a notes file (its Type is not NOTES): " + root + "/OTHER.TXT"}));
            EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_NOTES_FILE);
            // An empty notes path is accepted, so this OK reaches the overwrite question, and No
            // closes the dialog.
            d.Type(filecreate::IDC_EDIT_NOTES_FILE, "");
            boxes.Answer(IDNO);
            d.Press(IDOK);
            EXPECT_FALSE(d.IsOpen());
        }));
    });
    EXPECT_EQ(DataFile("IDS.CSV"), "old");
}

} // namespace
} // namespace createpage
