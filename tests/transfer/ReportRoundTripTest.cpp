/*
 * Checks that readings survive an export followed by an import. RoundTrip writes a CSV data file,
 * exports it to R.DAT, imports R.DAT back over R.CSV and reads the ID and thickness pairs out of
 * the resulting table. Expected gives the values those readings should come back as. Both are
 * ordered maps, so comparisons ignore row order. The last test exports a golden imported file and
 * searches the report text.
 */
#include "ReportExport.h"
#include "ReportImport.h"
#include "TransferTestSupport.h"

#include "core/TextFile.h"

#include <map>

namespace transfer {
namespace {

using test::TempFolder;

// Column heading line of the data table, and RoundTrip later finds the table by its "ID," prefix.
const char* const kColumns =
    "ID,Thickness,Units,Alarm,Diff,Gain,Fast,Note #,Setup #,Meas Mode,B Scan,A Scan,";

using Readings = std::map<std::string, std::string>; // ID -> thickness

// Writes a data file of the readings (in the given order) and returns what
// an import of its exported report reads back.
Readings RoundTrip(const std::string& header, const std::vector<std::pair<std::string, std::string>>& rows) {
    TempFolder folder;
    // The header's two lines, one blank line, then the column headings.
    std::string text = header + "\n\n" + kColumns + "\n";
    for (const auto& [id, reading] : rows)
        text += id + "," + reading + ",MM,OFF,OFF,STD,OFF,0,1,STD,OFF,OFF,\n";
    text += "\nSetup #,Units,Velocity,Transducer,\n1,MM,5.9,P1,\n";
    textfile::WriteTextFileAtomic(folder.File("R.CSV"), text);
    EXPECT_EQ(ExportLegacyReport(folder.Path(), "R.CSV", [](const std::string&) { return false; }).result,
              Result::Done);
    // The import answers yes, because the R.CSV it replaces is the file the readings were written
    // to.
    EXPECT_EQ(ImportLegacyReport(folder.Path(), "R.DAT", [](const std::string&) { return true; }).result,
              Result::Done);

    Readings back;
    bool inTable = false;
    const auto lines = textfile::ReadLines(folder.File("R.CSV")).value();
    for (const auto& line : lines) {
        // rfind from position 0 tests for a prefix only.
        if (line.rfind("ID,", 0) == 0)
            inTable = true;
        else if (inTable && line.empty())
            break;
        else if (inTable) {
            const auto fields = SplitReportFields(line);
            // at throws if a line has fewer than two fields, which ends the test with an error.
            back[fields.at(0)] = fields.at(1);
        }
    }
    return back;
}

// An empty reading comes back as an empty reading reads: 0.000.
Readings Expected(const std::vector<std::pair<std::string, std::string>>& rows) {
    Readings expected;
    for (const auto& [id, reading] : rows)
        expected[id] = reading.empty() || reading == "--.---" ? "0.000" : reading;
    return expected;
}

TEST(ReportRoundTrip, LinearReadingsComeBack) {
    const std::vector<std::pair<std::string, std::string>> rows = {{"0001", "0.250"},  {"0002", ""},
                                                                   {"0003", "12.345"}, {"0004", "--.---"},
                                                                   {"0005", "0.001"},  {"0999", "7.500"}};
    EXPECT_EQ(
        RoundTrip("Filename,Type,Start Row,End Row,# ID,# Setup,# Notes,\nR.CSV,LINEAR,1,999,6,1,0,", rows),
        Expected(rows));
}

TEST(ReportRoundTrip, GridReadingsComeBackInBothOrders) {
    // Row order lists column after column; column order row after row.
    const std::vector<std::pair<std::string, std::string>> byColumn = {
        {"A0001", "1.100"}, {"A0002", ""}, {"A0003", "1.300"}, {"B0001", "2.100"}, {"B0002", "2.200"},
        {"B0003", ""},      {"C0001", ""}, {"C0002", "3.200"}, {"C0003", "3.300"}};
    // 9 IDs are the 3 by 3 positions from A1 to C3.
    EXPECT_EQ(RoundTrip("Filename,Type,Start Col,Start Row,End Col,End Row,1st Inc,# ID,# Setup,# Notes,\n"
                        "R.CSV,2D,A,1,C,3,ROW,9,1,0,",
                        byColumn),
              Expected(byColumn));

    const std::vector<std::pair<std::string, std::string>> byRow = {
        {"A0001", ""},      {"B0001", "0.510"}, {"C0001", ""}, {"A0002", "0.520"}, {"B0002", ""},
        {"C0002", "0.530"}, {"A0003", ""},      {"B0003", ""}, {"C0003", ""}};
    EXPECT_EQ(RoundTrip("Filename,Type,Start Col,Start Row,End Col,End Row,1st Inc,# ID,# Setup,# Notes,\n"
                        "R.CSV,2D,A,1,C,3,COL,9,1,0,",
                        byRow),
              Expected(byRow));
}

TEST(ReportRoundTrip, AnImportedLinearFileExportsItsReadings) {
    // Its blank line is CR CR LF, which the export reads as blank.
    TempFolder folder;
    folder.Copy("import/T1.CSV");
    ASSERT_EQ(ExportLegacyReport(folder.Path(), "T1.CSV", [](const std::string&) { return false; }).result,
              Result::Done);
    const std::string report = test::ReadBytes(folder.File("T1.DAT"));
    // Three locations are numbered 001.00 to 003.00, and the third, empty reading comes out 0.000.
    EXPECT_NE(report.find("NUMBER OF LOCATIONS: 3\r\n"), std::string::npos);
    EXPECT_NE(report.find("---\r\n001.00\t\t0.250\r\n002.00\t\t0.260\r\n003.00\t\t0.000\r\n---"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("PROBE ID: D790\r\nMATERIAL VELOCITY: 0.2330\r\nINCHES OR MM: I\r\n"),
              std::string::npos);
}

} // namespace
} // namespace transfer
