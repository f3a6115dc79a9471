/*
 * Tests the legacy report import. ImportLegacyReport turns a .DAT report in a folder into a .CSV
 * data file beside it and returns an Outcome, whose result and message text tell what happened.
 * ParseLegacyReport, ParseGridLine and NextColumnLabel are also checked directly. LinearText and
 * GridText gather the writers' output so tests can search it. Each import runs in its own
 * TempFolder and passes NeverAsked unless the test means to answer the overwrite question, and
 * written files are compared byte for byte with golden files under data/.
 */
#include "ReportImport.h"
#include "TransferTestSupport.h"

#include "app/core/LumaqApp.h"
#include "core/TextFile.h"

#include <filesystem>
#include <sys/stat.h>

namespace transfer {
namespace {

using test::DataPath;
using test::ReadBytes;
using test::TempFolder;

// Appends every piece the linear writer hands to the callback, in order, so a test can search the
// whole file text with find.
std::string LinearText(const LegacyReport& report, const std::string& fileName) {
    std::string text;
    WriteLinearFileText(report, fileName, [&text](std::string_view piece) { text += piece; });
    return text;
}

// The same as LinearText, but through the grid writer.
std::string GridText(const LegacyReport& report, const std::string& fileName) {
    std::string text;
    WriteGridFileText(report, fileName, [&text](std::string_view piece) { text += piece; });
    return text;
}

// Overwrite callback for imports that should find no existing data file: a call fails the test,
// and returning false would decline the overwrite.
bool NeverAsked(const std::string&) {
    ADD_FAILURE() << "the overwrite question was asked";
    return false;
}

TEST(ReportImport, WritesTheGoldenDataFileOfEachReportKind) {
    // Location lists (T1 as exported, loc by hand) and grids (G1 by rows,
    // G2 by columns, wide by hand past Z).
    const std::pair<std::string, std::string> cases[] = {
        {"export/T1.DAT", "import/T1.CSV"},     {"import/loc.DAT", "import/loc.CSV"},
        {"export/G1.DAT", "import/G1.CSV"},     {"export/G2.DAT", "import/G2.CSV"},
        {"import/wide.DAT", "import/wide.CSV"},
    };
    // Each as it is, and with what a second line-end conversion or an editor
    // leaves at the end of every line (a CR before the CR LF, tabs): no value.
    for (const char* tail : {"", "\r", "\t", " \t\r"}) {
        for (const auto& [report, golden] : cases) {
            // The same checks run 20 times (4 tails by 5 reports), so the trace names which report
            // and tail failed.
            SCOPED_TRACE(report + " with tail \"" + tail + "\"");
            TempFolder folder;
            const std::string name = std::filesystem::path(report).filename().string();
            std::string text;
            // Rebuilds the report line by line, putting the tail before a CR LF end.
            for (const std::string& line : textfile::SplitLines(ReadBytes(DataPath(report))))
                text += line + tail + "\r\n";
            // With the empty tail the original bytes are written unchanged, so the files exactly
            // as shipped are tested too.
            test::WriteBytes(folder.File(name), *tail ? text : ReadBytes(DataPath(report)));
            // Expected output path: the golden file's name in the same temporary folder, for
            // example T1.CSV beside T1.DAT.
            const std::string written = folder.File(std::filesystem::path(golden).filename().string());
            const Outcome outcome = ImportLegacyReport(folder.Path(), name, NeverAsked);
            EXPECT_EQ(outcome.result, Result::Done);
            EXPECT_EQ(outcome.Text("File import completed for file"),
                      "File import completed for file " + written);
            // Every tailed version must still give exactly the golden bytes, so trailing CRs, tabs
            // and blanks add no values.
            EXPECT_EQ(ReadBytes(written), ReadBytes(DataPath(golden)));
        }
    }
}

TEST(ReportImport, RefusesAReportWithoutAHeadingOfItsType) {
    TempFolder folder;
    // A GRID file type whose table opens with a LOCATION/READING heading instead of READINGS: it
    // gets the not-supported key and no CSV is created.
    test::WriteBytes(folder.File("R.DAT"), "FILE TYPE: GRID\n---\nLOCATION\tREADING\n---\n001.00\t\t1.000\n");
    const Outcome outcome = ImportLegacyReport(folder.Path(), "R.DAT", NeverAsked);
    EXPECT_EQ(outcome.result, Result::Refused);
    EXPECT_EQ(outcome.messageKey, "IDS_STATUS_FILE_IMPORT_NOTSUPPORTED");
    EXPECT_FALSE(std::filesystem::exists(folder.File("R.CSV")));

    // An empty name and a missing file both give the opening error, with the name after " - " even
    // when it is empty.
    EXPECT_EQ(ImportLegacyReport(folder.Path(), "", NeverAsked).Text("Error opening file"),
              "Error opening file - ");
    EXPECT_EQ(ImportLegacyReport(folder.Path(), "missing.DAT", NeverAsked).Text("Error opening file"),
              "Error opening file - missing.DAT");
    // A FIFO or a link to a device fails at once, as a missing file does.
    ASSERT_EQ(::mkfifo(folder.File("F.DAT").c_str(), 0600), 0);
    // The FIFO is made under ASSERT so the loop never runs without it, and a link to /dev/zero
    // stands for a device.
    std::filesystem::create_symlink("/dev/zero", folder.File("Z.DAT"));
    for (const char* name : {"F.DAT", "Z.DAT"})
        EXPECT_EQ(ImportLegacyReport(folder.Path(), name, NeverAsked).Text("Error opening file"),
                  std::string("Error opening file - ") + name);
}

TEST(ReportImport, AsksBeforeReplacingADataFileAndReportsOneItCannotWrite) {
    TempFolder folder;
    folder.Copy("export/T1.DAT");
    test::WriteBytes(folder.File("T1.CSV"), "keep");
    // Declining the question gives Declined and leaves the existing T1.CSV's bytes as they were.
    EXPECT_EQ(ImportLegacyReport(folder.Path(), "T1.DAT", [](const std::string&) { return false; }).result,
              Result::Declined);
    EXPECT_EQ(ReadBytes(folder.File("T1.CSV")), "keep");

    // A folder of the data file's name: refused for what it is, never asked about.
    std::filesystem::remove(folder.File("T1.CSV"));
    // The data file's path is now a folder, and NeverAsked proves that no question is asked before
    // refusing.
    std::filesystem::create_directory(folder.File("T1.CSV"));
    const Outcome blocked = ImportLegacyReport(folder.Path(), "T1.DAT", NeverAsked);
    EXPECT_EQ(blocked.result, Result::Refused);
    EXPECT_EQ(blocked.Text("Not written:"), "Not written: " + folder.File("T1.CSV") + " (folder)");
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("T1.CSV")));
}

