// The converter's detailed output opens in the data view: thickness gauges
// with 180- and 200-point waveforms, the flaw detector with PEAK samples, DAC
// tables, B-scan tables and setup blocks.
#include <gtest/gtest.h>

#include "DetailedExportText.h"
#include "LoaderTestSupport.h"

using namespace dataview;
using namespace dataview_test;
using V = std::vector<std::string>;

namespace {
V SampleTexts(int count, int seed) {
    V texts;
    for (int s : Samples(count, seed))
        texts.push_back(std::to_string(s));
    return texts;
}
} // namespace

TEST(ConverterOutput, CorrosionGaugeFileWith180And200PointWaveforms) {
    const std::string text = DetailedHead("47-310", 4, 2) + NotesSection({"INLET", "OUTLET"}) +
                             ReadingHeader(kCorrosionHeader) + CorrosionRow("A1", "OFF", true) +
                             Waveform3D(180, 1, false) + CorrosionRow("A2", "OFF", false) +
                             CorrosionRow("A3", "OFF", true) + Waveform3D(200, 3, false) +
                             CorrosionRow("A4", "OFF", true) + Waveform3D(12, 5, true) + CorrosionSetups(2);
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    EXPECT_EQ(f.productCode, "47-310");
    EXPECT_TRUE(f.familyGauge);
    EXPECT_FALSE(f.flawDetector);
    EXPECT_EQ(f.headerNames.size(), 17u);
    EXPECT_EQ(f.headerValues.size(), 17u);
    EXPECT_EQ(f.columnNames.size(), 18u);

    ASSERT_EQ(f.ReadingRowCount(), 4);
    // The row's last cell has no comma after it.
    EXPECT_EQ(Cells(f.readingRows[0]), (V{"A1", "0.250", "IN", "OFF", "OFF", "STD ", "OFF", "AC", "0", "STD",
                                          "OFF", "ON", "-", "-", "0.240", "MIN", "0.260", "MAX"}));
    EXPECT_EQ(Cells(EntryAt(f.maxData, 0)), SampleTexts(180, 1));
    EXPECT_EQ(Cells(EntryAt(f.minData, 0)), SampleTexts(180, 2));
    EXPECT_TRUE(EntryAt(f.maxData, 1).empty());
    EXPECT_EQ(Cells(EntryAt(f.maxData, 2)), SampleTexts(200, 3));
    EXPECT_EQ(Cells(EntryAt(f.minData, 2)), SampleTexts(200, 4));
    EXPECT_EQ(Cells(EntryAt(f.maxData, 3)), SampleTexts(12, 5));
    for (int row : {0, 2, 3}) {
        ASSERT_EQ(EntryAt(f.aScanSettings, row).size(), 11u) << row;
        EXPECT_EQ(EntryAt(f.aScanSettings, row)[1], "DELAY=0.000IN");
        EXPECT_EQ(EntryAt(f.aScanSettings, row)[10], "WAVEFORM=FILLED");
    }
    EXPECT_TRUE(EntryAt(f.aScanSettings, 1).empty());

    EXPECT_EQ(f.setupNames.size(), 21u);
    ASSERT_EQ(f.setupRows.size(), 2u);
    EXPECT_EQ(f.setupRows[1][0], "1");
    EXPECT_EQ(f.setupRows[1][20], "THICKNESS");
    // The notes come before the table; the designator pass finds them.
    EXPECT_EQ(Cells(f.noteNames), (V{"NOTES DESIGNATOR", "NOTE TEXT"}));
    ASSERT_EQ(f.noteRows.size(), 16u);
    EXPECT_EQ(Cells(f.noteRows[0]), V{"A,INLET"});
    EXPECT_EQ(Cells(f.noteRows[1]), V{"B,OUTLET"});
    EXPECT_EQ(Cells(f.noteRows[15]), V{"P,"});
}

