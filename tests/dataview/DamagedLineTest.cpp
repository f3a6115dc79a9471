// A line the loader does not expect costs at most the section it stands in:
// the reading loop goes on at the next reading, a TAB is a blank wherever a
// blank is, section words are found after blanks, a spreadsheet's ",,,"
// reads as the empty line it stands for, and the lines that could not be
// read are counted, with the first of them.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DetailedExportText.h"
#include "LoaderTestSupport.h"
#include "core/Ascii.h"

using namespace dataview;
using namespace dataview_test;

namespace {

constexpr int kCorrosionReadings = 18;
constexpr int kFlawReadings = 8;

// Waveforms, a B-scan table and a reading without either, in turn.
std::string CorrosionFile() {
    std::string text = DetailedHead("47-310", kCorrosionReadings, 2) + NotesSection({"INLET"}) +
                       ReadingHeader(kCorrosionHeader);
    for (int r = 0; r < kCorrosionReadings; ++r) {
        const std::string id = "A" + std::to_string(r + 1);
        const bool last = r + 1 == kCorrosionReadings;
        if (r % 3 == 0)
            text += CorrosionRow(id, "OFF", true) + Waveform3D(21, r, last);
        else if (r % 3 == 1)
            text += CorrosionRow(id, "ON", false) + BScanTableLines(4, kCorrosionHeader, last);
        else
            text += CorrosionRow(id, "OFF", false);
    }
    return text + CorrosionSetups(2);
}

std::string FlawFile() {
    std::string text =
        DetailedHead("47-312", kFlawReadings, 1) + NotesSection({"WELD"}) + ReadingHeader(kFlawHeader);
    for (int r = 0; r < kFlawReadings; ++r)
        text += FlawRow("F" + std::to_string(r + 1), true, false) +
                Waveform4D(12, r % 2 == 0, true, r + 1 == kFlawReadings);
    return text + FlawSetup(0, "0.23300 IN/US");
}

// The values of the readings: cells without the blanks at their ends, which
// a cell keeps as written, and without the empty cells after the last value
// (a DAC point is kept as its line).
std::vector<LoadedReading> Values(const DataLoggerCsvFile& f) {
    std::vector<LoadedReading> readings = LoadedReadings(f);
    const auto trim = [](std::vector<std::string>& cells) {
        for (std::string& cell : cells)
            cell = ascii::Trim(cell);
        while (!cells.empty() && (cells.back().empty() || cells.back() == "-"))
            cells.pop_back();
    };
    for (LoadedReading& r : readings) {
        for (std::string& point : r.dac)
            point.erase(point.find_last_not_of(',') + 1);
        for (auto* cells : {&r.row, &r.maxData, &r.minData, &r.peakMaxData, &r.settings, &r.dac})
            trim(*cells);
        for (std::vector<std::string>& position : r.bScan)
            trim(position);
    }
    return readings;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        (text += line) += '\n';
    return text;
}

struct Damage {
    const char* name;
    std::string (*file)();
    const char* lineBegins; // the edited line: the second that begins so,
    int below;              // or a line below it
    std::function<std::string(const std::string&)> edit;
    int readingLost; // the reading whose section may be lost, -1: none
};

std::string Inserted(std::string line, std::size_t at, const char* text) {
    return line.insert(at, text);
}

std::string Changed(std::string line, std::size_t at) {
    return line.replace(at, 1, "Q");
}

const std::vector<Damage> kDamages = {
    // Read as written.
    {"a TAB before the comma after a sample", CorrosionFile, ",MAX DATA", 1,
     [](const std::string& l) { return Inserted(l, l.find(',', 1), "\t"); }, -1},
    {"a blank before the title's word", CorrosionFile, ",MAX DATA", 0,
     [](const std::string& l) { return Inserted(l, 1, " "); }, -1},
    {"a blank after the B-scan header's word", CorrosionFile, ",BSCAN INDEX,", 0,
     [](const std::string& l) { return Inserted(l, 12, " "); }, -1},
    {"a blank before a gate line's word", FlawFile, ",GATE 1 MTI", 0,
     [](const std::string& l) { return Inserted(l, 1, " "); }, -1},
    // The reading's section is lost, and the load says so.
    {"a character of the title changed", CorrosionFile, ",MAX DATA", 0,
     [](const std::string& l) { return Changed(l, 5); }, 3},
    {"a sample with a letter", CorrosionFile, ",MIN DATA", 1,
     [](const std::string& l) { return Inserted(l, l.find(',', 1), "X"); }, 3},
    {"a character of the B-scan header changed", CorrosionFile, ",BSCAN INDEX,", 0,
     [](const std::string& l) { return Changed(l, 3); }, 4},
    {"a character of a gate line changed", FlawFile, ",GATE 2 MTI", 0,
     [](const std::string& l) { return Changed(l, 3); }, 1},
};

} // namespace