TEST(ReportImport, RefusesAGridOfMoreThanAMillionPositionsAndWritesNothing) {
    // One line of 1000 empty values (six blanks each), then empty grid lines:
    // 1000 lines make a million positions, one more line too many.
    const auto report = [](int lines) {
        std::string text = "FILE TYPE: GRID\nUPPER LEFT LOCATION: A1\nREADINGS\n---\n" +
                           std::string(6000, ' ') + "\n" + std::string(std::size_t(lines - 1), '\n');
        return text;
    };
    const auto atLimit = ParseLegacyReport(textfile::SplitLines(report(1000)));
    EXPECT_FALSE(atLimit.gridTooLarge);
    // Exactly at the limit the grid is accepted, so kLargestImportGrid is an inclusive bound.
    EXPECT_EQ(atLimit.gridColumns * atLimit.GridLines(), kLargestImportGrid);

    TempFolder folder;
    test::WriteBytes(folder.File("BIG.DAT"), report(1001));
    const Outcome outcome = ImportLegacyReport(folder.Path(), "BIG.DAT", NeverAsked);
    EXPECT_EQ(outcome.result, Result::Refused);
    EXPECT_EQ(outcome.messageKey, "IDS_STATUS_FILE_IMPORT_NOTSUPPORTED");
    // Only BIG.DAT remains, so the refusal leaves neither a CSV nor any other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1); // the report alone
}

TEST(ReportImport, ATableOfOnlyRuleLinesGivesAnEmptyLinearFile) {
    const auto report =
        ParseLegacyReport({"FILE TYPE: CUSTOM", "-----", "LOCATION\tREADING", "-----", "--------"});
    ASSERT_EQ(report.table, LegacyReport::Table::Locations);
    const std::string text = LinearText(report, "E.CSV");
    // Start and end rows 0000, zero IDs, one setup, no notes: the rule lines gave no locations.
    EXPECT_NE(text.find("E.CSV,LINEAR,0000,0000,0,1,0,,,\n"), std::string::npos) << text;
    // The column heading line runs straight into the blank line before the setup table, so no
    // reading rows were written.
    EXPECT_NE(text.find("A Scan,\n\nSetup #"), std::string::npos) << text;
}

