// Files as the gauges write them: classic thickness files with B-scan
// segments, family files with B-scan tables and the notes designator block.
#include <gtest/gtest.h>

#include "LoaderTestSupport.h"

using namespace dataview;
using namespace dataview_test;
using V = std::vector<std::string>;

TEST(ClassicGaugeFile, ReadsHeaderTableWaveformsSetupsAndNotes) {
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("classic_gauge.csv"));
    EXPECT_EQ(f.productCode, "47-306");
    EXPECT_FALSE(f.familyGauge);
    EXPECT_FALSE(f.flawDetector);
    // The classic fixture's 2D header has eleven names, and its first value is the file name.
    EXPECT_EQ(f.headerNames.size(), 11u);
    EXPECT_EQ(f.headerValues[0], "TANK1.CSV");
    EXPECT_EQ(Cells(f.columnNames), (V{"ID", "THICKNESS", "UNITS", "ALARM", "DIFF", "GAIN", "FAST", "NOTE #",
                                       "SETUP #", "MEAS MODE", "B SCAN", "A SCAN"}));
    // Column indices are positions in columnNames, counted from 0. NOTE # is the eighth name, so
    // its index is 7, and A SCAN, the last, is 11.
    EXPECT_EQ((std::vector<int>{f.thicknessCol, f.unitsCol, f.alarmCol, f.noteCol, f.setupCol, f.measModeCol,
                                f.bScanCol, f.aScanCol}),
              (std::vector<int>{1, 2, 3, 7, 8, 9, 10, 11}));

    ASSERT_EQ(f.ReadingRowCount(), 8);
    EXPECT_EQ(Cells(f.readingRows[0]),
              (V{"0001", "0.250", "IN", "OFF", "OFF", "STD", "OFF", "1", "1", "STD", "OFF", "ON"}));
    // Empty cells show "-", other blanks stay, short rows are padded.
    EXPECT_EQ(Cells(f.readingRows[6]),
              (V{"0007", "-", "  ", "5.00", "-", "-", "-", "-", "-", "-", "-", "-"}));
    // Reading 8 has fewer cells than the column line, so it is padded with "-" up to the 12 names.
    EXPECT_EQ(Cells(f.readingRows[7]),
              (V{"0008", "0.255", "IN", "OFF", "-", "-", "-", "-", "-", "-", "-", "-"}));

    EXPECT_EQ(Cells(EntryAt(f.maxData, 0)),
              (V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(Cells(EntryAt(f.minData, 0)),
              (V{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // The settings keep the line's leading comma as an empty first cell, while the sample lists
    // hold only values.
    EXPECT_EQ(Cells(EntryAt(f.aScanSettings, 0)),
              (V{"", "DELAY=0.000IN", "RANGE=1.000IN", "WAVEFORM=FILLED"}));
    // Reading 1 has no PEAK MAX list, so EntryAt gives an empty one.
    EXPECT_TRUE(EntryAt(f.peakMaxData, 0).empty());
    // After a B-scan reading without A-scan a classic file's later waveforms are passed over.
    EXPECT_TRUE(EntryAt(f.maxData, 5).empty());
    EXPECT_TRUE(EntryAt(f.aScanSettings, 5).empty());

    EXPECT_TRUE(f.hasBScan);
    // The classic file's B-scan comes out as segments over reading rows counted from 0, and no
    // tables are built. firstMinRow repeats the first segment's minRow.
    EXPECT_EQ(f.segments, (std::vector<BScanSegment>{{.start = 1, .end = 4, .minRow = 1, .zeroRow = 2}}));
    EXPECT_EQ(f.firstMinRow, 1);
    EXPECT_TRUE(f.bScanTables.empty());

    // These names keep the fixture's mixed case, while the family file's setup and note names
    // below are in capitals.
    EXPECT_EQ(Cells(f.setupNames),
              (V{"Setup #", "Units", "Velocity", "Diff Ref", "Low Alarm", "High Alarm"}));
    ASSERT_EQ(f.setupRows.size(), 2u);
    EXPECT_EQ(Cells(f.setupRows[1]), (V{"2", "MM", "5918", "12.70", "2.54", "12.70"}));
    EXPECT_EQ(Cells(f.noteNames), (V{"Note #", "Note Text"}));
    ASSERT_EQ(f.noteRows.size(), 2u);
    EXPECT_EQ(Cells(f.noteRows[0]), (V{"1", "CORROSION"}));
    EXPECT_EQ(Cells(f.noteRows[1]), (V{"2", "PITTING"}));
}

TEST(FamilyGaugeFile, ReadsBScanTablesAndTheDesignatorNotes) {
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("family_gauge.csv"));
    EXPECT_EQ(f.productCode, "47-311");
    EXPECT_TRUE(f.familyGauge);
    EXPECT_FALSE(f.flawDetector);
    ASSERT_EQ(f.ReadingRowCount(), 4);
    // An empty cell of a family row reads as "-" too.
    EXPECT_EQ(Cells(f.readingRows[1]), (V{"2", "0.300", "IN", "OFF", "OFF", "-", "0", "ON", "OFF"}));
    EXPECT_EQ(Cells(f.readingRows[3]), (V{"4", "0.320", "IN", "HIGH", "OFF", "AB", "0", "ON", "OFF"}));
    EXPECT_EQ(Cells(EntryAt(f.maxData, 0)), (V{"10", "20", "30", "40"}));
    EXPECT_EQ(Cells(EntryAt(f.minData, 0)), (V{"1", "2", "3", "4"}));
    // The settings line's leading comma gives an empty first cell here as well.
    EXPECT_EQ(Cells(EntryAt(f.aScanSettings, 0)), (V{"", "DELAY=0.000IN", "RANGE=1.000IN"}));

    EXPECT_TRUE(f.hasBScan);
    EXPECT_EQ(Cells(f.bScanColumnNames), (V{"BSCAN INDEX", "THICKNESS", "UNITS", "ALARM", "MIN/MAX"}));
    // The B-scan column indices start at 0 on BSCAN INDEX, the first of the names the table line
    // holds.
    EXPECT_EQ((std::vector<int>{f.bScanIndexCol, f.bScanThicknessCol, f.bScanUnitsCol, f.bScanAlarmCol}),
              (std::vector<int>{0, 1, 2, 3}));
    // Each table with the row of the reading it follows.
    ASSERT_EQ(f.bScanTables.size(), 2u);
    EXPECT_EQ(f.bScanTables[0].readingRow, 1);
    EXPECT_EQ(f.bScanTables[1].readingRow, 3);
    // BScanTableOf maps a reading row to an index into bScanTables. Row 3 maps to table 1, and row
    // 2, which has no table, maps to -1.
    EXPECT_EQ(f.BScanTableOf(3), 1);
    EXPECT_EQ(f.BScanTableOf(2), -1);
    ASSERT_EQ(f.bScanTables[0].positions.size(), 3u);
    // The mark " " after the last comma is no cell.
    EXPECT_EQ(Cells(f.bScanTables[0].positions[0]), (V{"1", "0.301", "IN", "OFF"}));
    EXPECT_EQ(Cells(f.bScanTables[0].positions[1]), (V{"2", "0.290", "IN", "LOW", "MIN"}));
    ASSERT_EQ(f.bScanTables[1].positions.size(), 1u);
    EXPECT_EQ(Cells(f.bScanTables[1].positions[0]), (V{"1", "0.321", "IN", "HIGH"}));
    // Here the B-scan lives only in tables, and the segment list stays empty.
    EXPECT_TRUE(f.segments.empty());
    // The table after a B-scan reading continues after the repeated column line.
    EXPECT_EQ(f.readingRows[2][0], "3");

    EXPECT_EQ(Cells(f.setupNames), (V{"SETUP #", "UNITS", "VELOCITY"}));
    ASSERT_EQ(f.setupRows.size(), 1u);
    EXPECT_EQ(Cells(f.setupRows[0]), (V{"0", "IN", "0.23300"}));
    EXPECT_EQ(Cells(f.noteNames), (V{"NOTES DESIGNATOR", "NOTE TEXT"}));
    ASSERT_EQ(f.noteRows.size(), 3u);
    // Designator notes are not split into cells. Each row is one cell holding its whole line,
    // trailing comma included, where a classic note row gives two cells.
    EXPECT_EQ(Cells(f.noteRows[0]), V{"A,INLET,"});
    EXPECT_EQ(Cells(f.noteRows[1]), V{"B,OUTLET,"});
    // Designator C has no text but still makes a row.
    EXPECT_EQ(Cells(f.noteRows[2]), V{"C,,"});
}
