// The loader's edge cases: line and cell rules, waveform titles and stops,
// failures, capacities and hostile counts.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "DetailedExportText.h"
#include "LoaderTestSupport.h"
#include "testsupport/OversizedInputs.h"

using namespace dataview;
using namespace dataview_test;
using V = std::vector<std::string>;

namespace {
const char* kClassicHead = "Product:47-306,Version:v1.09A,\n";
const char* kFlawHead = "ZOD: 1,Product: 47-312,Version: V1.03,\n";

std::string Header(int readings, int setups = 0, int notes = 0) {
    return "Filename,Type,# ID,# Setup,# Notes,\nF.CSV,LINEAR," + std::to_string(readings) + "," +
           std::to_string(setups) + "," + std::to_string(notes) + ",\n\n";
}
} // namespace

TEST(LoaderEdgeCases, WithoutIdentificationTheFirstLineIsTheHeader) {
    const DataLoggerCsvFile f =
        LoadBothLineEnds("Filename,# id,\nF.CSV,2,\nID,Thickness,B Scan,\n1,0.100,start,\n2,0.200,body,\n");
    EXPECT_EQ(f.productCode, "RVK-27");
    EXPECT_FALSE(f.familyGauge);
    ASSERT_EQ(f.ReadingRowCount(), 2); // "# id" is found like "# ID"
    EXPECT_EQ(f.thicknessCol, 1);      // "Thickness" like "THICKNESS"
    EXPECT_EQ(f.bScanCol, 2);
    EXPECT_FALSE(f.hasBScan); // "start" and "body" are no keywords
    EXPECT_TRUE(f.segments.empty());
}

TEST(LoaderEdgeCases, TheHeaderCountsBoundNothingTheFileHolds) {
    // "# ID" missing, 0, fewer or more than the rows: every row is listed.
    const std::string rows = "ID,THICKNESS,\n1,0.1,\n2,0.2,\n3,0.3,\n";
    for (const std::string& head : {std::string("3,Type,\n3,LINEAR,\n\n"), kClassicHead + Header(0),
                                    kClassicHead + Header(1), kClassicHead + Header(2147483647)}) {
        SCOPED_TRACE(head);
        const DataLoggerCsvFile f = LoadBothLineEnds(head + rows);
        ASSERT_EQ(f.ReadingRowCount(), 3);
        EXPECT_EQ(f.readingRows[2][0], "3");
    }
}

TEST(LoaderEdgeCases, SetupsAndNotesBeyondTheHeaderCountsAreRead) {
    // Thickness setups and notes: header counts below the lines and of 0;
    // setups last in the file (as the converter writes them) under a count above them.
    const std::string table = "ID,THICKNESS,SETUP #,\n1,0.1,1,\n2,0.2,2,\n\n";
    const std::string setups = "Setup #,Units,\n1,IN,\n2,MM,\n3,US,\n";
    const std::string notes = "\nNote #,Note Text,\n1,PIT,\n2,WALL,\n";
    for (const std::string& text : {kClassicHead + Header(2, 1, 1) + table + setups + notes,
                                    kClassicHead + Header(2, 0, 0) + table + setups + notes,
                                    kClassicHead + Header(2, 7, 0) + table + setups}) {
        SCOPED_TRACE(text);
        const DataLoggerCsvFile f = LoadBothLineEnds(text);
        ASSERT_EQ(f.setupRows.size(), 3u);
        EXPECT_EQ(Cells(f.setupRows[2]), (V{"3", "US"}));
        EXPECT_EQ(f.noteRows.size(), text.ends_with(notes) ? 2u : 0u);
    }
    // A notes header that follows the setups at once ends them, past the count.
    const DataLoggerCsvFile g =
        LoadBothLineEnds(kClassicHead + Header(2, 1, 1) + table + setups + "Note #,Note Text,\n1,PIT,\n");
    EXPECT_EQ(g.setupRows.size(), 3u);
    EXPECT_EQ(Cells(g.noteNames), (V{"Note #", "Note Text"}));
    EXPECT_EQ(Cells(g.noteRows[0]), (V{"1", "PIT"}));
    // Flaw-detector blocks, whatever the count says.
    for (int count : {0, 1, 5}) {
        SCOPED_TRACE(count);
        const DataLoggerCsvFile f = LoadBothLineEnds(
            kFlawHead + Header(0, count) + "SETUP,0\nGAIN,1\n\nSETUP,31\nGAIN,2\nSETUP,7\nGAIN,3\n");
        ASSERT_EQ(f.flawSetups.size(), 3u);
        ASSERT_NE(f.FlawSetup(31), nullptr);
        EXPECT_EQ(Cells(f.FlawSetup(31)->values), (V{"31", "2"}));
        EXPECT_EQ(Cells(f.FlawSetup(7)->values), (V{"7", "3"}));
    }
}

