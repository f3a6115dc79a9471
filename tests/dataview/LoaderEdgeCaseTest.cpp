// The loader's edge cases: line and cell rules, waveform titles and stops,
// failures, capacities and hostile counts.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "LoaderTestSupport.h"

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
    EXPECT_EQ(f.segmentCount, 0);
}

TEST(LoaderEdgeCases, MissingCountColumnsCountZero) {
    // Column 0's value is never taken for a missing "# ID".
    const DataLoggerCsvFile f = LoadBothLineEnds("3,Type,\n3,LINEAR,\n\nID,\n1,\n2,\n3,\n");
    EXPECT_EQ(f.ReadingRowCount(), 0);
    EXPECT_TRUE(f.setupRows.empty());
}

TEST(LoaderEdgeCases, TableEndsAtABlankLineOrTheEndOfTheFile) {
    const std::string rows = "ID,THICKNESS,\n1,0.1,\n2,0.2,\n3,0.3,\n";
    EXPECT_EQ(LoadBothLineEnds(kClassicHead + Header(5) + rows + "\n4,0.4,\n").ReadingRowCount(), 3);
    EXPECT_EQ(LoadBothLineEnds(kClassicHead + Header(5) + rows).ReadingRowCount(), 3);
    EXPECT_EQ(LoadBothLineEnds(kClassicHead + Header(5) + "no column line\n").ReadingRowCount(), 0);
}

TEST(LoaderEdgeCases, WaveformTitlesCountsAndStopLines) {
    const std::string head = kClassicHead + Header(3) + "ID,A SCAN,\n";
    std::string text = head + "1,ON,\n\n,MAX DATA [250][0][0]\n,";
    for (int i = 0; i < 250; ++i)
        text += "7,";
    // Without a bracket the count is 180.
    text += "\n,\n,MIN DATA\n,";
    for (int i = 0; i < 180; ++i)
        text += "8,";
    // A MAX list that meets a MIN title before its count ends there.
    text += "\n,K=V,\nID,A SCAN,\n2,ON,\n,MAX DATA [5]\n,1,2,\n,MIN DATA [2]\n,3,4,\n,S=1\nID,\n"
            "3,ON,\n,MAX DATA [4]\n,1,2,";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 3);
    EXPECT_EQ(f.maxData[0].size(), 250u);
    EXPECT_EQ(f.minData[0].size(), 180u);
    EXPECT_EQ(Cells(f.aScanSettings[0]), (V{"", "K=V"}));
    EXPECT_EQ(Cells(f.maxData[1]), (V{"1", "2"}));
    EXPECT_EQ(Cells(f.minData[1]), (V{"3", "4"}));
    EXPECT_EQ(Cells(f.aScanSettings[1]), (V{"", "S=1"}));
    // The file ends inside a sample list: the samples found stay.
    EXPECT_EQ(Cells(f.maxData[2]), (V{"1", "2"}));
}

TEST(LoaderEdgeCases, ASampleListEndsAtTheFirstLineThatHoldsNoSamples) {
    // MIN without samples before its settings line; PEAK without samples before the DAC table.
    const std::string thickness = kClassicHead + Header(2) +
                                  "ID,A SCAN,\n1,ON,\n,MAX DATA [0]\n, 7 ,-8,\n,MIN DATA [0]\n,\n,DELAY=1,\n"
                                  "ID,A SCAN,\n2,OFF,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(thickness);
    ASSERT_EQ(f.ReadingRowCount(), 2);
    EXPECT_EQ(Cells(f.maxData[0]), (V{" 7 ", "-8"}));
    EXPECT_TRUE(f.minData[0].empty());
    EXPECT_EQ(Cells(f.aScanSettings[0]), (V{"", "DELAY=1"}));
    const std::string flaw = std::string(kFlawHead) + Header(1) +
                             "ID,A SCAN,\n1,ON,\n,MAX DATA [1]\n,5,\n,MIN DATA [1]\n,4,\n"
                             ",PEAK MAX DATA [0]\n,\n,DAC,ASME\n,THICKNESS,AMPLITUDE\n, 0.29 IN,400,200\n\n";
    const DataLoggerCsvFile g = LoadBothLineEnds(flaw);
    EXPECT_TRUE(g.peakMaxData[0].empty());
    EXPECT_EQ(Cells(g.dacRows[0]), V{", 0.29 IN,400,200"});
}

TEST(LoaderEdgeCases, EveryReadingOfALongTableIsKept) {
    std::string text = kClassicHead + Header(10001) + "ID,THICKNESS,\n";
    for (int i = 1; i <= 10001; ++i)
        text += std::to_string(i) + ",0.250,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text + "\nSetup #,Units,\n");
    ASSERT_EQ(f.ReadingRowCount(), 10001);
    EXPECT_EQ(f.readingRows[10000][0], "10001");
    EXPECT_EQ(f.maxData.size(), 10001u);
}

TEST(LoaderEdgeCases, SettingsLineNeedsAnEqualsSignElseTheLineStaysCurrent) {
    const std::string text = kClassicHead + Header(2) +
                             "ID,A SCAN,\n1,ON,\n,MAX DATA [2]\n,1,2,\n,,\n\n,MIN DATA [2]\n,3,4,\n,\n"
                             "ID,A SCAN,\n2,OFF,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 2);
    EXPECT_EQ(Cells(f.minData[0]), (V{"3", "4"})); // no-text lines before the MIN title passed over
    EXPECT_TRUE(f.aScanSettings[0].empty());
    EXPECT_EQ(f.readingRows[1][0], "2");
}