TEST(ConverterOutput, FlawDetectorFileWithPeakDacBScanAndSetupBlocks) {
    const std::string text =
        DetailedHead("47-312", 5, 2) + NotesSection({"WELD"}) + ReadingHeader(kFlawHeader) +
        FlawRow("A1", true, false) + Waveform4D(12, true, true, false) + FlawRow("A2", true, false) +
        Waveform4D(15, false, true, false) + FlawRow("A3", false, true) +
        BScanTableLines(3, kFlawHeader, false) + FlawRow("A4", false, false) + FlawRow("A5", true, false) +
        Waveform4D(12, true, false, true) + FlawSetup(0, "0.23300 IN/US") + FlawSetup(3, "0.12000 IN/US");
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    EXPECT_TRUE(f.familyGauge);
    EXPECT_TRUE(f.flawDetector);
    // "NOTES" is the note column; absent columns are -1.
    EXPECT_EQ((std::vector<int>{f.noteCol, f.setupCol, f.unitsCol, f.aScanCol, f.bScanCol}),
              (std::vector<int>{9, 8, 1, 10, 11}));
    EXPECT_EQ((std::vector<int>{f.thicknessCol, f.alarmCol, f.measModeCol}), (std::vector<int>{-1, -1, -1}));

    ASSERT_EQ(f.ReadingRowCount(), 5);
    EXPECT_EQ(Cells(EntryAt(f.maxData, 0)), SampleTexts(12, 5));
    EXPECT_EQ(Cells(EntryAt(f.minData, 0)), SampleTexts(12, 6));
    EXPECT_EQ(Cells(EntryAt(f.peakMaxData, 0)), SampleTexts(12, 7));
    const V dac{",0.000 IN,400,0", ",0.500 IN,300,812", ",1.000 IN,200,1624"};
    EXPECT_EQ(Cells(EntryAt(f.dacRows, 0)), dac);
    // Without PEAK samples only gate and short lines lead to the DAC line.
    EXPECT_EQ(EntryAt(f.maxData, 1).size(), 15u);
    EXPECT_TRUE(EntryAt(f.peakMaxData, 1).empty());
    EXPECT_EQ(Cells(EntryAt(f.dacRows, 1)), dac);
    EXPECT_TRUE(EntryAt(f.aScanSettings, 0).empty());

    // The B-scan table keeps its own columns; the reading table's stay as they were.
    ASSERT_EQ(f.bScanTables.size(), 1u);
    EXPECT_EQ(f.bScanTables[0].readingRow, 2);
    ASSERT_EQ(f.bScanTables[0].positions.size(), 3u);
    EXPECT_EQ(Cells(f.bScanTables[0].positions[1]), (V{"2", "0.202", "IN", "OFF", "MIN"}));
    EXPECT_EQ(f.bScanThicknessCol, 1);
    EXPECT_EQ(f.bScanAlarmCol, 3);
    EXPECT_EQ(f.readingRows[3][0], "A4");

    // The last reading's PEAK samples are followed by the setup blocks, not a DAC table.
    EXPECT_EQ(Cells(EntryAt(f.peakMaxData, 4)), SampleTexts(12, 7));
    EXPECT_TRUE(EntryAt(f.dacRows, 4).empty());
    ASSERT_EQ(f.flawSetups.size(), 2u);
    ASSERT_NE(f.FlawSetup(0), nullptr);
    EXPECT_EQ(Cells(f.FlawSetup(0)->keys),
              (V{"SETUP", "UNITS", "RESOLUTION", "VELOCITY", "DELAY", "RANGE", "DAC", "DAC MODE"}));
    EXPECT_EQ(Cells(f.FlawSetup(0)->values),
              (V{"0", "IN", "0.01 IN", "0.23300 IN/US", "0.00 IN", "2.00 IN", "ON", "ASME"}));
    EXPECT_EQ(f.FlawSetup(1), nullptr);
    ASSERT_NE(f.FlawSetup(3), nullptr);
    EXPECT_EQ(f.FlawSetup(3)->values[0], "3");
    EXPECT_EQ(f.velocity, "0.12000 IN/US");
    EXPECT_TRUE(f.setupNames.empty());
    ASSERT_EQ(f.noteRows.size(), 16u);
    EXPECT_EQ(Cells(f.noteRows[0]), V{"A,WELD"});
}