TEST(LoaderEdgeCases, TableEndsAtABlankLineOrTheEndOfTheFile) {
    const std::string rows = "ID,THICKNESS,\n1,0.1,\n2,0.2,\n3,0.3,\n";
    EXPECT_EQ(LoadBothLineEnds(kClassicHead + Header(5) + rows + "\n4,0.4,\n").ReadingRowCount(), 3);
    EXPECT_EQ(LoadBothLineEnds(kClassicHead + Header(5) + rows).ReadingRowCount(), 3);
    EXPECT_EQ(LoadBothLineEnds(kClassicHead + Header(5) + "no column line\n").ReadingRowCount(), 0);
}

TEST(LoaderEdgeCases, WaveformTitlesCountsAndStopLines) {
    // A title has fewer cells than the column line names: a row has one under each.
    const std::string head = kClassicHead + Header(3) + "ID,A SCAN,UNITS,\n";
    std::string text = head + "1,ON,\n\n,MAX DATA [250][0][0]\n,";
    for (int i = 0; i < 250; ++i)
        text += "7,";
    // Without a bracket the count is 180.
    text += "\n,\n,MIN DATA\n,";
    for (int i = 0; i < 180; ++i)
        text += "8,";
    // A MAX list that meets a MIN title before its count ends there.
    text += "\n,K=V,\nID,A SCAN,UNITS,\n2,ON,\n,MAX DATA [5]\n,1,2,\n,MIN DATA [2]\n,3,4,\n,S=1\nID,\n"
            "3,ON,\n,MAX DATA [4]\n,1,2,";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 3);
    EXPECT_EQ(EntryAt(f.maxData, 0).size(), 250u);
    EXPECT_EQ(EntryAt(f.minData, 0).size(), 180u);
    EXPECT_EQ(Cells(EntryAt(f.aScanSettings, 0)), (V{"", "K=V"}));
    EXPECT_EQ(Cells(EntryAt(f.maxData, 1)), (V{"1", "2"}));
    EXPECT_EQ(Cells(EntryAt(f.minData, 1)), (V{"3", "4"}));
    EXPECT_EQ(Cells(EntryAt(f.aScanSettings, 1)), (V{"", "S=1"}));
    // The file ends inside a sample list: the samples found stay.
    EXPECT_EQ(Cells(EntryAt(f.maxData, 2)), (V{"1", "2"}));
}

TEST(LoaderEdgeCases, ASampleListEndsAtTheFirstLineThatHoldsNoSamples) {
    // MIN without samples before its settings line; PEAK without samples before the DAC table.
    const std::string thickness =
        kClassicHead + Header(2) +
        "ID,A SCAN,UNITS,\n1,ON,\n,MAX DATA [0]\n, 7 ,-8,\n,MIN DATA [0]\n,\n,DELAY=1,\n"
        "ID,A SCAN,UNITS,\n2,OFF,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(thickness);
    ASSERT_EQ(f.ReadingRowCount(), 2);
    EXPECT_EQ(Cells(EntryAt(f.maxData, 0)), (V{" 7 ", "-8"}));
    EXPECT_TRUE(EntryAt(f.minData, 0).empty());
    EXPECT_EQ(Cells(EntryAt(f.aScanSettings, 0)), (V{"", "DELAY=1"}));
    const std::string flaw = std::string(kFlawHead) + Header(1) +
                             "ID,A SCAN,UNITS,\n1,ON,\n,MAX DATA [1]\n,5,\n,MIN DATA [1]\n,4,\n"
                             ",PEAK MAX DATA [0]\n,\n,DAC,ASME\n,THICKNESS,AMPLITUDE\n, 0.29 IN,400,200\n\n";
    const DataLoggerCsvFile g = LoadBothLineEnds(flaw);
    EXPECT_TRUE(EntryAt(g.peakMaxData, 0).empty());
    EXPECT_EQ(Cells(EntryAt(g.dacRows, 0)), V{", 0.29 IN,400,200"});
}

