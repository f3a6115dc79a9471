// The classic 2D dialog: the name check, every value check with its message
// and focus, the position limits of both save modes, and the overwrite
// question both ways.
#include "DialogFills.h"

namespace createpage {
namespace {

// The message for a start or end value outside the accepted forms; each of its refusals below
// carries a warning icon and moves the focus to the field that was changed.
const std::string kValue = "Enter value as 1-5000 or A-ZZ";
const std::string kMismatch = "Mismatch in value type for Start and End";
const std::string kOrder = "Start value cannot be greater than End value";
// Both limit messages count positions as columns times rows. The THK ONLY limit is 5000 and the
// THK+ASCAN limit is 160, so the same grid can pass in one save mode and be refused in the other.
const std::string kThk =
    "(EndCol - StartCol + 1) * (EndRow - StartRow + 1) cannot be more than 5000 for Save Mode THK ONLY";
const std::string kAscan =
    "(EndCol - StartCol + 1) * (EndRow - StartRow + 1) cannot be more than 160 for Save Mode THK+ASCAN";
const std::string kBadName = "Invalid file name. Valid file name can be 16 characters or less containing "
                             "0-9,A-Z(upper case),+,-";

// Builds a change step that types each (control id, text) pair in the order given, then picks the
// save mode only when one is passed. With nullptr the combo keeps whatever the fill chose.
std::function<void(Window)> Set(std::vector<std::pair<int, std::string>> fields,
                                const char* saveMode = nullptr) {
    // The fields vector is captured by value, so the step stays valid after Set returns and can
    // run long after the table holding it was built.
    return [fields, saveMode](Window d) {
        for (const auto& [id, text] : fields)
            d.Type(id, text);
        if (saveMode)
            d.Choose(filecreate::IDC_COMBO_SAVEMODE, saveMode);
    };
}

// Opens the classic 2D dialog for one fixed product row. InDialog fails at once when picking the
// type opens no dialog, so a case body never runs against the page window instead.
class Classic2DChecks : public CreatePageTest {
  protected:
    void InDialog(const std::function<void(Window)>& body) {
        Run([&](Window p) { ASSERT_TRUE(OpenType(p, "Vevoz Ovevivodi Zadu", "2D", "2D", body)); });
    }
};

TEST_F(Classic2DChecks, EachRefusalShowsItsMessageAndMovesTheFocus) {
    InDialog([&](Window d) {
        // The save mode combo offers exactly these two entries and starts on THK ONLY, which the
        // "5050 positions" case relies on when it sets no mode.
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_SAVEMODE),
                  (std::vector<std::string>{"THK ONLY", "THK+ASCAN"}));
        EXPECT_EQ(d.Entries(filecreate::IDC_COMBO_1ST_INC), (std::vector<std::string>{"ROW", "COL"}));
        EXPECT_EQ(d.Text(filecreate::IDC_COMBO_SAVEMODE), "THK ONLY");
        const int name = filecreate::IDC_EDIT_FILENAME, sc = filecreate::IDC_EDIT_START_COL,
                  ec = filecreate::IDC_EDIT_END_COL;
        const int sr = filecreate::IDC_EDIT_START_ROW, er = filecreate::IDC_EDIT_END_ROW;
        // ExpectRefusals refills the dialog with FillClassic2D before each change, so every case
        // starts from the same accepted grid and none inherits the one before. Focus 0 skips the
        // focus check, as for the name errors. The fill gives columns A to J and rows 1 to 20.
        // Changing only the end column to "10" mixes letters and numbers, and the focus is
        // expected on the start column. 50 × 101 = 5050 is over 5000, and 10 × 17 = 170 is over
        // 160.
        ExpectRefusals(
            boxes, d, FillClassic2D,
            {
                {"empty name", Set({{name, ""}}), "Enter valid file name", MB_ICONWARNING, name},
                {"dot outside the ZOD dialogs", Set({{name, "RUN.2"}}), kBadName, MB_ICONERROR, 0},
                {"seventeen characters", Set({{name, "ABCDEFGHIJKLMNOPQ"}}), kBadName, MB_ICONERROR, 0},
                {"a slash after the extension", Set({{name, "A.CSV/../B"}}), kBadName, MB_ICONERROR, 0},
                {"a leading dot", Set({{name, ".CSV"}}), kBadName, MB_ICONERROR, 0},
                {"start column 0", Set({{sc, "0"}}), kValue, MB_ICONWARNING, sc},
                {"start column 5001", Set({{sc, "5001"}}), kValue, MB_ICONWARNING, sc},
                {"a comma in a value", Set({{sc, "A,"}}), kValue, MB_ICONWARNING, sc},
                {"a byte above 127", Set({{er, "2\xC3\x89"}}), kValue, MB_ICONWARNING, er},
                {"end column empty", Set({{ec, ""}}), kValue, MB_ICONWARNING, ec},
                {"letter against number", Set({{ec, "10"}}), kMismatch, MB_ICONWARNING, sc},
                {"rows of two kinds", Set({{sr, "A"}}), kMismatch, MB_ICONWARNING, sr},
                {"rows reversed", Set({{sr, "5"}, {er, "3"}}), kOrder, MB_ICONWARNING, sr},
                {"columns reversed", Set({{sc, "J"}, {ec, "A"}}), kOrder, MB_ICONWARNING, sc},
                {"5050 positions", Set({{sc, "1"}, {ec, "50"}, {sr, "1"}, {er, "101"}}), kThk, MB_ICONWARNING,
                 sr},
                {"170 positions with A-scans", Set({{er, "17"}}, "THK+ASCAN"), kAscan, MB_ICONWARNING, sr},
            });
    });
    // No refused press wrote anything, and the Cancel that closes the dialog afterwards writes
    // nothing either.
    EXPECT_TRUE(DataFiles().empty());
}

