// Files the system itself writes: templates of both forms, imported reports
// and merged files.
#include <gtest/gtest.h>

#include "LoaderTestSupport.h"

using namespace dataview;
using namespace dataview_test;
using V = std::vector<std::string>;

struct TemplateCase {
    const char* fixture;
    const char* productCode;
    bool family, flaw;
    std::size_t headerCells; // names and values alike
    int readings;
};

class TemplateFile : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateFile, ReadsIdentificationAndHeader) {
    const TemplateCase& c = GetParam();
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture(c.fixture));
    EXPECT_EQ(f.productCode, c.productCode);
    EXPECT_EQ(f.familyGauge, c.family);
    EXPECT_EQ(f.flawDetector, c.flaw);
    EXPECT_EQ(f.headerNames.size(), c.headerCells);
    // The 3D value line ends with its last cell instead of a comma: it still has every cell.
    EXPECT_EQ(f.headerValues.size(), c.headerCells);
    EXPECT_EQ(f.ReadingRowCount(), c.readings);
    EXPECT_TRUE(f.maxData.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateFile,
    testing::Values(TemplateCase{"zod_linear_zenta9.csv", "47-310", true, false, 13, 0},
                    TemplateCase{"zod_3d_zentafd.csv", "47-312", true, true, 21, 0},
                    TemplateCase{"zod_manual_zenta9.csv", "47-310", true, false, 10, 3},
                    TemplateCase{"zod_manual_qlm.csv", "47-313", false, false, 9, 2},
                    TemplateCase{"zod_2dmanual_zenta7.csv", "47-311", true, false, 14, 0},
                    TemplateCase{"zod_linearcpt_zenta9.csv", "47-310", true, false, 16, 0},
                    TemplateCase{"zod_2dcpt_zenta7.csv", "47-311", true, false, 20, 0},
                    TemplateCase{"zod_boiler_zentafd.csv", "47-312", true, true, 21, 0},
                    TemplateCase{"zod_2d_qlm.csv", "47-313", false, false, 16, 0},
                    TemplateCase{"zod_4dmanual_zenta9.csv", "47-310", true, false, 20, 0},
                    TemplateCase{"classic_linear_template.csv", "47-306", false, false, 11, 0},
                    TemplateCase{"classic_2d_template.csv", "47-308", false, false, 14, 0},
                    TemplateCase{"classic_3d_template.csv", "47-307", false, false, 17, 0},
                    TemplateCase{"classic_boiler_template.csv", "", false, false, 18, 0}));

TEST(TemplateFile, ManualIdTablesLoadTheirIdsWithEmptyCells) {
    const DataLoggerCsvFile zenta9 = LoadBothLineEnds(Fixture("zod_manual_zenta9.csv"));
    ASSERT_EQ(zenta9.ReadingRowCount(), 3);
    EXPECT_EQ(zenta9.readingRows[2][0], "P3");
    EXPECT_EQ(zenta9.readingRows[2].size(), 18u);
    EXPECT_EQ(zenta9.readingRows[2][17], "-");
    // The heading's " B SCAN" and " A SCAN" begin with a blank and are not those columns.
    EXPECT_EQ(zenta9.bScanCol, -1);
    EXPECT_EQ(zenta9.aScanCol, -1);
    EXPECT_EQ(zenta9.noteCol, 7);

    // QLM rows have 17 cells under 12 names; the file has no "# Notes" column.
    const DataLoggerCsvFile qlm = LoadBothLineEnds(Fixture("zod_manual_qlm.csv"));
    ASSERT_EQ(qlm.ReadingRowCount(), 2);
    EXPECT_EQ(qlm.readingRows[1].size(), 17u);
    EXPECT_EQ(qlm.readingRows[1][0], "Q2");
    EXPECT_TRUE(qlm.noteRows.empty());
}

TEST(TemplateFile, TheTemplatesMixedCaseNotesTitleIsNoDesignatorBlock) {
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("zod_linear_zenta9.csv"));
    EXPECT_TRUE(f.noteNames.empty());
    EXPECT_EQ(f.headerValues[10], "2");
}

TEST(ImportedFile, LinearReportReadsRowsAndTheSetupBeforeTheEndMark) {
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("import_linear.csv"));
    EXPECT_EQ(f.productCode, "RVK-27");
    EXPECT_EQ(f.headerNames[0], "Filename");
    EXPECT_EQ(f.headerValues[4], "4");
    // "# ID" counts a location-0 line that has no row; the blank line ends the table.
    ASSERT_EQ(f.ReadingRowCount(), 3);
    EXPECT_EQ(Cells(f.readingRows[1]),
              (V{"0002", "0.260", "IN", "OFF", "OFF", "STD", "OFF", "0", "1", "STD", "OFF", "OFF"}));
    EXPECT_EQ(f.setupNames.size(), 12u);
    EXPECT_EQ(f.setupNames[0], "Setup #");
    ASSERT_EQ(f.setupRows.size(), 1u);
    // The setup line ends without a comma: its last cell still counts.
    EXPECT_EQ(Cells(f.setupRows[0]),
              (V{"1", "IN", "0.2330", "0.5", "0.1", "0.5", "20", "1", "61", "D790", "0", "0"}));
    EXPECT_TRUE(f.noteRows.empty());
}

TEST(ImportedFile, GridReportReadsColumnMajorRows) {
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("import_2d.csv"));
    ASSERT_EQ(f.ReadingRowCount(), 4);
    EXPECT_EQ(f.readingRows[0][0], "A0001");
    EXPECT_EQ(f.readingRows[3][0], "B0002");
    EXPECT_EQ(f.readingRows[3][2], "MM");
    ASSERT_EQ(f.setupRows.size(), 1u);
    EXPECT_EQ(f.setupRows[0][1], "MM");
}

TEST(MergedFile, GridMergeLoadsItsHeaderAndNoReadings) {
    const DataFileLoadResult grid = LoadDataLoggerCsvText(textfile::ToCrLf(Fixture("merged_grid.csv")));
    ASSERT_TRUE(grid.Ok());
    EXPECT_EQ(Cells(grid.file.headerNames), (V{"", "A", "B", "C", "D"}));
    EXPECT_EQ(Cells(grid.file.headerValues), (V{"1", "a", "b", "c", "d"}));
    EXPECT_EQ(grid.file.ReadingRowCount(), 0);
}

TEST(MergedFile, MergedGaugeFileWhoseFirstLineBecameTheMergeHeaderListsItsReadings) {
    // The merge replaces the identification line by its header line ","; the
    // count columns then lie on the line that is read as the values line,
    // which bounds nothing: the table is read as the file holds it.
    const DataLoggerCsvFile f = LoadBothLineEnds(Fixture("merged_gauge.csv"));
    EXPECT_EQ(f.productCode, "RVK-27");
    EXPECT_EQ(Cells(f.headerNames), V{""});
    EXPECT_EQ(f.headerValues[0], "Filename");
    ASSERT_EQ(f.ReadingRowCount(), 8);
    EXPECT_EQ(f.readingRows[7][0], "0008");
    EXPECT_EQ(f.setupRows.size(), 2u);
}