TEST(ConverterOutput, AnAScanBlockOfNoSamplesEndsAtItsSettingsLine) {
    // The converter writes titles of count 0 and no sample lines for it.
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("zero_sample_ascan.csv"));
    ASSERT_EQ(f.ReadingRowCount(), 3);
    EXPECT_TRUE(EntryAt(f.maxData, 0).empty());
    EXPECT_TRUE(EntryAt(f.minData, 0).empty());
    ASSERT_FALSE(EntryAt(f.aScanSettings, 0).empty());
    EXPECT_EQ(EntryAt(f.aScanSettings, 0)[1], "DELAY=1.234IN");
    EXPECT_EQ(f.readingRows[1][0], "C2");
    EXPECT_EQ(f.readingRows[2][0], "C3");
    EXPECT_EQ(Cells(EntryAt(f.maxData, 2)), (V{"10", "20", "30"}));
    EXPECT_EQ(Cells(EntryAt(f.minData, 2)), (V{"1", "2", "3"}));
    ASSERT_EQ(f.setupRows.size(), 1u);
    EXPECT_EQ(f.setupRows[0][1], "IN");
}

TEST(ConverterOutput, BScanTablesAreNeverReadingsAndBelongToTheReadingTheyFollow) {
    // C2's table follows a B SCAN cell that reads OFF; C4's follows an ON cell.
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("bscan_after_off.csv"));
    ASSERT_EQ(f.ReadingRowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(f.readingRows[row][0], "C" + std::to_string(row + 1));
    ASSERT_EQ(f.bScanTables.size(), 2u);
    EXPECT_EQ(f.bScanTables[0].readingRow, 1);
    ASSERT_EQ(f.bScanTables[0].positions.size(), 3u);
    // The mark " " after the last comma is no cell.
    EXPECT_EQ(Cells(f.bScanTables[0].positions[2]), (V{"3", "--.---", "IN", "OFF"}));
    EXPECT_EQ(f.bScanTables[1].readingRow, 3);
    ASSERT_EQ(f.bScanTables[1].positions.size(), 2u);
    EXPECT_EQ(Cells(f.bScanTables[1].positions[1]), (V{"2", " 0.21", "IN", "HIGH"}));
    EXPECT_TRUE(f.hasBScan);
    ASSERT_EQ(f.setupRows.size(), 1u);
}

TEST(ConverterOutput, GateLinesAreKnownByTheirShapeNotByTheWordGate) {
    // Without PEAK and DAC data the gate lines are followed by the column line
    // and a reading whose cells name a gate.
    const std::string text = DetailedHead("47-312", 3, 1) + NotesSection({}) + ReadingHeader(kFlawHeader) +
                             FlawRow("A1", true, false) + Waveform4D(12, false, false, false) +
                             FlawRow("A2", false, false) + FlawRow("A3", true, false) +
                             Waveform4D(15, false, false, true) + FlawSetup(0, "0.23300 IN/US");
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 3);
    EXPECT_EQ(f.readingRows[1][0], "A2");
    EXPECT_EQ(f.readingRows[2][0], "A3");
    EXPECT_EQ(EntryAt(f.maxData, 0).size(), 12u);
    EXPECT_EQ(EntryAt(f.maxData, 2).size(), 15u);
    ASSERT_EQ(f.flawSetups.size(), 1u);
    EXPECT_EQ(f.flawSetups[0].values[0], "0");
}

TEST(ConverterOutput, ABScanTableAfterTheLastReadingLeavesTheSetups) {
    // The table follows a B SCAN cell that reads OFF: it is that reading's, and it ends the reading table.
    const std::string text = DetailedHead("47-310", 2, 1) + NotesSection({}) +
                             ReadingHeader(kCorrosionHeader) + CorrosionRow("A1", "OFF", false) +
                             CorrosionRow("A2", "OFF", false) + BScanTableLines(3, kCorrosionHeader, true) +
                             CorrosionSetups(1);
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 2);
    ASSERT_EQ(f.bScanTables.size(), 1u);
    EXPECT_EQ(f.bScanTables[0].readingRow, 1);
    EXPECT_EQ(f.bScanTables[0].positions.size(), 3u);
    ASSERT_EQ(f.setupRows.size(), 1u);
    EXPECT_EQ(f.setupNames[0], "SETUP #");
}

