// The converter's detailed output reads back whole. Seeded data-logger files
// (ZenFileGenerator) of every gauge family and every layout the converter writes (linear and
// manual, the grids with and without custom points, boiler, the manual grids
// of two to four dimensions), holding every kind of reading, are converted and
// loaded. Their header counts are anything the file allows ("# ID" 0 among
// them), any of their 32 setups are in use, their labels, notes, IDs and texts
// are any text (the format's own words, commas and quotes, which the converter
// writes as they are). Every reading row, waveform, DAC table, B-scan table,
// setup and note of the output must be in the view. What the output holds is
// read from it by its exact lines (the gauge's column line, the section
// titles), which no label, ID or text can spell.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConvertedOutput.h"
#include "DetailedExportText.h"
#include "LoaderTestSupport.h"
#include "core/Ascii.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"
#include "dataview/DataFileLoader.h"
#include "dataview/ReadingList.h"
#include "dataview/SetupNotesPanes.h"
#include "nativefile/DataLoggerSession.h"

using namespace dataview;
using nativefile::kCorrosionGauge;
using nativefile::kFlawDetector;
using nativefile::kPrecisionGauge;

namespace {

constexpr std::size_t kNoteCount = nativefile::kNoteCount;

constexpr unsigned kFirstSeed = 3900;
constexpr unsigned kFiles = 300;
using dataview_test::kDetailedLayouts;

// What the output holds after one reading row.
struct OutputReading {
    std::string row;
    std::vector<std::string> section; // its waveform section's lines, from the MAX title on
    std::vector<std::string> bScan;   // its B-scan table's position lines
    bool hasBScan = false;
};

struct OutputFile {
    std::vector<std::string> noteLines;
    std::vector<OutputReading> readings;
    std::vector<std::string> setupLines; // thickness: header and rows; flaw: every block's lines
};

const char* ColumnLine(int gaugeType) {
    return gaugeType == kCorrosionGauge   ? dataview_test::kCorrosionHeader
           : gaugeType == kPrecisionGauge ? dataview_test::kPrecisionHeader
                                          : dataview_test::kFlawHeader;
}

// The output read by its exact lines: the notes after their title, the rows
// after the column line, each section up to the repeated column line, the
// setups after the table.
OutputFile ReadOutput(const std::string& detailed, int gaugeType) {
    constexpr std::string_view kBScanHeader = ",BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX";
    std::vector<std::string> lines;
    datafile::LineCursor cursor(detailed);
    while (cursor.Next())
        lines.emplace_back(cursor.Current());
    OutputFile out;
    std::size_t i = std::find(lines.begin(), lines.end(), "NOTES DESIGNATOR,NOTE TEXT") - lines.begin();
    for (std::size_t k = 1; k <= kNoteCount && i + k < lines.size(); ++k)
        out.noteLines.push_back(lines[i + k]);
    i = std::find(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(), ColumnLine(gaugeType)) -
        lines.begin();
    // The setup section begins with a blank line before its first line.
    const auto setupsBegin = [&](std::size_t at) {
        return at + 1 < lines.size() && lines[at].empty() &&
               (gaugeType == kFlawDetector ? lines[at + 1].starts_with("SETUP,")
                                           : lines[at + 1].starts_with("SETUP #,"));
    };
    for (++i; i < lines.size() && !lines[i].empty();) {
        OutputReading& reading = out.readings.emplace_back();
        reading.row = lines[i++];
        const bool section = i < lines.size() && lines[i].starts_with(",MAX DATA [");
        reading.hasBScan = i < lines.size() && lines[i] == kBScanHeader;
        if (!section && !reading.hasBScan)
            continue;
        for (i += reading.hasBScan ? 1 : 0;
             i < lines.size() && lines[i] != ColumnLine(gaugeType) && !setupsBegin(i); ++i) {
            if (reading.hasBScan && !lines[i].empty())
                reading.bScan.push_back(lines[i]);
            else if (section)
                reading.section.push_back(lines[i]);
        }
        if (i < lines.size() && lines[i] == ColumnLine(gaugeType))
            ++i;
    }
    for (; i < lines.size(); ++i)
        if (!lines[i].empty())
            out.setupLines.push_back(lines[i]);
    return out;
}

// The samples of a section's list from its title up to the next title or the
// first line that is no sample line.
std::size_t SampleCount(const std::vector<std::string>& section, std::string_view title) {
    std::size_t samples = 0;
    const auto at = std::find_if(section.begin(), section.end(),
                                 [&](const std::string& line) { return line.starts_with(title); });
    for (auto line = at == section.end() ? at : at + 1;
         line != section.end() && datafile::IsSampleLine(*line); ++line)
        datafile::ForEachCell(*line, [&](std::string_view cell) { samples += cell.empty() ? 0 : 1; });
    return samples;
}

// A flaw section's DAC point lines: after the table's header, up to a blank line.
std::vector<std::string> DacLines(const std::vector<std::string>& section) {
    std::vector<std::string> points;
    auto line = std::find_if(section.begin(), section.end(),
                             [](const std::string& l) { return l.starts_with(",DAC,"); });
    if (line == section.end() || ++line == section.end())
        return points;
    for (++line; line != section.end() && !line->empty(); ++line)
        points.push_back(*line);
    return points;
}

// The cells of a line as stored, empty ones included.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    datafile::ForEachCell(line, [&](std::string_view cell) { cells.emplace_back(cell); });
    return cells;
}