TEST(LoaderEdgeCases, MissingTitleEndsTheSectionAndTheTableGoesOn) {
    const std::string text = kClassicHead + Header(2) + "ID,A SCAN,\n1,ON,\nID,A SCAN,\n2,OFF,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 2);
    EXPECT_TRUE(f.maxData[0].empty());
}

TEST(LoaderEdgeCases, DacSearchStopsAtTheNotesDesignatorLine) {
    const std::string text =
        kFlawHead + Header(1, 0, 2) +
        "ID,A SCAN,\n1,ON,\n,MAX DATA [1]\n,5,\n,MIN DATA [1]\n,6,\n,\n"
        ",PEAK MAX DATA [1]\n,7,\n,\n,GATE 1 MTI,LOS\n\nNOTES DESIGNATOR,NOTE TEXT\nA,X\nB,Y\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 1);
    EXPECT_EQ(Cells(f.peakMaxData[0]), V{"7"});
    EXPECT_TRUE(f.dacRows[0].empty());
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
    ASSERT_EQ(f.setupKeys.size(), 2u);
    EXPECT_EQ(Cells(f.setupKeys[1]), (V{"SETUP", "GAIN"}));
    EXPECT_EQ(Cells(f.setupValues[1]), (V{"1", "24.5 DB"}));
    EXPECT_EQ(f.velocity, "5918 M/S"); // from a block past the table's capacity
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

TEST(LoaderEdgeCases, AFileOf4GiBOrMoreIsRefusedUnread) {
    char folder[] = "/tmp/loader-large-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/HUGE.CSV";
    { std::ofstream(path) << "ID,\n"; }
    std::filesystem::resize_file(path, std::uintmax_t(4) << 30); // sparse: no disk and never read
    const DataFileLoadResult result = LoadDataLoggerCsvFile(path);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.error, LoadError::FileTooLarge);
    EXPECT_EQ(MessageOf(result.error).key, "IDS_ERR_FILEOPEN");
    EXPECT_EQ(FailureText(result.error, "Error opening file", path),
              "Error opening file - " + path + " (4 GiB or more)");
}

TEST(LoaderEdgeCases, LoadsAFileFromItsPath) {
    const DataFileLoadResult result =
        LoadDataLoggerCsvFile(std::string(DATAVIEW_FIXTURES) + "/classic_gauge.csv");
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.file.ReadingRowCount(), 8);
}

TEST(LoaderEdgeCases, FullTablesPassOverTheRestAndStillReadTheSetupsAndNotes) {
    DataFileCapacity small;
    small.readingRows = 2;
    small.setupLines = 1;
    small.noteLines = 1;
    const DataLoggerCsvFile classic = LoadBothLineEnds(Fixture("classic_gauge.csv"), small);
    EXPECT_EQ(classic.ReadingRowCount(), 2);
    EXPECT_EQ(classic.maxData.size(), 2u);
    EXPECT_EQ(classic.segmentEnd[0], 0); // the segment lies past the table
    EXPECT_EQ(classic.setupNames[0], "Setup #");
    ASSERT_EQ(classic.setupRows.size(), 1u);
    ASSERT_EQ(classic.noteRows.size(), 1u);

    small.bScanTables = 1;
    small.bScanRowsPerTable = 2;
    small.readingRows = 10;
    const DataLoggerCsvFile family = LoadBothLineEnds(Fixture("family_gauge.csv"), small);
    EXPECT_EQ(family.lastBScanBlock, 1);
    ASSERT_EQ(family.bScanBlockRows.size(), 1u);
    EXPECT_EQ(family.bScanBlockRows[0].size(), 2u);
    EXPECT_EQ(family.segmentEnd[0], 1);
    EXPECT_EQ(family.ReadingRowCount(), 4);
}

TEST(LoaderEdgeCases, ColumnNamesBeyondTheCapacityAreNotKept) {
    DataFileCapacity capacity;
    capacity.columns = 3;
    const DataLoggerCsvFile f = LoadBothLineEnds(
        kClassicHead + Header(2) + "ID,UNITS,NOTE,A SCAN,B,\n1,\n2,IN,0,ON,x,y,\n", capacity);
    EXPECT_EQ(Cells(f.columnNames), (V{"ID", "UNITS", "NOTE"}));
    EXPECT_EQ(f.aScanCol, -1);
    EXPECT_EQ(Cells(f.readingRows[0]), (V{"1", "-", "-"}));
    EXPECT_EQ(f.readingRows[1].size(), 6u);
}

TEST(LoaderEdgeCases, SegmentTablesHoldAHundredSegments) {
    std::string text = kClassicHead + Header(300) + "ID,B SCAN,\n";
    for (int i = 0; i < 150; ++i)
        text += std::to_string(2 * i) + ",START,\n" + std::to_string(2 * i + 1) + ",STOP MIN,\n";
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    EXPECT_EQ(f.ReadingRowCount(), 300);
    EXPECT_EQ(f.segmentCount, kSegmentSlots);
    EXPECT_EQ(f.segmentStart[99], 198);
    EXPECT_EQ(f.segmentEnd[99], 199);
    EXPECT_EQ(f.segmentMinRow[99], 199);
    EXPECT_EQ(f.firstMinRow, 1);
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
    EXPECT_EQ(f.lastBScanBlock, 1);
    EXPECT_TRUE(f.bScanBlockRows[0].empty());
    EXPECT_EQ(f.setupNames[0], "SETUP #");
    ASSERT_EQ(f.setupRows.size(), 1u);
}