TEST(ConverterOutput, LabelsThatLookLikeTheFormatsOwnLinesStayLabels) {
    // A 2D-MANUAL file whose labels read "ID" and "OD", the notes title and a
    // setup word; its "# ID" is 0. The column line begins a block; the labels
    // are lines inside theirs.
    const std::string text =
        "ZOD: 1,PRODUCT: 47-310,VERSION: V3.03.03\n"
        "FILENAME,TYPE,FILE VERSION,DIM1 LEN,DIM1 # LABELS,DIM2 LEN,DIM2 # LABELS,1ST INC,PATTERN,# ID,"
        "# SETUP,# NOTES,CREATED,LAST SAVED\n"
        "FILE-NAME.CSV,2D-MANUAL,29,2,2,16,2,DIM2,STANDARD,0,1,16,0/0/65516 0:0,0/0/65516 0:0\n\n"
        "DIM1 LABELS:\nID,\nOD,\n\nDIM2 LABELS:\nNOTES DESIGNATOR,\nSETUP,\n\n"
        "DESCRIPTION:,PIPE\nLOCATION:,ID,OD\nINSPECTOR ID:,JD\n" +
        NotesSection({"PIT"}) + ReadingHeader(kCorrosionHeader) +
        CorrosionRow("IDNOTES DESIGNATOR", "OFF", false) + CorrosionRow("IDSETUP", "OFF", false) +
        CorrosionRow("ODNOTES DESIGNATOR", "OFF", false) + CorrosionRow("ODSETUP", "OFF", false) +
        CorrosionSetups(1);
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    EXPECT_EQ(f.columnNames.size(), 18u);
    ASSERT_EQ(f.ReadingRowCount(), 4);
    EXPECT_EQ(f.readingRows[0][0], "IDNOTES DESIGNATOR");
    EXPECT_EQ(f.readingRows[3][0], "ODSETUP");
    EXPECT_EQ(Cells(f.noteRows[0]), V{"A,PIT"});
    ASSERT_EQ(f.setupRows.size(), 1u);
    EXPECT_EQ(f.setupRows[0][0], "0");
}

TEST(ConverterOutput, SectionsAreKnownByTheirShapeWhateverTheIdsHold) {
    // An ID with a comma moves the row's cells one column on: its A SCAN and
    // B SCAN columns read other cells, its sections still follow it. IDs that
    // hold the sections' words stay readings, after an A-scan reading without
    // a section too.
    const std::string text = DetailedHead("47-310", 5, 1) + NotesSection({}) +
                             ReadingHeader(kCorrosionHeader) + CorrosionRow("P,1", "OFF", true) +
                             Waveform3D(12, 1, false) + CorrosionRow("P,2", "ON", false) +
                             BScanTableLines(2, kCorrosionHeader, false) + CorrosionRow("P3", "OFF", true) +
                             CorrosionRow("XMAX DATA [3]", "OFF", false) +
                             CorrosionRow("XBSCAN INDEX,", "OFF", false) + CorrosionSetups(1);
    const DataLoggerCsvFile f = LoadBothLineEnds(text);
    ASSERT_EQ(f.ReadingRowCount(), 5);
    EXPECT_EQ(f.readingRows[0][1], "1");
    EXPECT_EQ(EntryAt(f.maxData, 0).size(), 12u);
    EXPECT_EQ(EntryAt(f.aScanSettings, 0).size(), 11u);
    ASSERT_EQ(f.bScanTables.size(), 1u);
    EXPECT_EQ(f.BScanTableOf(1), 0);
    EXPECT_EQ(f.bScanTables[0].positions.size(), 2u);
    EXPECT_EQ(f.readingRows[2][0], "P3");
    EXPECT_TRUE(EntryAt(f.maxData, 2).empty());
    EXPECT_EQ(f.readingRows[3][0], "XMAX DATA [3]");
    EXPECT_EQ(f.readingRows[4][0], "XBSCAN INDEX");
    EXPECT_EQ(f.setupRows.size(), 1u);
}