// A row as the lists show it: "-" for empty and single-blank cells, padded to width.
std::vector<std::string> ShownRow(std::string_view line, std::size_t width, bool bScanRow) {
    if (bScanRow && line.starts_with(','))
        line.remove_prefix(1);
    std::vector<std::string> cells;
    datafile::ForEachCell(line,
                          [&](std::string_view cell) { cells.emplace_back(datafile::ShownCell(cell)); });
    cells.resize(std::max(cells.size(), width), "-");
    return cells;
}

void ExpectSetupsInTheView(const GeneratedZenFile& g, const OutputFile& out, const DataLoggerCsvFile& f) {
    if (!f.flawDetector) {
        ASSERT_FALSE(out.setupLines.empty());
        EXPECT_EQ(f.setupNames.ToVector(), SplitCells(out.setupLines[0]));
        ASSERT_EQ(f.setupRows.size(), g.setupsInUse.size());
        for (std::size_t k = 0; k < f.setupRows.size(); ++k)
            EXPECT_EQ(f.setupRows[k].ToVector(), SplitCells(out.setupLines[k + 1]));
        return;
    }
    // Flaw-detector blocks: each "SETUP,n" line and its KEY,VALUE lines.
    ASSERT_EQ(f.flawSetups.size(), g.setupsInUse.size());
    std::size_t line = 0;
    for (const int number : g.setupsInUse) {
        SCOPED_TRACE("setup " + std::to_string(number));
        const FlawSetupBlock* block = f.FlawSetup(number);
        ASSERT_NE(block, nullptr);
        ASSERT_LT(line, out.setupLines.size());
        EXPECT_EQ(out.setupLines[line], "SETUP," + std::to_string(number));
        for (std::size_t k = 0; k < block->keys.size(); ++k, ++line) {
            ASSERT_LT(line, out.setupLines.size());
            const std::string& pair = out.setupLines[line];
            EXPECT_EQ(block->keys[k], ascii::Trim(pair.substr(0, pair.find(','))));
            EXPECT_EQ(block->values[k], ascii::Trim(pair.substr(pair.find(',') + 1)));
        }
    }
    EXPECT_EQ(line, out.setupLines.size());
}