TEST(DamagedLines, ALineCostsAtMostItsSectionAndTheLoadCountsTheLinesItCouldNotRead) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        const std::string text = damage.file();
        const std::vector<LoadedReading> expected = Values(LoadBothLineEnds(text));
        std::vector<std::string> lines = Lines(text);
        std::size_t at = 0;
        for (int found = 0; at < lines.size() && found < 2; ++at)
            found += lines[at].starts_with(damage.lineBegins) ? 1 : 0;
        at += static_cast<std::size_t>(damage.below) - 1;
        ASSERT_LT(at, lines.size());
        lines[at] = damage.edit(lines[at]);
        const DataLoggerCsvFile f = LoadBothLineEnds(Joined(lines));
        const std::vector<LoadedReading> got = Values(f);
        EXPECT_EQ(got.size(), expected.size()) << "readings";
        if (got.size() != expected.size())
            continue;
        for (std::size_t r = 0; r < expected.size(); ++r)
            EXPECT_TRUE(static_cast<int>(r) == damage.readingLost || got[r] == expected[r])
                << "reading " << r + 1;
        if (damage.readingLost < 0) {
            EXPECT_EQ(f.unreadLines, UnreadLines{});
            continue;
        }
        EXPECT_GE(f.unreadLines.count, 1);
        EXPECT_EQ(f.unreadLines.firstLineNumber, static_cast<int>(at + 1));
        EXPECT_EQ(f.unreadLines.firstLine, lines[at]);
    }
}

// Saved through a spreadsheet, every line is as wide as the widest: an empty
// line becomes commas, a line keeps its cells and gains empty ones after them.
TEST(DamagedLines, AFileSavedThroughASpreadsheetReadsAsWritten) {
    std::vector<std::pair<std::string, std::string>> files = {{"corrosion", CorrosionFile()},
                                                              {"flaw", FlawFile()}};
    for (const auto& entry : std::filesystem::directory_iterator(DATAVIEW_FIXTURES))
        files.emplace_back(entry.path().filename().string(), Fixture(entry.path().filename().string()));
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        const DataLoggerCsvFile expected = LoadBothLineEnds(text);
        EXPECT_EQ(expected.unreadLines, UnreadLines{});
        std::vector<std::string> lines = Lines(text);
        std::size_t width = 0;
        for (const std::string& line : lines)
            width = std::max<std::size_t>(width, std::count(line.begin(), line.end(), ','));
        for (std::string& line : lines)
            line += std::string(width - std::count(line.begin(), line.end(), ','), ',');
        const DataLoggerCsvFile f = LoadBothLineEnds(Joined(lines));
        EXPECT_EQ(f.ReadingRowCount(), expected.ReadingRowCount());
        EXPECT_TRUE(Values(f) == Values(expected));
        EXPECT_EQ(f.setupRows.size(), expected.setupRows.size());
        EXPECT_EQ(f.flawSetups.size(), expected.flawSetups.size());
        EXPECT_EQ(f.unreadLines, UnreadLines{});
    }
}
