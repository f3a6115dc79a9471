// The converter's detailed output reads back whole. Seeded data-logger files
// of every gauge family and every layout the converter writes (linear and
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
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleCapture.h"
#include "ConverterProgram.h"
#include "DetailedExportText.h"
#include "TempFolder.h"
#include "ZenFileBuilder.h"
#include "core/Ascii.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"
#include "dataview/DataFileLoader.h"
#include "dataview/ReadingList.h"
#include "dataview/SetupNotesPanes.h"

using namespace dataview;

namespace {

constexpr unsigned kFirstSeed = 3900;
constexpr int kFiles = 300;

class Random {
  public:
    explicit Random(unsigned seed) : engine_(seed) {}
    std::uint32_t Any() { return static_cast<std::uint32_t>(engine_()); }
    unsigned Below(unsigned n) { return n == 0 ? 0 : Any() % n; }
    bool OneIn(unsigned n) { return Below(n) == 0; }
    // A sample, A-scan or B-scan count: none, the edges and everything between.
    unsigned Count(unsigned most) {
        static const unsigned kEdges[] = {0, 1, 9, 10, 11, 20};
        if (OneIn(3))
            return std::min(most, kEdges[Below(6)]);
        return OneIn(8) ? most : Below(most + 1);
    }
    // Any text of at most that many characters: often one of the format's
    // own words or a text with commas and quotes, else printable characters.
    std::string Text(std::size_t most) {
        static const char* kWords[] = {
            "ID",
            "OD",
            "SETUP",
            "SETUP,1",
            "SETUP #",
            "NOTES",
            "NOTE #",
            "NOTES DESIGNATOR",
            "ID,THICKNESS",
            "BSCAN INDEX,",
            "MAX DATA",
            "DIM1 LABELS:",
            "DESCRIPTION:",
            "\"A\"",
            "\"X,Y\"",
            "A,B",
            ",",
            " ",
            "",
        };
        std::string text;
        if (OneIn(2)) {
            text = kWords[Below(std::size(kWords))];
        } else {
            for (std::size_t n = Below(static_cast<unsigned>(most) + 1); n > 0; --n)
                text += static_cast<char>(0x20 + Below(95));
        }
        return text.substr(0, most);
    }

  private:
    std::mt19937 engine_;
};

// What the generator put at one position, beyond what its row shows.
struct Planted {
    int aScanPoints = -1; // -1: no A-scan block
    bool peak = false;    // flaw detector
    int dacPoints = 0;    // flaw detector
    int bScanPoints = -1; // -1: no B-scan block
};

struct GeneratedFile {
    ZenFileBuilder file;
    int gaugeType = 5;
    std::vector<Planted> planted; // by record index
    std::set<int> setupsInUse;
    unsigned onlyKind = 0; // a kind every reading has, or 0 for a mix
};

// B-scan tables of every length up to 10,000 positions.
unsigned BScanCount(Random& random) {
    if (random.OneIn(200))
        return 10000;
    return random.Count(random.OneIn(10) ? 400 : 30);
}

std::vector<std::pair<std::uint16_t, std::uint16_t>> BScanPoints(Random& random, unsigned count) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> points(count);
    for (auto& [flags, value] : points) {
        flags = static_cast<std::uint16_t>(random.Any());
        value = static_cast<std::uint16_t>(random.Any());
    }
    return points;
}

// Any of the 32 setup numbers, mostly one in use.
unsigned SetupNumber(Random& random, const GeneratedFile& g) {
    if (g.setupsInUse.empty() || random.OneIn(5))
        return random.Below(32);
    auto in = g.setupsInUse.begin();
    std::advance(in, random.Below(static_cast<unsigned>(g.setupsInUse.size())));
    return static_cast<unsigned>(*in);
}

// The kind word's low bits as the gauge leaves them: anything (its B SCAN
// bits too, so that tables follow OFF cells), with the setup field set.
std::uint32_t ThicknessKindWord(Random& random, unsigned kind, unsigned setup) {
    return kind << 29 | (random.Any() & 0x1FFFFFFFu & ~(0x1Fu << 11)) | setup << 11;
}

// The word and the long after it of a thickness reading, one in five a velocity
// reading (the 20-bit thickness 0xFFFFA).
std::pair<std::uint32_t, std::uint32_t> ThicknessHead(Random& random, unsigned kind, unsigned setup) {
    std::uint32_t word = ThicknessKindWord(random, kind, setup);
    std::uint32_t at4 = random.Any();
    if (random.OneIn(5)) {
        word |= 0xFu << 5;
        at4 = (at4 & 0xFFFFu) | 0xFFFAu << 16;
    }
    return {word, at4};
}