void ExpectReadBackWhole(const GeneratedZenFile& g, const std::string& detailed) {
    const DataFileLoadResult loaded = LoadDataLoggerCsvText(detailed);
    ASSERT_TRUE(loaded.Ok());
    const DataLoggerCsvFile& f = loaded.file;
    const OutputFile out = ReadOutput(detailed, g.gaugeType);

    // The oracle read what was planted: every position a row, every block a section or table.
    ASSERT_EQ(out.readings.size(), g.planted.size());
    std::multiset<std::tuple<int, bool, int>> plantedScans, writtenScans;
    std::multiset<int> plantedTables, writtenTables;
    for (const Planted& p : g.planted) {
        if (p.aScanPoints >= 0)
            plantedScans.emplace(p.aScanPoints, p.peak, p.dacPoints);
        if (p.bScanPoints >= 0)
            plantedTables.insert(p.bScanPoints);
    }

    ASSERT_EQ(f.ReadingRowCount(), static_cast<int>(out.readings.size()));
    for (std::size_t i = 0; i < out.readings.size(); ++i) {
        const OutputReading& r = out.readings[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + r.row);
        EXPECT_EQ(f.readingRows[i].ToVector(), ShownRow(r.row, f.columnNames.size(), false));
        if (!r.section.empty()) {
            const int points = datafile::TitlePointCount(r.section[0]);
            const std::size_t samples = SampleCount(r.section, ",MAX DATA [");
            // A title of 0 points stands for 180, and no sample lines follow it.
            EXPECT_EQ(samples,
                      r.section[0].starts_with(",MAX DATA [0]") ? 0u : static_cast<std::size_t>(points));
            EXPECT_EQ(EntryAt(f.maxData, i).size(), samples);
            EXPECT_EQ(EntryAt(f.minData, i).size(), SampleCount(r.section, ",MIN DATA ["));
            EXPECT_EQ(EntryAt(f.peakMaxData, i).size(), SampleCount(r.section, ",PEAK MAX DATA ["));
            const std::vector<std::string> dac = DacLines(r.section);
            EXPECT_EQ(EntryAt(f.dacRows, i).ToVector(), dac);
            if (!f.flawDetector) {
                const auto settings = std::find_if(r.section.rbegin(), r.section.rend(),
                                                   [](const std::string& line) { return !line.empty(); });
                EXPECT_EQ(EntryAt(f.aScanSettings, i).ToVector(), SplitCells(*settings));
            }
            const bool peak = std::any_of(r.section.begin(), r.section.end(), [](const std::string& line) {
                return line.starts_with(",PEAK MAX DATA [");
            });
            writtenScans.emplace(r.section[0].starts_with(",MAX DATA [0]") ? 0 : points, peak,
                                 static_cast<int>(dac.size()));
        } else {
            EXPECT_TRUE(EntryAt(f.maxData, i).empty() && EntryAt(f.minData, i).empty() &&
                        EntryAt(f.dacRows, i).empty());
        }
        // The reading's table, as the view finds it.
        const int table = f.BScanTableOf(static_cast<int>(i));
        ASSERT_EQ(table >= 0, r.hasBScan);
        if (r.hasBScan) {
            const std::vector<datafile::CellList>& positions =
                f.bScanTables[static_cast<std::size_t>(table)].positions;
            ASSERT_EQ(positions.size(), r.bScan.size());
            for (std::size_t p = 0; p < positions.size(); ++p)
                EXPECT_EQ(positions[p].ToVector(), ShownRow(r.bScan[p], 0, true)) << "position " << p;
            EXPECT_EQ(HasBScanPositions(f, table), !positions.empty());
            writtenTables.insert(static_cast<int>(positions.size()));
        }
        // Every setup in use that a reading names is in its setup pane.
        const SelectedReading selected = ReadSelectedReading(f, static_cast<int>(i));
        const std::string number = ascii::Trim(selected.setupCell);
        if (!number.empty() && std::all_of(number.begin(), number.end(), ascii::IsDigit) &&
            number.size() < 3 && g.setupsInUse.contains(std::stoi(number))) {
            EXPECT_NE(FindSetup(f, selected.setupCell).values, nullptr) << "setup " << number;
        }
    }
    EXPECT_EQ(f.bScanTables.size(), writtenTables.size());
    EXPECT_EQ(writtenScans, plantedScans);
    EXPECT_EQ(writtenTables, plantedTables);

    ExpectSetupsInTheView(g, out, f);
    ASSERT_EQ(f.noteRows.size(), kNoteCount);
    for (std::size_t k = 0; k < kNoteCount; ++k)
        EXPECT_EQ(f.noteRows[k].ToVector(), std::vector<std::string>{out.noteLines[k]});
}