// The accepted side of the same checks. 50 columns × 100 rows = 5000 passes for THK ONLY, and A to
// J × 16 rows = 160 passes for THK+ASCAN, one short of each refusal above.
TEST_F(Classic2DChecks, TheLimitsAndTheLenientValuesAreAccepted) {
    // Each case holds a change applied after FillClassic2D and a substring expected in the written
    // file. The substring holds the save mode as OFF or ON, then start column, start row, end
    // column, end row and first increment, kept as typed (A1 and 1.5 appear unchanged).
    const struct {
        const char* label;
        std::function<void(Window)> change;
        const char* valueLine;
    } cases[] = {
        {"5000 positions",
         Set({{filecreate::IDC_EDIT_START_COL, "1"},
              {filecreate::IDC_EDIT_END_COL, "50"},
              {filecreate::IDC_EDIT_END_ROW, "100"}}),
         "GRID1.CSV,2D,1,OFF,1,1,50,100,ROW,"},
        {"160 positions with A-scans", Set({{filecreate::IDC_EDIT_END_ROW, "16"}}, "THK+ASCAN"),
         "GRID1.CSV,2D,1,ON,A,1,J,16,ROW,"},
        {"AA to ZZ by 7 rows",
         Set({{filecreate::IDC_EDIT_START_COL, "AA"},
              {filecreate::IDC_EDIT_END_COL, "ZZ"},
              {filecreate::IDC_EDIT_END_ROW, "7"}}),
         "GRID1.CSV,2D,1,OFF,AA,1,ZZ,7,ROW,"},
        // A1 counts as 11 and 1.5 as 1, as the gauge's tools read them.
        {"A1 and 1.5",
         Set({{filecreate::IDC_EDIT_START_COL, "A1"},
              {filecreate::IDC_EDIT_END_COL, "Z"},
              {filecreate::IDC_EDIT_START_ROW, "1.5"}}),
         "GRID1.CSV,2D,1,OFF,A1,1.5,Z,20,ROW,"},
        {"columns first", [](Window d) { d.Choose(filecreate::IDC_COMBO_1ST_INC, "COL"); },
         "GRID1.CSV,2D,1,OFF,A,1,J,20,COL,"},
    };
    Run([&](Window p) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            // Every case opens a fresh dialog, so nothing typed for one case is left in the fields
            // for the next.
            OpenType(p, "Vevoz Ovevivodi Zadu", "2D", "2D", [&](Window d) {
                FillClassic2D(d);
                c.change(d);
                d.Press(IDOK);
                EXPECT_FALSE(d.IsOpen());
            });
            const auto file = DataFile("GRID1.CSV");
            ASSERT_TRUE(file);
            EXPECT_NE(file->find(c.valueLine), std::string::npos) << *file;
            // The file is removed after each case; otherwise the next creation would meet an
            // existing GRID1.CSV and get the overwrite question instead of a plain create.
            fs::remove(data + "/GRID1.CSV");
        }
    });
}

// The file starts as "old" so that creating GRID1.CSV asks first. IDNO runs before IDYES, so the
// second pass still finds the old file and asks again.
TEST_F(Classic2DChecks, AnExistingFileIsReplacedOnlyOnYesAndTheDialogClosesEitherWay) {
    fs::create_directories(data);
    ASSERT_TRUE(textfile::WriteFileAtomic(data + "/GRID1.CSV", "old"));
    Run([&](Window p) {
        for (int answer : {IDNO, IDYES}) {
            // Clear drops the calls of the previous pass, so calls[0] is this pass's question.
            // Answer scripts the reply to it.
            boxes.Clear();
            boxes.Answer(answer);
            OpenType(p, "Vevoz Ovevivodi Zadu", "2D", "2D", [&](Window d) {
                FillClassic2D(d);
                d.Press(IDOK);
                EXPECT_FALSE(d.IsOpen());
            });
            const auto calls = boxes.Calls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls[0].text, "File already exists. Do you want to overwrite?");
            EXPECT_EQ(calls[0].Buttons(), unsigned(MB_YESNO));
            EXPECT_EQ(calls[0].Icon(), unsigned(MB_ICONQUESTION));
            if (answer == IDNO) {
                // On No the question is the only box, so no success message follows, and the file
                // keeps its old text. The dialog still closed, as checked above.
                EXPECT_EQ(calls.size(), 1u);
                EXPECT_EQ(DataFile("GRID1.CSV"), "old");
            } else {
                // On Yes the whole file matches the expected file, time stamps included, because
                // the page's clock is fixed.
                EXPECT_EQ(DataFile("GRID1.CSV"), Golden("classic_2d_47-306.csv"));
            }
        }
        // An empty file is replaced without a question.
        ASSERT_TRUE(textfile::WriteFileAtomic(data + "/GRID1.CSV", ""));
        boxes.Clear();
        OpenType(p, "Vevoz Ovevivodi Zadu", "2D", "2D", [&](Window d) {
            FillClassic2D(d);
            d.Press(IDOK);
        });
        // The success message is the only box, with no question before it. The expected text keeps
        // two spaces before the file name.
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Successfully created file  GRID1.CSV"}));
        EXPECT_EQ(DataFile("GRID1.CSV"), Golden("classic_2d_47-306.csv"));
    });
}

} // namespace
} // namespace createpage