std::uint32_t FlawKindWord(Random& random, unsigned kind, unsigned setup) {
    return kind << 29 | (random.Any() & 0x1FFFFFFFu & ~(0x1Fu << 24)) | setup << 24;
}

void PlantThicknessReading(Random& random, GeneratedFile& g, std::uint64_t position) {
    Planted& planted = g.planted[position];
    static const unsigned kKinds[] = {0, 1, 1, 1, 2, 2, 4, 4, 6, 7};
    const unsigned kind = g.onlyKind ? g.onlyKind : kKinds[random.Below(10)];
    const unsigned setup = SetupNumber(random, g);
    if (kind == 2) {
        const unsigned points = random.Count(318);
        std::vector<std::uint16_t> minSamples(points), maxSamples(points);
        for (std::size_t i = 0; i < points; ++i) {
            minSamples[i] = static_cast<std::uint16_t>(random.Below(256));
            maxSamples[i] = static_cast<std::uint16_t>(random.Below(256));
        }
        const auto [word, at4] = ThicknessHead(random, 3, setup);
        BlockBytes block = ThicknessAScanBlock(word, at4, random.Any(), random.Any(), minSamples, maxSamples);
        for (std::size_t at = 1290; at < 1316; at += 2)
            block.Word(at, static_cast<std::uint16_t>(random.Any()));
        block.Word(1288, static_cast<std::uint16_t>(points));
        planted.aScanPoints = static_cast<int>(points);
        g.file.Entry(position, ThicknessKindWord(random, 2, setup),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else if (kind == 4) {
        const unsigned points = BScanCount(random);
        const auto [word, at4] = ThicknessHead(random, 5, setup);
        const BlockBytes block = BScanBlockBytes(word, at4, BScanPoints(random, points));
        planted.bScanPoints = static_cast<int>(points);
        g.file.Entry(position, ThicknessKindWord(random, 4, setup),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else {
        const auto [word, at4] = ThicknessHead(random, kind, setup);
        g.file.Entry(position, word, at4, random.Any(), random.Any());
    }
}

void PlantFlawReading(Random& random, GeneratedFile& g, std::uint64_t position) {
    Planted& planted = g.planted[position];
    static const unsigned kKinds[] = {0, 1, 1, 2, 2, 2, 4, 4, 6, 7};
    const unsigned kind = g.onlyKind ? g.onlyKind : kKinds[random.Below(10)];
    const unsigned setup = SetupNumber(random, g);
    if (kind == 2) {
        const unsigned points = random.Count(318);
        std::vector<std::pair<std::uint8_t, std::uint8_t>> samples(points);
        for (auto& [high, low] : samples) {
            high = static_cast<std::uint8_t>(random.Any());
            low = static_cast<std::uint8_t>(random.Any());
        }
        planted.peak = random.OneIn(2);
        const bool dac = random.OneIn(2);
        std::vector<std::pair<std::uint16_t, std::uint16_t>> dacPoints;
        // The peak bytes begin at the 13th DAC point: with them the table
        // holds 11 points, so that the 12th ends it.
        for (unsigned k = dac ? random.Count(planted.peak ? 11 : 25) : 0; k > 0; --k)
            dacPoints.emplace_back(static_cast<std::uint16_t>(random.Below(16384)),
                                   static_cast<std::uint16_t>(1 + random.Below(600)));
        planted.dacPoints = dac ? static_cast<int>(dacPoints.size()) : 0;
        std::vector<std::uint8_t> peakBytes(planted.peak ? 2 * points : 0);
        for (std::uint8_t& byte : peakBytes)
            byte = static_cast<std::uint8_t>(random.Any());
        const std::uint32_t blockWord = 3u << 29 |
                                        (random.Any() & 0x1FFFFFFFu & ~(1u << 16 | 1u << 22 | 0x1Fu << 17)) |
                                        (planted.peak ? 1u << 16 : 0u) | (dac ? 1u << 22 : 0u) | setup << 17;
        // The flags say which of the block's arrays were saved, as the kind word does.
        const std::uint16_t flags = static_cast<std::uint16_t>(
            (random.Any() & ~(1u << 9 | 1u << 3)) | (dac ? 1u << 9 : 0u) | (planted.peak ? 1u << 3 : 0u));
        const BlockBytes block = FlawAScanBlock(
            blockWord, flags, {random.Any(), random.Any(), random.Any()}, samples,
            static_cast<std::uint16_t>(random.Below(8)), dacPoints, peakBytes,
            {static_cast<std::uint16_t>(random.Below(600)), static_cast<std::uint16_t>(random.Below(17000)),
             static_cast<std::uint16_t>(random.Below(600)), static_cast<std::uint16_t>(random.Below(17000))});
        planted.aScanPoints = static_cast<int>(points);
        g.file.Entry(position, FlawKindWord(random, 2, setup),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else if (kind == 4) {
        const unsigned points = BScanCount(random);
        const BlockBytes block =
            BScanBlockBytes(FlawKindWord(random, 5, setup), random.Any(), BScanPoints(random, points));
        planted.bScanPoints = static_cast<int>(points);
        g.file.Entry(position, FlawKindWord(random, 4, setup),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else {
        g.file.Entry(position, FlawKindWord(random, kind, setup), random.Any(), random.Any(), random.Any());
    }
}

// One part of a generated ID: letters from A, or numbers from 1 in steps,
// written in a fixed width.
struct IdPart {
    int length = 1;
    std::uint32_t step = 1;
    std::string start, end;
};

IdPart AnyIdPart(Random& random, unsigned size, bool numbers) {
    IdPart part;
    if (!numbers && size <= 26) {
        part.start = "A";
        part.end = std::string(1, static_cast<char>('A' + size - 1));
        return part;
    }
    static const std::uint32_t kSteps[] = {1, 2, 5};
    part.step = kSteps[random.Below(3)];
    const std::uint32_t last = 1 + (size - 1) * part.step;
    part.length = static_cast<int>(std::to_string(last).size()) + (random.OneIn(2) ? 1 : 0);
    char text[8];
    std::snprintf(text, sizeof text, "%0*u", part.length, 1u);
    part.start = text;
    std::snprintf(text, sizeof text, "%0*u", part.length, last);
    part.end = text;
    return part;
}

// The dimensions of a file type whose IDs the converter generates: the size
// of each, the number of positions returned. Custom point dimensions number
// their points.
std::uint64_t SetUpGeneratedIds(Random& random, GeneratedFile& g, int fileType) {
    // The used dimensions, and whether each counts custom points.
    std::vector<bool> points;
    switch (fileType) {
    case 0:
    case 8:
        points = {false};
        break;
    case 1:
        points = {true, false};
        break;
    case 2:
        points = {false, false};
        break;
    default: // 2D+CPT, 3D, BOILER
        points = {fileType == 3 || fileType == 5, false, false};
        break;
    }
    const unsigned most = points.size() == 1 ? (random.OneIn(10) ? 1500 : 400) : points.size() == 2 ? 24 : 8;
    std::vector<IdPart> parts;
    std::uint64_t positions = 1;
    for (std::size_t d = 0; d < points.size(); ++d) {
        const unsigned size = 1 + random.Below(points[d] ? std::min(most, 9u) : most);
        parts.push_back(AnyIdPart(random, size, points[d] || random.OneIn(2)));
        positions *= size;
    }
    std::string start, end;
    for (std::size_t d = parts.size(); d-- > 0;) {
        start += parts[d].start;
        end += parts[d].end;
        g.file.Step(static_cast<int>(d), parts[d].step);
    }
    g.file.PartLengths(parts[0].length, parts.size() > 1 ? parts[1].length : 0,
                       parts.size() > 2 ? parts[2].length : 0);
    g.file.Prefix(random.Text(19)).StartId(start).EndId(end);
    for (int k = 0; k < 20; ++k)
        g.file.CustomPoint(k, random.Text(19));
    g.file.ElevationUnits(static_cast<std::uint8_t>(random.Below(6)));
    return positions;
}

// The label dimensions of a manual grid: the positions are the product of
// the label counts up to the first dimension without labels (the ones after
// it have none either: the converter then walks other positions).
std::uint64_t SetUpLabels(Random& random, GeneratedFile& g, int dimensions) {
    static const std::uint64_t kPartLengthAt[] = {8, 10, 12, 0xFA};
    const unsigned most = dimensions == 2 ? 16 : dimensions == 3 ? 7 : 5;
    std::uint64_t positions = 1;
    bool counting = true;
    for (int d = 0; d < dimensions; ++d) {
        const unsigned count = d == 0 ? 1 + random.Below(most) : counting ? random.Below(most + 1) : 0;
        g.file.LabelCount(d, static_cast<std::uint16_t>(count)).Step(d, 1);
        g.file.Byte(kPartLengthAt[d],
                    static_cast<std::uint8_t>(1 + random.Below(18))); // the file allows 18 at most
        for (unsigned i = 0; i < count; ++i)
            g.file.Label(d, static_cast<int>(i), random.Text(19));
        counting = counting && count > 0;
        if (counting)
            positions *= count;
    }
    return positions;
}

GeneratedFile Generate(unsigned seed) {
    Random random(seed);
    static const int kGauges[] = {5, 6, 7};
    static const int kFileTypes[] = {0, 8, 1, 2, 3, 4, 5, 10, 11, 12};
    const int gaugeType = kGauges[random.Below(3)];
    const int fileType = kFileTypes[random.Below(std::size(kFileTypes))];
    GeneratedFile g{ZenFileBuilder(fileType, gaugeType), gaugeType, {}, {}};
    // Now and then a file of A-scans (DAC tables on half the flaw detector's) or of B-scans only.
    g.onlyKind = random.OneIn(6) ? (random.OneIn(2) ? 2 : 4) : 0;
    const std::uint64_t positions =
        fileType >= 10 ? SetUpLabels(random, g, fileType - 8) : SetUpGeneratedIds(random, g, fileType);
    g.planted.resize(positions);
    g.file.IncrementOrder(
        static_cast<std::uint8_t>(random.Below(5)), static_cast<std::uint8_t>(random.Below(5)),
        static_cast<std::uint8_t>(random.Below(5)), static_cast<std::uint8_t>(random.Below(5)));
    g.file.Pattern(static_cast<std::uint8_t>(random.Below(5)));
    // The stored # ID is only told apart from 0; # SETUP is a byte of its own.
    g.file.NumberOfIds(random.OneIn(4)   ? 0
                       : random.OneIn(4) ? random.Any()
                                         : static_cast<std::uint32_t>(positions));
    g.file.NumberOfSetups(static_cast<std::uint8_t>(random.OneIn(2) ? random.Below(33) : random.Any()));
    g.file.Description(random.Text(32)).Location(random.Text(32)).InspectorId(random.Text(32));
    for (int k = 0; k < 16; ++k)
        g.file.Note(k, random.Text(31));

    // Any of the 32 setups in use, from none to all.
    const unsigned inUse = random.OneIn(8) ? 32 : random.Below(33);
    for (unsigned s = 0; s < 32; ++s) {
        const bool used = random.Below(32) < inUse;
        for (std::uint64_t at = 0; at < 128; at += 4)
            g.file.SetupLong(static_cast<int>(s), at, random.Any());
        // The thickness and the flaw layouts keep their in-use word apart.
        const std::uint64_t inUseAt = gaugeType == 7 ? 92 : 0;
        g.file.SetupLong(static_cast<int>(s), inUseAt, used ? 1 + random.Below(0xFFFFFFFFu) : 0);
        if (gaugeType != 7)
            g.file.Text(g.file.SetupOffset(static_cast<int>(s)) + 48, random.Text(32), 33);
        if (used)
            g.setupsInUse.insert(static_cast<int>(s));
    }

    // The index first, the blocks after it.
    g.file.Entry(positions - 1, 0);
    for (std::uint64_t p = 0; p < positions; ++p) {
        if (fileType == 8)
            g.file.ManualId(p, random.Text(20));
        if (gaugeType == 7)
            PlantFlawReading(random, g, p);
        else
            PlantThicknessReading(random, g, p);
    }
    return g;
}

// The detailed output of the file, converted in a fresh folder.
std::string ConvertDetailed(const GeneratedFile& g) {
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
    return gaugeType == 5   ? dataview_test::kCorrosionHeader
           : gaugeType == 6 ? dataview_test::kPrecisionHeader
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
    for (std::size_t k = 1; k <= 16 && i + k < lines.size(); ++k)
        out.noteLines.push_back(lines[i + k]);
    i = std::find(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(), ColumnLine(gaugeType)) -
        lines.begin();
    // The setup section begins with a blank line before its first line.
    const auto setupsBegin = [&](std::size_t at) {
        return at + 1 < lines.size() && lines[at].empty() &&
               (gaugeType == 7 ? lines[at + 1].starts_with("SETUP,") : lines[at + 1].starts_with("SETUP #,"));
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

void ExpectSetupsInTheView(const GeneratedFile& g, const OutputFile& out, const DataLoggerCsvFile& f) {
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

void ExpectReadBackWhole(const GeneratedFile& g, const std::string& detailed) {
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
    ASSERT_EQ(f.noteRows.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_EQ(f.noteRows[k].ToVector(), std::vector<std::string>{out.noteLines[k]});
}

TEST(ConverterRoundTrip, EveryReadingSetupAndTableTheConverterWritesIsInTheView) {
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kFiles; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedFile g = Generate(seed);
        ExpectReadBackWhole(g, ConvertDetailed(g));
        if (HasFailure())
            break; // one file's faults at a time: the seed replays it
    }
}

} // namespace