TEST(LoaderEdgeCases, EveryReadingOfALongTableIsKept) {
    std::string text = kClassicHead + Header(10001) + "ID,THICKNESS,\n";
    for (int i = 1; i <= 10001; ++i)
        text += std::to_string(i) + ",0.250,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text + "\nSetup #,Units,\n");
    ASSERT_EQ(f.ReadingRowCount(), 10001);
    EXPECT_EQ(f.readingRows[10000][0], "10001");
    EXPECT_TRUE(f.maxData.empty()); // no reading has a waveform
}

TEST(LoaderEdgeCases, SettingsLineNeedsAnEqualsSignElseTheLineStaysCurrent) {
    const std::string text = kClassicHead + Header(2) +
                             "ID,A SCAN,UNITS,\n1,ON,\n,MAX DATA [2]\n,1,2,\n,,\n\n,MIN DATA [2]\n,3,4,\n,\n"
                             "ID,A SCAN,UNITS,\n2,OFF,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 2);
    EXPECT_EQ(Cells(EntryAt(f.minData, 0)), (V{"3", "4"})); // no-text lines before the MIN title passed over
    EXPECT_TRUE(EntryAt(f.aScanSettings, 0).empty());
    EXPECT_EQ(f.readingRows[1][0], "2");
}

TEST(LoaderEdgeCases, AnAScanReadingWithoutItsSectionIsFollowedByTheNextReading) {
    // Only a section is followed by a repeated column line: a reading whose
    // ID is "ID" stays a reading.
    const std::string text = kClassicHead + Header(2) + "ID,A SCAN,UNITS,\n1,ON,\nID,OFF,\n2,OFF,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 3);
    EXPECT_TRUE(EntryAt(f.maxData, 0).empty());
    EXPECT_EQ(Cells(f.readingRows[1]), (V{"ID", "OFF", "-"}));
    EXPECT_EQ(f.readingRows[2][0], "2");
}

TEST(LoaderEdgeCases, DacSearchStopsAtTheNotesDesignatorLine) {
    const std::string text =
        kFlawHead + Header(1, 0, 2) +
        "ID,A SCAN,UNITS,\n1,ON,\n,MAX DATA [1]\n,5,\n,MIN DATA [1]\n,6,\n,\n"
        ",PEAK MAX DATA [1]\n,7,\n,\n,GATE 1 MTI,LOS\n\nNOTES DESIGNATOR,NOTE TEXT\nA,X\nB,Y\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 1);
    EXPECT_EQ(Cells(EntryAt(f.peakMaxData, 0)), V{"7"});
    EXPECT_TRUE(EntryAt(f.dacRows, 0).empty());
    ASSERT_EQ(f.noteRows.size(), 2u);
    EXPECT_EQ(Cells(f.noteRows[1]), V{"B,Y"});
}

TEST(LoaderEdgeCases, DesignatorNotesEndWithDesignatorP) {
    std::string text =
        "ZOD: 1,Product: 47-310,Version: V1.03,\n" + Header(0, 0, 20) + "NOTES DESIGNATOR,NOTE TEXT\n";
    for (char letter = 'A'; letter <= 'P'; ++letter)
        text += std::string(1, letter) + ",note\n";
    text += "SETUP #,UNITS,\n0,IN,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.noteRows.size(), 16u);
    EXPECT_EQ(Cells(f.noteRows[15]), V{"P,note"});
}

TEST(LoaderEdgeCases, FlawSetupBlockPassesOverBlankLinesAndOddSetupNumbers) {
    const std::string text = kFlawHead + Header(0, 3) +
                             "SETUP,1\nGAIN, 24.5 DB\n\nX\n,lead comma\n"
                             "SETUP,99\nVELOCITY,5918 M/S\nSETUP,-2\nRANGE,1\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.flawSetups.size(), 3u);
    EXPECT_EQ(Cells(f.FlawSetup(1)->keys), (V{"SETUP", "GAIN"}));
    EXPECT_EQ(Cells(f.FlawSetup(1)->values), (V{"1", "24.5 DB"}));
    EXPECT_EQ(Cells(f.FlawSetup(99)->values), (V{"99", "5918 M/S"}));
    EXPECT_EQ(Cells(f.FlawSetup(-2)->keys), (V{"SETUP", "RANGE"}));
    EXPECT_EQ(f.velocity, "5918 M/S");
}

