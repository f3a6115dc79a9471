/*
 * Tests the export of a data file to a legacy .DAT report, from reading the CSV lines into a
 * ReportSource through the refusal cases to the written report text. Each test that writes works
 * in its own TempFolder: it copies or writes a CSV there, calls ExportLegacyReport with that
 * folder and file name, and compares the .DAT written beside it byte for byte with a fixture. The
 * other tests build lines with the helpers below and check ReadReportSource, CanExportReport or
 * BuildReportText directly, with no file involved. Tests that must not reach the overwrite
 * question pass NeverAsked.
 */
#include "ReportExport.h"
#include "TransferTestSupport.h"

#include "app/core/LumaqApp.h"
#include "core/TextFile.h"

#include <algorithm>

#include <filesystem>
#include <sys/stat.h>
#include <utility>

namespace transfer {
namespace {

using test::DataPath;
using test::ReadBytes;
using test::TempFolder;

// Header line of a LINEAR file; the values line that follows fills these columns in the same
// order.
const char* const kLinearNames = "Filename,Type,Start Row,End Row,# ID,# Setup,# Notes,Created,Last Saved,";
// The 2D header adds Start Col, End Col and 1st Inc, so a 2D values line has three more cells than
// a LINEAR one.
const char* const k2dNames =
    "Filename,Type,Start Col,Start Row,End Col,End Row,1st Inc,# ID,# Setup,# Notes,Created,Last Saved,";
// Names of the readings table's columns; Row fills them in this order.
const char* const kColumns =
    "ID,Thickness,Units,Alarm,Diff,Gain,Fast,Note #,Setup #,Meas Mode,B Scan,A Scan,";

// Builds one readings line with nine fixed cells after the units, closed by a comma like the
// fixture lines; Row("1", "0.1") gives "1,0.1,IN,OFF,OFF,STD,OFF,0,1,STD,OFF,OFF,".
std::string Row(const std::string& id, const std::string& reading, const std::string& units = "IN") {
    return id + "," + reading + "," + units + ",OFF,OFF,STD,OFF,0,1,STD,OFF,OFF,";
}

// Feeds literal lines straight to ReadReportSource, so the parsing tests need no file.
ReportSource Read(std::initializer_list<std::string> lines) {
    return ReadReportSource(std::vector<std::string>(lines));
}

// Used where no report of the name holds anything yet; if the question comes anyway, the test
// fails and the answer is no.
bool NeverAsked(const std::string&) {
    ADD_FAILURE() << "the overwrite question was asked";
    return false;
}

TEST(ReportExport, WritesTheGoldenReportOfEachExportableType) {
    // T1: LINEAR with a waveform block; G1: 2D by rows; G2: 2D by columns.
    for (const std::string name : {"T1", "G1", "G2"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        folder.Copy("export/" + name + ".CSV");
        // No report exists yet in the fresh folder, so the export must finish without asking.
        const Outcome outcome = ExportLegacyReport(folder.Path(), name + ".CSV", NeverAsked);
        EXPECT_EQ(outcome.result, Result::Done);
        EXPECT_EQ(outcome.messageKey, "IDS_STATUS_FILE_EXPORT_COMPLETE");
        // The completion text ends with the full path of the written report, not the data file's
        // name.
        EXPECT_EQ(outcome.Text("File export completed for file"),
                  "File export completed for file " + folder.File(name + ".DAT"));
        EXPECT_EQ(ReadBytes(folder.File(name + ".DAT")), ReadBytes(DataPath("export/" + name + ".DAT")));
    }
}

// A hand-edited or converter-written file: lines without their closing
// comma keep their last cell, and blanks after a line's last comma are no
// cell (an empty line of blanks is a blank line), with LF or CR LF.
TEST(ReportExport, LinesWithoutClosingCommaOrWithABlankTailGiveTheSameReport) {
    // Blanks put after each line's closing comma, which the reader must ignore.
    const char* const tails[] = {" ", "\t", "\r", " \t\r"};
    for (const std::string name : {"T1", "G1", "G2"}) {
        const auto lines = textfile::ReadLines(DataPath("export/" + name + ".CSV")).value();
        // Odd variants cut the closing comma and add no tail; even variants keep it and add
        // tails[variant / 2]. variant / 2 % 2 picks the line end: variants 0, 1, 4 and 5 use LF,
        // variants 2, 3, 6 and 7 use CR LF.
        for (int variant = 0; variant < 8; ++variant) {
            SCOPED_TRACE(name + " variant " + std::to_string(variant));
            const bool cutClosingComma = variant % 2 == 1;
            const std::string tail = cutClosingComma ? "" : tails[variant / 2];
            const std::string lineEnd = variant / 2 % 2 ? "\r\n" : "\n";
            std::string text;
            for (std::string line : lines) {
                // Only lines that end in a comma lose it; empty lines stay empty.
                if (cutClosingComma && line.ends_with(','))
                    line.pop_back();
                text += line + tail + lineEnd;
            }
            TempFolder folder;
            test::WriteBytes(folder.File(name + ".CSV"), text);
            EXPECT_EQ(ExportLegacyReport(folder.Path(), name + ".CSV", NeverAsked).result, Result::Done);
            EXPECT_EQ(ReadBytes(folder.File(name + ".DAT")), ReadBytes(DataPath("export/" + name + ".DAT")));
        }
    }
}

// Saved through a spreadsheet, every line is as wide as the widest: an empty
// line becomes a line of commas, as does a lone ",".
TEST(ReportExport, AFileSavedThroughASpreadsheetGivesTheSameReport) {
    for (const std::string name : {"T1", "G1", "G2"}) {
        SCOPED_TRACE(name);
        const auto lines = textfile::ReadLines(DataPath("export/" + name + ".CSV")).value();
        // width is the largest comma count of any line.
        std::size_t width = 0;
        for (const std::string& line : lines)
            width = std::max<std::size_t>(width, std::count(line.begin(), line.end(), ','));
        std::string text;
        for (const std::string& line : lines)
            text += line + std::string(width - std::count(line.begin(), line.end(), ','), ',') + "\r\n";
        TempFolder folder;
        test::WriteBytes(folder.File(name + ".CSV"), text);
        EXPECT_EQ(ExportLegacyReport(folder.Path(), name + ".CSV", NeverAsked).result, Result::Done);
        EXPECT_EQ(ReadBytes(folder.File(name + ".DAT")), ReadBytes(DataPath("export/" + name + ".DAT")));
    }
}

// The data file is only read: a link to it is read through.
TEST(ReportExport, ExportsADataFileReachedThroughALink) {
    TempFolder folder;
    // The report takes its name from the link, LINKED.DAT, while its content matches that of the
    // link's target.
    std::filesystem::create_symlink(DataPath("export/T1.CSV"), folder.File("LINKED.CSV"));
    const Outcome outcome = ExportLegacyReport(folder.Path(), "LINKED.CSV", NeverAsked);
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_EQ(ReadBytes(folder.File("LINKED.DAT")), ReadBytes(DataPath("export/T1.DAT")));
}

TEST(ReportExport, ChecksTypeColumnsAndUnits) {
    struct Case {
        const char* what;
        ReportSource source;
        bool exportable;
    };
    // An identification line before the header, Start Row 0, numbered 2D columns, type 3D and
    // mixed units are each refused; a file without a units column is still exportable.
    const Case cases[] = {
        {"identification line first",
         Read({"Product:47-306,Version:1.0,", kLinearNames, "T.CSV,LINEAR,1,1,1,1,0,,,", kColumns,
               Row("1", "0.1")}),
         false},
        {"LINEAR", Read({kLinearNames, "T.CSV,LINEAR,1,1,1,1,0,,,", kColumns, Row("1", "0.1")}), true},
        {"LINEAR from row 0", Read({kLinearNames, "T.CSV,LINEAR,0,1,1,1,0,,,", kColumns, Row("1", "0.1")}),
         false},
        {"2D with lettered columns",
         Read({k2dNames, "G.CSV,2D,A,1,B,1,ROW,2,1,0,,,", kColumns, Row("A1", "1")}), true},
        {"2D with numbered columns",
         Read({k2dNames, "G.CSV,2D,1,1,2,1,ROW,2,1,0,,,", kColumns, Row("11", "1")}), false},
        {"3D", Read({k2dNames, "G.CSV,3D,A,1,B,1,ROW,2,1,0,,,", kColumns, Row("A1", "1")}), false},
        {"IN and MM",
         Read({kLinearNames, "T.CSV,LINEAR,1,2,2,1,0,,,", kColumns, Row("1", "0.1", "IN"),
               Row("2", "2.5", "MM")}),
         false},
        {"MM and USEC",
         Read({kLinearNames, "T.CSV,LINEAR,1,2,2,1,0,,,", kColumns, Row("1", "2", "MM"),
               Row("2", "2", "USEC")}),
         false},
        {"no units column", Read({kLinearNames, "T.CSV,LINEAR,1,1,1,1,0,,,", "ID,Thickness,", "1,0.1,"}),
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanExportReport(c.source), c.exportable) << c.what;
}

TEST(ReportExport, RefusesAFileItCannotExportAndWritesNothing) {
    TempFolder folder;
    // A 3D file, which CanExportReport refuses.
    textfile::WriteTextFileAtomic(folder.File("X.CSV"),
                                  std::string(kLinearNames) + "\nX.CSV,3D,1,1,1,1,0,,,\n");
    const Outcome outcome = ExportLegacyReport(folder.Path(), "X.CSV", NeverAsked);
    EXPECT_EQ(outcome.result, Result::Refused);
    EXPECT_EQ(outcome.messageKey, "IDS_STATUS_FILE_EXPORT_NOTSUPPORTED");
    EXPECT_EQ(outcome.Text("Export of this file type is not supported"),
              "Export of this file type is not supported");
    // A refused export leaves no report behind.
    EXPECT_FALSE(std::filesystem::exists(folder.File("X.DAT")));
}

TEST(ReportExport, ReportsFilesItCannotOpenAndRefusesANameThatIsNoFiles) {
    TempFolder folder;
    // An empty file name fails to open, and the text then names no file.
    const Outcome noName = ExportLegacyReport(folder.Path(), "", NeverAsked);
    EXPECT_EQ(noName.result, Result::Failed);
    EXPECT_EQ(noName.Text("Error opening file"), "Error opening file - ");

    // A folder or FIFO of the report's name is no file to replace: refused
    // for what it is, never asked about.
    folder.Copy("export/T1.CSV");
    folder.Copy("export/G1.CSV");
    // A folder and a FIFO sit where the reports of T1 and G1 would go.
    std::filesystem::create_directory(folder.File("T1.DAT"));
    ASSERT_EQ(::mkfifo(folder.File("G1.DAT").c_str(), 0600), 0);
    for (const auto& [name, kind] : {std::pair{"T1", "folder"}, std::pair{"G1", "FIFO"}}) {
        const Outcome blocked = ExportLegacyReport(folder.Path(), std::string(name) + ".CSV", NeverAsked);
        EXPECT_EQ(blocked.result, Result::Refused);
        EXPECT_EQ(blocked.messageKey, "IDS_ERR_NAME_NOT_A_FILE");
        EXPECT_EQ(blocked.Text("Not written:"),
                  "Not written: " + folder.File(std::string(name) + ".DAT") + " (" + kind + ")");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("T1.DAT")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.File("G1.DAT")));

    // A report the user may not write is refused as such, never asked about.
    folder.Copy("export/G2.CSV");
    test::WriteBytes(folder.File("G2.DAT"), "kept");
    // The existing report is made read-only; its content must survive the refusal.
    ASSERT_EQ(::chmod(folder.File("G2.DAT").c_str(), 0444), 0);
    const Outcome locked = ExportLegacyReport(folder.Path(), "G2.CSV", NeverAsked);
    EXPECT_EQ(locked.result, Result::Refused);
    EXPECT_EQ(locked.messageKey, "IDS_ERR_FILE_WRITE_PROTECTED");
    EXPECT_EQ(locked.Text("Protected:"), "Protected: " + folder.File("G2.DAT"));
    EXPECT_EQ(ReadBytes(folder.File("G2.DAT")), "kept");
}

TEST(ReportExport, AsksBeforeReplacingAReportThatHoldsSomething) {
    TempFolder folder;
    folder.Copy("export/T1.CSV");
    const std::string report = folder.File("T1.DAT");

    // An existing but empty report counts as holding nothing, so NeverAsked is never called.
    test::WriteBytes(report, ""); // an empty report is replaced without a question
    EXPECT_EQ(ExportLegacyReport(folder.Path(), "T1.CSV", NeverAsked).result, Result::Done);

    test::WriteBytes(report, "keep");
    std::vector<std::string> asked;
    // The question receives the report's full path and declines.
    const Outcome kept = ExportLegacyReport(folder.Path(), "T1.CSV", [&](const std::string& path) {
        asked.push_back(path);
        return false;
    });
    // Declining is no failure: no message key, and the old content stays.
    EXPECT_EQ(kept.result, Result::Declined);
    EXPECT_TRUE(kept.messageKey.empty());
    EXPECT_EQ(asked, std::vector<std::string>{report});
    EXPECT_EQ(ReadBytes(report), "keep");

    // Answering yes replaces the content with the fixture's report.
    EXPECT_EQ(ExportLegacyReport(folder.Path(), "T1.CSV", [](const std::string&) { return true; }).result,
              Result::Done);
    EXPECT_EQ(ReadBytes(report), ReadBytes(DataPath("export/T1.DAT")));
}

TEST(ReportExport, LocationListEndsAtTheFirstLocationAbove999) {
    // Rows 998, 999, 1000 and 5: the list stops at 1000, so row 5 after it is dropped too. A "-"
    // reading is written as five spaces, and a filename without a dot gets ".DAT" appended.
    const auto source = Read({kLinearNames, "NODOT,LINEAR,998,1001,4,0,0,,,", kColumns, Row("998", "1.000"),
                              Row("999", "-"), Row("1000", "3.000"), Row("5", "4.000")});
    const std::string text = BuildReportText(source);
    EXPECT_NE(text.find("DOS FILE NAME: NODOT.DAT\n"), std::string::npos);
    EXPECT_NE(text.find("998.00\t\t1.000\n999.00\t\t     \n---"), std::string::npos) << text;
}

TEST(ReportExport, RowOrderedGridNeedsEndRowAfterStartRow) {
    // Start Row 3 with End Row 1: nothing is written between the READINGS title and the closing
    // rule, even though two rows exist.
    const auto source =
        Read({k2dNames, "G.CSV,2D,A,3,B,1,ROW,2,0,0,,,", kColumns, Row("A3", "1.000"), Row("B3", "2.000")});
    EXPECT_NE(BuildReportText(source).find("READINGS\n---------------------------------\n"
                                           "---------------------------------\n"),
              std::string::npos);
}

TEST(ReportExport, RowOrderedGridWritesEmptyLinesUpToEndRowWithinTheLargestRowNumber) {
    // Returns the text between the READINGS title and the last rule line.
    const auto upTo = [](const std::string& endRow) {
        const std::string text = BuildReportText(Read({k2dNames, "G.CSV,2D,A,1,B," + endRow + ",ROW,2,0,0,,,",
                                                       kColumns, Row("A1", "1.000"), Row("A2", "2.000")}));
        const std::string title = "READINGS\n---------------------------------\n";
        const std::size_t body = text.find(title) + title.size();
        return text.substr(body, text.rfind("---------------------------------\n") - body);
    };
    // End Row 4 with readings only in rows 1 and 2: two reading lines, then one empty line each
    // for rows 3 and 4.
    EXPECT_EQ(upTo("4"), "1.000 \n2.000 \n\n\n");
    // A huge End Row stops at the largest row a template can have.
    const std::string huge = upTo("99999999");
    // One line per row up to the cap, whatever the End Row.
    EXPECT_EQ(std::count(huge.begin(), huge.end(), '\n'), app::CLumaqAppApp::kLargestStartEndValue);
    EXPECT_EQ(huge.substr(0, 14), "1.000 \n2.000 \n");
}

TEST(ReportExport, LinesOfAtMostOneCharacterAreReadAsBlankLines) {
    // A lone "," between the values and the column names, before a waveform
    // title, as the line that ends the table and among the setups.
    const auto source = Read({kLinearNames, "T.CSV,LINEAR,1,3,5,2,0,,,", ",", kColumns, Row("1", "0.100"),
                              "2,0.200,IN,OFF,OFF,STD,OFF,0,1,STD,OFF,ON,", ",", ",Max Data,1,2,", "5,6,",
                              ",Min Data,1,2,", "7,8,", "GAIN=20,", kColumns, Row("3", "0.300"), ",",
                              "Setup #,Units,Velocity,Transducer,", "1,IN,0.2,P7,", ","});
    // Rows 1, 2 and 3 only; no waveform or setup line became a row.
    ASSERT_EQ(source.rows.size(), 3u);
    EXPECT_EQ(source.rows[1][1], "0.200");
    EXPECT_EQ(source.rows[2][1], "0.300");
    EXPECT_EQ(source.transducer, "P7");
    EXPECT_EQ(source.velocity, "0.2");
    EXPECT_EQ(source.units, "IN");
    // A values line of one character is no values line.
    EXPECT_EQ(Read({kLinearNames, ",", kColumns, Row("1", "0.1")}).idCount, 0);
}

TEST(ReportExport, ReadingStopsAtTheEndOfTheFileInsideAWaveform) {
    // The waveform started by the "ON" row has its title and one data line before the input ends;
    // reading stops there with only the first row kept.
    const auto source = Read({kLinearNames, "T.CSV,LINEAR,1,3,3,1,0,,,", kColumns,
                              "1,0.100,IN,OFF,OFF,STD,OFF,0,1,STD,OFF,ON,", ",Max Data,90,2,", "1,2,3,"});
    ASSERT_EQ(source.rows.size(), 1u);
    EXPECT_EQ(source.rows[0][1], "0.100");
}

TEST(ReportExport, ReadsTheValuesItNeeds) {
    // Header names in any case, the last match winning; empty fields read "-";
    // the last setup wins.
    const auto source =
        Read({"filename,TYPE,Start Row,# id,Type,# Setup,", "F.CSV,x,1,2,LINEAR,2,", "", kColumns, "1, ,IN,",
              "2,,IN,", "", "Setup #,Units,Velocity,Transducer,", "1,IN,0.1,A,", "2,MM,0.2,B,"});
    EXPECT_EQ(source.filename, "F.CSV");
    EXPECT_EQ(source.type, "LINEAR");
    EXPECT_EQ(source.idCount, 2);
    ASSERT_EQ(source.rows.size(), 2u);
    EXPECT_EQ(source.rows[0], (std::vector<std::string>{"1", "-", "IN"}));
    EXPECT_EQ(source.rows[1], (std::vector<std::string>{"2", "-", "IN"}));
    EXPECT_EQ(source.units, "MM");
    EXPECT_EQ(source.velocity, "0.2");
    EXPECT_EQ(source.transducer, "B");
}

TEST(ReportExport, ReadsLongLinesWholeAndEveryRowAndSetup) {
    // Past the old limits: lines of 254 characters, 5000 rows, 20 setups.
    const std::string longName(300, 'N');
    // A 300-character filename, 5001 rows and 21 setups; row 4999 carries a 300-character reading.
    std::vector<std::string> lines = {k2dNames, longName + ",2D,A,1,A,5001,COL,5001,21,0,,,", kColumns};
    for (int i = 1; i <= 5001; ++i)
        lines.push_back(Row("A" + std::to_string(i), i == 4999 ? std::string(300, '7') : "0.100"));
    lines.push_back("");
    lines.push_back("Setup #,Units,Velocity,Transducer,");
    for (int k = 1; k <= 21; ++k)
        lines.push_back(std::to_string(k) + ",MM,0." + std::to_string(k) + ",P" + std::to_string(k) + ",");
    const ReportSource source = ReadReportSource(lines);
    EXPECT_EQ(source.filename, longName);
    EXPECT_EQ(source.type, "2D");
    ASSERT_EQ(source.rows.size(), 5001u);
    // Index 4998 is row A4999, the one with the long reading, kept whole.
    EXPECT_EQ(source.rows[4998][1], std::string(300, '7'));
    EXPECT_EQ(source.rows[5000][0], "A5001");
    EXPECT_EQ(source.velocity, "0.21");
    EXPECT_EQ(source.transducer, "P21");
}

} // namespace
} // namespace transfer