TEST(ReportImport, TakesGridCornersAndUnits) {
    const auto report =
        ParseLegacyReport({"file type : GRID", "UPPER LEFT LOCATION: AB12", "LOWER RIGHT LOCATION: AC",
                           "INCHES OR MM: I", "READINGS", "---", "1 2", "upper left location: Z9"});
    ASSERT_EQ(report.table, LegacyReport::Table::Grid);
    ASSERT_EQ(report.GridLines(), 2u); // key lines are not read inside the table
    const std::string text = GridText(report, "C.CSV");
    EXPECT_NE(text.find("C.CSV,2D,AB,12,AC,,ROW,8,"), std::string::npos) << text; // 2 lines, the widest of 4
    // Each grid line is a row and each value a column: "1 2" gives AB0012 and AC0012, and the next
    // line is row 13.
    EXPECT_NE(text.find("AB0012,1.000,IN,"), std::string::npos);
    // The key line inside the table is read as a grid line, and its first cell comes out 0.000.
    EXPECT_NE(text.find("AB0013,0.000,IN,"), std::string::npos);
    EXPECT_NE(text.find("AC0012,2.000,IN,"), std::string::npos);
}

TEST(ReportImport, BlankRunsOfAGridLineHoldItsEmptyCells) {
    // After a value, its one separating blank plus each further full six blanks make an empty cell
    // (0). At the start of a line, each six blanks make one: twelve blanks give two.
    const std::pair<std::string, std::vector<float>> cases[] = {
        {"", {}},
        {"1.5 2.5 ", {1.5f, 2.5f}},
        {"1.5 2.5", {1.5f, 2.5f}},
        {"      2.5 ", {0, 2.5f}},
        {"            2.5 ", {0, 0, 2.5f}},
        {"1.5       ", {1.5f, 0}},
        {"1.5       2.5 ", {1.5f, 0, 2.5f}},
        {"1.5             2.5 ", {1.5f, 0, 0, 2.5f}},
        {"            ", {0, 0}},
        {"1.5  2.5 ", {1.5f, 2.5f}}, // fewer than six extra blanks hold no cell
        // Tabs and CRs part words as a blank does but hold no empty cell.
        {"1.5 2.5 \r", {1.5f, 2.5f}},
        {"1.5 2.5 \t", {1.5f, 2.5f}},
        {"1.5 2.5\t\r", {1.5f, 2.5f}},
        {"1.5\t2.5 ", {1.5f, 2.5f}},
        {"\t      2.5 ", {0, 2.5f}},
        {"1.5 \t      2.5 ", {1.5f, 0, 2.5f}},
        {"1.5       \t", {1.5f, 0}},
    };
    for (const auto& [line, values] : cases)
        EXPECT_EQ(ParseGridLine(line), values) << '"' << line << '"';
}

TEST(ReportImport, ColumnLabelsAdvanceAsTheirNumbers) {
    // Labels count like numbers in base 26 without a zero digit: the last letter advances, and a Z
    // carries into the next place.
    EXPECT_EQ(NextColumnLabel("A"), "B");
    EXPECT_EQ(NextColumnLabel("Z"), "AA");
    EXPECT_EQ(NextColumnLabel("AB"), "AC");
    EXPECT_EQ(NextColumnLabel("AZ"), "BA");
    EXPECT_EQ(NextColumnLabel("ZZ"), "AAA");
    EXPECT_EQ(NextColumnLabel("a"), "b"); // not capitals: the first character advances
    std::string label = "A";
    // Walks labels A through ZY (numbers 1 to 701) and checks each against the app's own
    // LabelToNumber, so import and app agree on column numbers.
    for (int number = 1; number < 702; ++number, label = NextColumnLabel(label))
        ASSERT_EQ(app::CLumaqAppApp::LabelToNumber(CString(label)), number) << label;
}

TEST(ReportImport, GridsAreNotLimitedInLinesOrValues) {
    // One line of 60 values (past 50, and longer than 254 characters), 101 lines.
    std::vector<std::string> lines = {"FILE TYPE: GRID", "UPPER LEFT LOCATION: A1", "READINGS", "-----"};
    std::string wide;
    for (int k = 1; k <= 60; ++k)
        wide += std::to_string(k) + ".500 ";
    lines.push_back(wide);
    for (int j = 2; j <= 101; ++j)
        lines.push_back("9.000 ");
    const auto report = ParseLegacyReport(lines);
    ASSERT_EQ(report.GridLines(), 101u);
    ASSERT_EQ(report.gridColumns, 60u);
    const std::string text = GridText(report, "W.CSV");
    // 6060 IDs are 60 columns times 101 lines.
    EXPECT_NE(text.find("W.CSV,2D,A,1,,,ROW,6060,"), std::string::npos);
    // AA is the 27th column and so holds the 27th value, 27.500.
    EXPECT_NE(text.find("\nAA0001,27.500,"), std::string::npos);
    // BH is the 60th column (2 times 26 plus 8), the last value of the wide line.
    EXPECT_NE(text.find("\nBH0001,60.500,"), std::string::npos);
    EXPECT_NE(text.find("\nA0101,9.000,"), std::string::npos);
    // Lines narrower than the widest are filled out to 60 columns with 0.000.
    EXPECT_NE(text.find("\nBH0101,0.000,"), std::string::npos);
}

} // namespace
} // namespace transfer