TEST(LoaderEdgeCases, PartialFileAndUnopenableFileFail) {
    const std::string partial = kClassicHead + Header(0, 4) + "Setup #,Units,\n1,IN,\n2,IN,\nNote #,Text,\n";
    const DataFileLoadResult result = LoadDataLoggerCsvText(partial);
    EXPECT_EQ(result.error, LoadError::PartialFile);
    EXPECT_TRUE(result.file.setupRows.empty());
    EXPECT_EQ(MessageOf(result.error).key, "IDS_MSG_PARTIAL_FILE");
    EXPECT_EQ(MessageOf(result.error).builtinId, 192);
    EXPECT_EQ(FailureText(result.error, "File may be corrupted", "/d/F.CSV"), "File may be corrupted");

    const DataFileLoadResult missing = LoadDataLoggerCsvFile("/nonexistent/folder/F.CSV");
    EXPECT_EQ(missing.error, LoadError::FileOpen);
    EXPECT_EQ(MessageOf(missing.error).key, "IDS_ERR_FILEOPEN");
    EXPECT_EQ(MessageOf(missing.error).builtinId, 107);
    EXPECT_EQ(FailureText(missing.error, "Error opening file", "/nonexistent/folder/F.CSV"),
              "Error opening file - /nonexistent/folder/F.CSV");
    EXPECT_EQ(LoadDataLoggerCsvFile(DATAVIEW_FIXTURES).error, LoadError::FileOpen); // a folder
    EXPECT_TRUE(MessageOf(LoadError::None).key.empty());
}

