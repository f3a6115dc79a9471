// The notes dialog: each family model writes the writer's expected notes
// file, which ReadNotesFile and the template dialogs read back; the name and
// note checks; the overwrite question and a file that cannot be written.
#include "DialogFills.h"
#include "filecreate/NotesFile.h"
#include "filecreate/dialogs/FileTypeNotes.h"

namespace createpage {
namespace {

// Message expected for a note holding a character outside letters, digits, plus, minus and space.
const std::string kBadNote = "Valid Notes File characters [a-z, A-Z, 0-9, +, -, ' ']";

class NotesDialog : public CreateTemplateTest {
  protected:
    void InDialog(const char* product, const std::function<void(Window)>& body) {
        Run([&](Window p) { ASSERT_TRUE(OpenType(p, product, "NOTES", "NOTES", body)); });
    }
};

TEST_F(NotesDialog, EveryFamilyModelWritesTheExpectedNotesFile) {
    Run([&](Window p) {
        for (const ModelRow& r : kZodRows) {
            // The QLM row is skipped; each other row writes TANK1.CSV, a name built from "tank1"
            // in capitals with .CSV added.
            if (std::string(r.tag) == "QLM")
                continue;
            Create(
                p, r.product, "NOTES", "NOTES",
                [](Window d) {
                    EXPECT_EQ(d.Text(filecreate::IDC_STATIC_DESIGNATOR), "Designator");
                    EXPECT_EQ(d.Text(filecreate::IDC_STATIC_NOTE), "Note");
                    EXPECT_EQ(d.Text(IDOK), "&Create File");
                    d.Type(filecreate::IDC_EDIT_FILENAME, "tank1");
                    d.Type(filecreate::IDC_EDIT_NOTE_A, "inlet");
                },
                "TANK1.CSV", Golden(std::string("notes_") + r.tag + ".csv"));
        }
    });
}

TEST_F(NotesDialog, TheFileItWritesIsReadBackByTheTemplateDialogs) {
    Run([&](Window p) {
        ASSERT_TRUE(OpenType(p, "ZENTA 7", "NOTES", "NOTES", [](Window d) {
            // A name that already ends in .TXT still gets .CSV added, giving SITE.TXT.CSV.
            d.Type(filecreate::IDC_EDIT_FILENAME, "SITE.TXT");
            // The sixteen note edits have consecutive IDs from IDC_EDIT_NOTE_A, for designators A
            // to P. The loop fills C and P and empties the rest.
            for (int i = 0; i < 16; ++i)
                d.Type(filecreate::IDC_EDIT_NOTE_A + i, i == 2 ? "OUT LET" : i == 15 ? "+-9" : "");
            d.Type(filecreate::IDC_EDIT_NOTE_A, "INLET");
            d.Press(IDOK);
        }));
        const std::string notes = data + "/SITE.TXT.CSV";
        std::vector<std::string> expected;
        // ReadNotesFile gives one "letter,note" string per designator, with nothing after the
        // comma for an empty note.
        for (char letter = 'A'; letter <= 'P'; ++letter)
            expected.push_back(std::string(1, letter) + ",");
        expected[0] += "INLET";
        expected[2] += "OUT LET";
        expected[15] += "+-9";
        EXPECT_EQ(filecreate::ReadNotesFile(notes).notes, expected);
        ASSERT_TRUE(OpenType(p, "ZENTA 7", "2D", "2D", [&](Window d) {
            // FillZod2D names its file TANK1 and points it at the notes file just written, so
            // TANK1.CSV carries those notes.
            FillZod2D(d, notes);
            d.Press(IDOK);
        }));
    });
    const auto tank = DataFile("TANK1.CSV");
    ASSERT_TRUE(tank);
    // An empty note B is written as "B,,".
    EXPECT_NE(tank->find("A,INLET,\r\nB,,\r\nC,OUT LET,\r\n"), std::string::npos) << *tank;
    EXPECT_NE(tank->find("P,+-9,\r\n"), std::string::npos);
}

TEST_F(NotesDialog, NamesAndNotesAreChecked) {
    const std::string invalid16 =
        "Invalid file name. Valid file name can be 16 characters or less containing 0-9,A-Z(upper case),+,-";
    std::string invalid32 = invalid16;
    // The same message with 32 in place of 16, the name limit of the ZENTA 9 dialog.
    invalid32.replace(invalid32.find("16"), 2, "32");
    const auto fill = [](Window d) {
        d.Type(filecreate::IDC_EDIT_FILENAME, "NOTES1");
        for (int i = 0; i < 16; ++i)
            d.Type(filecreate::IDC_EDIT_NOTE_A + i, "");
    };
    const auto name = [](std::string text) {
        return [text](Window d) { d.Type(filecreate::IDC_EDIT_FILENAME, text); };
    };
    InDialog("ZENTA FD", [&](Window d) {
        // The ZENTA FD edit takes 32 characters, but OK refuses 17 with the 16-character message.
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_FILENAME)->maxLength(), 32);
        EXPECT_EQ(d.Edit(filecreate::IDC_EDIT_NOTE_A + 15)->maxLength(), 30);
        ExpectRefusals(
            boxes, d, fill,
            {
                {"empty name", name(""), "Enter valid file name", MB_ICONWARNING,
                 filecreate::IDC_EDIT_FILENAME},
                {"17 characters", name(std::string(17, 'N')), invalid16, MB_ICONERROR, 0},
                {"a path", name("A.TXT/../B"), invalid16, MB_ICONERROR, 0},
                {"a hidden name", name(".TXT"), invalid16, MB_ICONERROR, 0},
                {"a slash in a note", [](Window w) { w.Type(filecreate::IDC_EDIT_NOTE_A + 2, "A/B"); },
                 kBadNote, 0, filecreate::IDC_EDIT_NOTE_A + 2},
                {"a dot in the last note", [](Window w) { w.Type(filecreate::IDC_EDIT_NOTE_A + 15, "1.5"); },
                 kBadNote, 0, filecreate::IDC_EDIT_NOTE_A + 15},
            });
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_NOTE_A + 15), "1.5"); // the edit keeps what was typed
    });
    InDialog("ZENTA 9", [&](Window d) {
        // A comma is refused even though the name is within 32 characters.
        ExpectRefusals(boxes, d, fill, {{"a comma", name("A,B"), invalid32, MB_ICONERROR, 0}});
        // The edit cuts 33 characters to 32, and that name is accepted.
        d.Type(filecreate::IDC_EDIT_FILENAME, std::string(33, 'N'));
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_FILENAME), std::string(32, 'N'));
        d.Press(IDOK);
        EXPECT_FALSE(d.IsOpen());
    });
    // Only the 32-character name was written, with .CSV added.
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{std::string(32, 'N') + ".CSV"}));
}

TEST_F(NotesDialog, ADeclinedOverwriteKeepsItOpenAndAFailedWriteClosesIt) {
    fs::create_directories(data + "/BUSY.CSV"); // a folder where the file goes
    ASSERT_TRUE(textfile::WriteFileAtomic(data + "/OLD.CSV", "old"));
    InDialog("ZENTA 9", [&](Window d) {
        d.Type(filecreate::IDC_EDIT_FILENAME, "OLD");
        boxes.Answer(IDNO);
        d.Press(IDOK);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(DataFile("OLD.CSV"), "old");
        // A folder of the name: refused for what it is, never asked about.
        d.Type(filecreate::IDC_EDIT_FILENAME, "BUSY");
        d.Press(IDOK);
        // The folder case closes the dialog without writing, unlike the declined overwrite, which
        // kept it open.
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"File already exists. Do you want to overwrite?",
                                        "Nothing was written, as the name is taken by something other than a "
                                        "file: " +
                                            data + "/BUSY.CSV (folder)"}));
    // The folder taking the name is left as it was.
    EXPECT_TRUE(fs::is_directory(data + "/BUSY.CSV"));
}

} // namespace
} // namespace createpage