// The output with every empty line made of blanks, as a hand-edited file may
// hold it, in both line ends, reads as the output does.
void ExpectBlankSeparatorsReadAsEmpty(const std::string& detailed, unsigned seed) {
    static const char* const kBlanks[] = {" ", "\t", "   ", " \t \t"};
    std::string edited;
    for (datafile::LineCursor lines(detailed); lines.Next();)
        (edited += lines.Current().empty() ? kBlanks[seed % std::size(kBlanks)] : lines.Current()) += '\n';
    EXPECT_TRUE(dataview_test::LoadBothLineEnds(edited) == LoadDataLoggerCsvText(detailed).file)
        << "blank separators of \"" << kBlanks[seed % std::size(kBlanks)] << "\"";
}

// Whole-line entries (DAC points, designator notes) hold their line as written;
// what reads them splits it by the cell rule.
DataLoggerCsvFile WholeLinesWithoutBlankTails(DataLoggerCsvFile f) {
    for (std::vector<datafile::CellList>* table : {&f.dacRows, &f.noteRows})
        for (datafile::CellList& entry : *table) {
            datafile::CellList cut;
            for (const std::string& cell : entry.ToVector())
                cut.push_back(cell.find(',') == std::string::npos ? cell : datafile::WithoutBlankTail(cell));
            entry = cut;
        }
    return f;
}

// Blanks after the last comma of a line are no cell, in every section: the
// output with such a tail on each line that ends with a comma reads as the
// output does; with its other lines closed by a comma first (the same cells),
// as the output so closed does. Both line ends.
void ExpectBlankTailsReadAsNoCell(const std::string& detailed, unsigned seed) {
    static const char* const kTails[] = {" ", "\t", "   ", " \t", "\t \t "};
    const auto edited = [&](bool closeLines, bool tails) {
        std::string text;
        std::size_t n = seed;
        for (datafile::LineCursor lines(detailed); lines.Next(); ++n) {
            std::string line(lines.Current());
            if (closeLines && line.find(',') != std::string::npos && !line.ends_with(','))
                line += ',';
            if (tails && line.ends_with(','))
                line += kTails[n % std::size(kTails)];
            (text += line) += '\n';
        }
        return text;
    };
    const auto read = [](const std::string& text, bool bothLineEnds) {
        return WholeLinesWithoutBlankTails(bothLineEnds ? dataview_test::LoadBothLineEnds(text)
                                                        : LoadDataLoggerCsvText(text).file);
    };
    EXPECT_TRUE(read(edited(false, true), true) == read(detailed, false))
        << "blank tails after the lines that end with a comma";
    EXPECT_TRUE(read(edited(true, true), true) == read(edited(true, false), false))
        << "blank tails after every line closed by a comma";
}

// One test a layout (its seeds among the 300), so that they run side by side.
class ConverterRoundTrip : public testing::TestWithParam<std::size_t> {};

TEST_P(ConverterRoundTrip, EveryReadingSetupAndTableTheConverterWritesIsInTheView) {
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kFiles; ++seed) {
        if (seed % std::size(kDetailedLayouts) != GetParam())
            continue;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedZenFile g = dataview_test::GenerateDetailedInput(seed, true);
        const std::string detailed = dataview_test::ConvertDetailed(g);
        ExpectReadBackWhole(g, detailed);
        ExpectBlankSeparatorsReadAsEmpty(detailed, seed);
        ExpectBlankTailsReadAsNoCell(detailed, seed);
        if (HasFailure())
            break; // one file's faults at a time: the seed replays it
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, ConverterRoundTrip,
                         testing::Range<std::size_t>(0, std::size(kDetailedLayouts)),
                         [](const testing::TestParamInfo<std::size_t>& layout) {
                             return "FileType" + std::to_string(kDetailedLayouts[layout.param]);
                         });

} // namespace