// A file larger than the loader takes: one of 8 GiB is refused unread, one
// without end (a /proc file whose size reads 0) after the most the loader
// takes, within a memory limit under which reading on would end the process.
TEST(LoaderEdgeCases, AFileLargerThanTheLoaderTakesIsRefused) {
    if (!testsupport::kCanLimitMemory)
        GTEST_SKIP() << "the sanitizers' address space cannot be limited";
    std::string folder = (std::filesystem::temp_directory_path() / "loader-large-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const testsupport::OversizedInputs inputs(folder);
    for (const std::string& path : {inputs.sparse, inputs.endless})
        EXPECT_EQ(testsupport::RunUnderMemoryLimit(
                      kMaxLoadedFileBytes * 2,
                      [&] { return LoadDataLoggerCsvFile(path).error == LoadError::FileTooLarge; }),
                  "")
            << path;
    std::filesystem::remove_all(folder);
    EXPECT_EQ(MessageOf(LoadError::FileTooLarge).key, "IDS_ERR_FILEOPEN");
    EXPECT_EQ(
        FailureText(LoadError::FileTooLarge, "Error opening file", inputs.sparse, " (larger than 512 MiB)"),
        "Error opening file - " + inputs.sparse + " (larger than 512 MiB)");
}

// A file is only read: through a link to it too.
TEST(LoaderEdgeCases, LoadsAFileFromItsPathOrThroughALink) {
    std::string folder = (std::filesystem::temp_directory_path() / "loader-link-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string link = folder + "/LINK.CSV";
    std::filesystem::create_symlink(std::string(DATAVIEW_FIXTURES) + "/classic_gauge.csv", link);
    for (const std::string& path : {std::string(DATAVIEW_FIXTURES) + "/classic_gauge.csv", link}) {
        const DataFileLoadResult result = LoadDataLoggerCsvFile(path);
        ASSERT_TRUE(result.Ok()) << path;
        EXPECT_EQ(result.file.ReadingRowCount(), 8);
    }
    std::filesystem::remove_all(folder);
}

TEST(LoaderEdgeCases, EveryTableHoldsWhatTheFileHolds) {
    // DAC tables past row 50, 75 B-scan tables, 32 setups, 150 segments.
    std::string flaw = DetailedHead("47-312", 0, 0) + NotesSection({}) + ReadingHeader(kFlawHeader);
    for (int i = 0; i < 150; ++i) {
        flaw += FlawRow("F" + std::to_string(i), i % 2 == 0, i % 2 == 1);
        flaw +=
            i % 2 == 0 ? Waveform4D(12, false, true, false) : BScanTableLines(1 + i % 5, kFlawHeader, false);
    }
    flaw += FlawRow("LAST", false, false);
    for (int s = 0; s < 32; ++s)
        flaw += FlawSetup(s, "0.23300 IN/US");
    const DataLoggerCsvFile f = LoadBothLineEnds(flaw);
    ASSERT_EQ(f.ReadingRowCount(), 151);
    EXPECT_EQ(EntryAt(f.dacRows, 148).size(), 3u);
    ASSERT_EQ(f.bScanTables.size(), 75u);
    for (std::size_t k = 0; k < f.bScanTables.size(); ++k) {
        EXPECT_EQ(f.bScanTables[k].readingRow, static_cast<int>(2 * k + 1));
        EXPECT_EQ(f.bScanTables[k].positions.size(), (2 * k + 1) % 5 + 1);
    }
    EXPECT_EQ(f.flawSetups.size(), 32u);

    std::string classic = kClassicHead + Header(300, 0) + "ID,B SCAN,SETUP #,\n";
    for (int i = 0; i < 150; ++i)
        classic += std::to_string(2 * i) + ",START,1,\n" + std::to_string(2 * i + 1) + ",STOP MIN,32,\n";
    classic += "\nSetup #,Units,\n";
    for (int s = 1; s <= 32; ++s)
        classic += std::to_string(s) + ",IN,\n";
    const DataLoggerCsvFile g = LoadBothLineEnds(classic);
    EXPECT_EQ(g.ReadingRowCount(), 300);
    ASSERT_EQ(g.segments.size(), 150u);
    EXPECT_EQ(g.segments[149], (BScanSegment{.start = 298, .end = 299, .minRow = 299, .zeroRow = 0}));
    EXPECT_EQ(g.SegmentHolding(298), 149);
    EXPECT_EQ(g.firstMinRow, 1);
    ASSERT_EQ(g.setupRows.size(), 32u);
    EXPECT_EQ(g.setupRows[31][0], "32");
}

TEST(LoaderEdgeCases, ColumnNamesBeyondTheLimitAreNotKeptButEveryCellIs) {
    std::string names = "ID,UNITS,NOTE";
    std::string cells = "2,IN,0";
    for (std::size_t c = 3; c < kMaxColumnNames + 10; ++c) {
        names += ",C" + std::to_string(c);
        cells += "," + std::to_string(c);
    }
    const DataLoggerCsvFile f =
        LoadBothLineEnds(kClassicHead + Header(2) + names + ",A SCAN,\n1,\n" + cells + ",x,y,\n");
    EXPECT_EQ(f.columnNames.size(), kMaxColumnNames);
    EXPECT_EQ(f.aScanCol, -1);
    EXPECT_EQ(f.readingRows[0].size(), kMaxColumnNames);
    EXPECT_EQ(f.readingRows[0][1], "-");
    EXPECT_EQ(f.readingRows[1].size(),
              kMaxColumnNames + 12); // its ten names past the limit, the A SCAN, x and y
}

// Counts near INT_MAX must end with the file, not loop over them (the test
// run's time limit catches a loop).
TEST(LoaderEdgeCases, HostileCountsEndWithTheFile) {
    const std::string text = std::string(kFlawHead) +
                             "# ID,# Setup,# Notes,\n2147483647,2147483647,2147483647,\nID,A SCAN,B SCAN,\n"
                             "1,ON,\n,MAX DATA [2147483647]\n,1,\n2,OFF,ON,\n";
    EXPECT_TRUE(LoadDataLoggerCsvText(text).Ok());
    const std::string classic =
        std::string(kClassicHead) +
        "# ID,# Setup,# Notes,\n2147483647,2147483647,2147483647,\nID,\n1,\n\nS,\n1,\n";
    const DataFileLoadResult result = LoadDataLoggerCsvText(classic);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.file.setupRows.size(), 1u);
}

TEST(LoaderEdgeCases, BScanReadingWithoutItsTableIsFollowedByTheNextReading) {
    // After the last one the reading table ends; the setups follow.
    const std::string text = "ZOD: 1,Product: 47-310,Version: V1.03,\n" + Header(3, 1) +
                             "ID,B SCAN,A SCAN,\n1,ON,OFF,\n2,OFF,OFF,\n3,ON,OFF,\n\nSETUP #,UNITS,\n0,IN,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 3);
    EXPECT_EQ(f.readingRows[1][0], "2");
    EXPECT_EQ(f.readingRows[2][0], "3");
    EXPECT_TRUE(f.bScanTables.empty());
    EXPECT_EQ(f.setupNames[0], "SETUP #");
    ASSERT_EQ(f.setupRows.size(), 1u);
}

// A section whose reading calls for it begins at its title or header however
// few columns the table has: a header as wide as the column line, or wider,
// is no row.
TEST(LoaderEdgeCases, ASectionTheReadingCallsForBeginsWhateverTheTableWidth) {
    const std::string family = "ZOD: 1,Product: 47-310,Version: V1.03,\n" + Header(2);
    const std::string bScan =
        ",BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX\n,1,0.301,IN,OFF, \n,2,0.290,IN,LOW,MIN\n\n";
    const std::pair<const char*, const char*> tables[] = {
        {"ID,B SCAN,", "1,ON,"},
        {"ID,THICKNESS,B SCAN,A SCAN,", "1,0.3,ON,OFF,"},
        {"ID,THICKNESS,UNITS,ALARM,FAST,B SCAN,", "1,0.3,IN,OFF,OFF,ON,"},
    };
    for (const auto& [columns, row] : tables) {
        SCOPED_TRACE(columns);
        const DataLoggerCsvFile f = LoadBothLineEnds(family + columns + "\n" + row + "\n" + bScan + columns +
                                                     "\n2,\n\nSETUP #,UNITS,\n0,IN,\n");
        EXPECT_EQ(f.ReadingRowCount(), 2);
        EXPECT_EQ(f.bScanTables.size(), 1u);
        EXPECT_EQ(f.bScanTables.empty() ? 0u : f.bScanTables[0].positions.size(), 2u);
        EXPECT_EQ(f.setupRows.size(), 1u);
    }
    // A waveform title under a column line of as many cells.
    const DataLoggerCsvFile g =
        LoadBothLineEnds(kClassicHead + Header(2) +
                         "ID,A SCAN,\n1,ON,\n,MAX DATA [2]\n,1,2,\n,MIN DATA [2]\n,3,4,\n"
                         ",S=1,\nID,A SCAN,\n2,OFF,\n");
    ASSERT_EQ(g.ReadingRowCount(), 2);
    EXPECT_EQ(Cells(EntryAt(g.maxData, 0)), (V{"1", "2"}));
    EXPECT_EQ(Cells(EntryAt(g.minData, 0)), (V{"3", "4"}));
    EXPECT_EQ(g.readingRows[1][0], "2");
}

// Blanks after the last comma of a sample line are no sample: the count is
// read in full and the file goes on as written. Nor is a cell of blanks
// before a comma (a TAB among them), and a line of blanks inside a list is passed over.
TEST(LoaderEdgeCases, BlanksAfterALinesLastCommaAreNoSample) {
    std::string text = DetailedHead("47-310", 24, 20) + ReadingHeader(kCorrosionHeader);
    for (int i = 0; i < 24; ++i)
        text += CorrosionRow("A" + std::to_string(i + 1), "OFF", i % 8 == 0) +
                (i % 8 == 0 ? Waveform3D(21, i, false) : "");
    text += CorrosionSetups(20);
    const DataLoggerCsvFile expected = LoadBothLineEnds(text);
    ASSERT_EQ(expected.ReadingRowCount(), 24);
    ASSERT_EQ(EntryAt(expected.maxData, 0).size(), 21u);
    ASSERT_EQ(expected.setupRows.size(), 20u);

    std::string oneBlank = text;
    oneBlank.insert(oneBlank.find(",\n", oneBlank.find(",MAX DATA")) + 1, " ");
    std::string everyLine;
    for (std::size_t start = 0, lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
        everyLine += text.substr(start, lf - start) + (lf > start && text[lf - 1] == ',' ? " \t\n" : "\n");
    for (const std::string& edited : {oneBlank, everyLine})
        EXPECT_TRUE(LoadBothLineEnds(edited) == expected);

    const DataLoggerCsvFile f =
        LoadBothLineEnds(kClassicHead + Header(1) +
                         "ID,A SCAN,\n1,ON,\n,MAX DATA [20]\n,1,2,3,4,5,6,7,8,9,10,\t\n \t\n"
                         ", ,12,13,14,15,16,17,18,19,20,\n,MIN DATA [1]\n,9,\n");
    EXPECT_EQ(Cells(EntryAt(f.maxData, 0)), (V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "13",
                                               "14", "15", "16", "17", "18", "19", "20"}));
    EXPECT_EQ(Cells(EntryAt(f.minData, 0)), V{"9"});
}
