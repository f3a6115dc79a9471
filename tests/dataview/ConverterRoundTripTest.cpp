// The converter's detailed output reads back whole: seeded data-logger files
// of every gauge family, holding every kind of reading the converter writes,
// are converted and loaded, and the data view lists exactly the readings the
// converter wrote, in order, with their waveforms, B-scan tables and setups.
// The rows expected are the detailed output's lines that begin with the IDs
// the file names (LINEAR R01, R02 ...; MANUAL the stored M-1, M-2 ...).
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleCapture.h"
#include "ConverterProgram.h"
#include "TempFolder.h"
#include "ZenFileGenerator.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"
#include "dataview/DataFileLoader.h"

using namespace dataview;

namespace {

constexpr unsigned kFirstSeed = 3900;
constexpr int kFiles = 300;

// A LINEAR or MANUAL file of a corrosion gauge, a precision gauge or the flaw
// detector, which the detailed export writes row by row.
GeneratedZenFile Generate(unsigned seed) {
    return GenerateZenFile(seed, {seed % 3 == 0 ? 8 : 0, {5, 6, 7}});
}

// The detailed output of the file, converted in a fresh folder.
std::string ConvertDetailed(const GeneratedZenFile& g) {
    TempFolder folder;
    const std::string path = g.file.WriteTo(folder / "ROUND.ZEN").string();
    const char* argv[] = {"Zentas_DL_File_Converter", path.c_str(), "d", "a"};
    ConsoleCapture console;
    if (converter::RunConverter(4, argv) != 0) {
        ADD_FAILURE() << "the converter failed:\n" << console.Text();
        return {};
    }
    return ReadWholeFile(folder / "ROUND_detailed_output.csv");
}

// The reading rows of the detailed output: for each ID in turn, the next line
// that begins with it and a comma.
std::vector<std::string> RowLines(const std::string& detailed, const std::vector<std::string>& ids) {
    std::vector<std::string> rows;
    datafile::LineCursor lines(detailed);
    for (const std::string& id : ids) {
        while (lines.Next() && !lines.Current().starts_with(id + ",")) {
        }
        if (!lines.HasCurrent()) {
            ADD_FAILURE() << "no row for " << id;
            break;
        }
        rows.emplace_back(lines.Current());
    }
    return rows;
}

// A row as the lists show it: "-" for empty and single-blank cells, padded to width.
std::vector<std::string> ShownRow(std::string_view line, std::size_t width) {
    std::vector<std::string> cells;
    datafile::ForEachCell(line,
                          [&](std::string_view cell) { cells.emplace_back(datafile::ShownCell(cell)); });
    cells.resize(std::max(cells.size(), width), "-");
    return cells;
}

bool HasSetup(const DataLoggerCsvFile& f, const std::string& number) {
    if (f.flawDetector) {
        const std::size_t n = static_cast<std::size_t>(std::stoi(number));
        return n < f.setupKeys.size() && !f.setupKeys[n].empty();
    }
    for (const datafile::CellList& row : f.setupRows)
        if (!row.empty() && row[0] == number)
            return true;
    return false;
}

void ExpectReadBackWhole(const GeneratedZenFile& g, const std::string& detailed) {
    const DataFileLoadResult loaded = LoadDataLoggerCsvText(detailed);
    ASSERT_TRUE(loaded.Ok());
    const DataLoggerCsvFile& f = loaded.file;
    const std::vector<std::string> rows = RowLines(detailed, g.ids);
    ASSERT_EQ(rows.size(), g.ids.size());
    ASSERT_EQ(f.ReadingRowCount(), static_cast<int>(rows.size()));
    ASSERT_EQ(f.noteRows.size(), 16u);
    std::size_t tables = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i) + ": " + rows[i]);
        const Planted& planted = g.planted[i];
        EXPECT_EQ(f.readingRows[i].ToVector(), ShownRow(rows[i], f.columnNames.size()));
        const std::string setup(f.readingRows[i].At(f.setupCol));
        if (setup != "-") {
            EXPECT_TRUE(HasSetup(f, setup)) << "setup " << setup;
        }
        if (f.readingRows[i].At(f.aScanCol) == "ON" && planted.aScanPoints > 0) {
            const std::size_t points = static_cast<std::size_t>(planted.aScanPoints);
            EXPECT_EQ(f.maxData[i].size(), points);
            EXPECT_EQ(f.minData[i].size(), points);
            EXPECT_EQ(f.peakMaxData[i].size(), planted.peak ? points : 0u);
            if (f.flawDetector && i < f.dacRows.size()) {
                EXPECT_EQ(f.dacRows[i].size(), static_cast<std::size_t>(planted.dacPoints));
            }
            if (!f.flawDetector) {
                EXPECT_FALSE(f.aScanSettings[i].empty());
            }
        }
        // Every ON reading opens a table; only a B-scan block fills it.
        if (f.readingRows[i].At(f.bScanCol) == "ON") {
            ASSERT_LT(tables, f.bScanBlockRows.size());
            EXPECT_EQ(f.bScanBlockIds[tables][0], g.ids[i]);
            EXPECT_EQ(f.bScanBlockRows[tables].size(),
                      static_cast<std::size_t>(std::max(0, planted.bScanPoints)));
            ++tables;
        }
    }
    EXPECT_EQ(f.bScanBlockRows.size(), tables);
    EXPECT_EQ(f.lastBScanBlock, static_cast<int>(tables) - 1);
}

TEST(ConverterRoundTrip, EveryReadingTheConverterWritesIsListed) {
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kFiles; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedZenFile g = Generate(seed);
        ExpectReadBackWhole(g, ConvertDetailed(g));
        if (HasFailure())
            break; // one file's faults at a time: the seed replays it
    }
}

} // namespace
