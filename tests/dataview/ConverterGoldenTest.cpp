// The converter's own golden detailed outputs open in the data view: every
// position of the file is a row, every waveform has its samples, and the
// notes and setups are found.
#include <algorithm>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "LoaderTestSupport.h"
#include "datafile/DataFileGrammar.h"

using namespace dataview;
using namespace dataview_test;

namespace {
std::vector<std::filesystem::path> DetailedGoldenFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(CONVERTER_GOLDEN, error))
        if (entry.path().filename().string().find("_detailed") != std::string::npos)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The positions of the golden inputs whose stored # ID is 0: the converter
// writes "# ID" 0 for them and every row all the same.
const std::map<std::string, int> kPositionsWhereIdCountIsZero = {
    {"GRID_2D_CPT_detailed_output.csv", 8},
    {"MANUAL_3D_detailed_output.csv", 2},
};
} // namespace

TEST(ConverterGoldenOutput, EveryDetailedFileLoadsWholly) {
    const std::vector<std::filesystem::path> files = DetailedGoldenFiles();
    if (files.empty())
        GTEST_SKIP() << "no converter golden files";
    for (const std::filesystem::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const DataFileLoadResult result = LoadDataLoggerCsvFile(path.string());
        ASSERT_TRUE(result.Ok());
        const DataLoggerCsvFile& f = result.file;
        EXPECT_TRUE(f.familyGauge) << f.productCode;
        int positions = datafile::CountValue(
            f.headerValues[static_cast<std::size_t>(datafile::FindNameNoCase(f.headerNames, "# ID"))]);
        if (positions == 0) {
            const auto known = kPositionsWhereIdCountIsZero.find(path.filename().string());
            ASSERT_NE(known, kPositionsWhereIdCountIsZero.end())
                << "a golden file with # ID 0 not listed here";
            positions = known->second;
        }
        EXPECT_EQ(f.ReadingRowCount(), positions);
        for (int row = 0; row < f.ReadingRowCount(); ++row) {
            if (f.aScanCol < 0 || f.readingRows[row][static_cast<std::size_t>(f.aScanCol)] != "ON")
                continue;
            EXPECT_FALSE(EntryAt(f.maxData, row).empty()) << "row " << row;
            EXPECT_EQ(EntryAt(f.minData, row).size(), EntryAt(f.maxData, row).size()) << "row " << row;
            if (!f.flawDetector) {
                EXPECT_FALSE(EntryAt(f.aScanSettings, row).empty()) << "row " << row;
            }
        }
        ASSERT_EQ(f.noteRows.size(), 16u);
        for (std::size_t k = 0; k < 16; ++k)
            EXPECT_EQ(f.noteRows[k][0].substr(0, 2), std::string(1, char('A' + k)) + ",");
        EXPECT_FALSE(f.flawDetector ? f.flawSetups.empty() : f.setupRows.empty());
    }
}
