// The converter's detailed output reads back whole: seeded data-logger files
// of every gauge family, holding every kind of reading the converter writes,
// are converted and loaded, and the data view lists exactly the readings the
// converter wrote, in order, with their waveforms, B-scan tables and setups.
// The rows expected are the detailed output's lines that begin with the IDs
// the file names (LINEAR R01, R02 ...; MANUAL the stored M-1, M-2 ...).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleCapture.h"
#include "ConverterProgram.h"
#include "ZenFileBuilder.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"
#include "dataview/DataFileLoader.h"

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
    std::string Letters(std::size_t most) {
        std::string text;
        for (std::size_t n = Below(static_cast<unsigned>(most) + 1); n > 0; --n)
            text += static_cast<char>(OneIn(5) ? ' ' : 'A' + Below(26));
        return text;
    }

  private:
    std::mt19937 engine_;
};

// What the generator put at one position, beyond what the row shows.
struct Planted {
    int aScanPoints = -1; // -1: no A-scan block
    bool peak = false;    // flaw detector
    int dacPoints = 0;    // flaw detector
    int bScanPoints = -1; // -1: no B-scan block
};

struct GeneratedFile {
    ZenFileBuilder file;
    std::vector<std::string> ids;
    std::vector<Planted> planted;
};

// B-scan tables of every length up to the data view's 10,000 positions.
unsigned BScanCount(Random& random) {
    if (random.OneIn(60))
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

// The kind word's low bits as the gauge leaves them: anything, with the setup
// field set to one the file holds.
std::uint32_t ThicknessKindWord(Random& random, unsigned kind, unsigned setups) {
    return kind << 29 | (random.Any() & 0x1FFFFFFFu & ~(0x1Fu << 11)) | random.Below(setups) << 11;
}

// The word and the long after it of a thickness reading, one in five a velocity
// reading (the 20-bit thickness 0xFFFFA).
std::pair<std::uint32_t, std::uint32_t> ThicknessHead(Random& random, unsigned kind, unsigned setups) {
    std::uint32_t word = ThicknessKindWord(random, kind, setups);
    std::uint32_t at4 = random.Any();
    if (random.OneIn(5)) {
        word |= 0xFu << 5;
        at4 = (at4 & 0xFFFFu) | 0xFFFAu << 16;
    }
    return {word, at4};
}

std::uint32_t FlawKindWord(Random& random, unsigned kind, unsigned setups) {
    return kind << 29 | (random.Any() & 0x1FFFFFFFu & ~(0x1Fu << 24)) | random.Below(setups) << 24;
}

void PlantThicknessReading(Random& random, GeneratedFile& g, std::uint64_t position, unsigned setups) {
    Planted& planted = g.planted[position];
    static const unsigned kKinds[] = {0, 1, 1, 1, 2, 2, 4, 4, 6, 7};
    const unsigned kind = kKinds[random.Below(10)];
    if (kind == 2) {
        const unsigned points = random.Count(318);
        std::vector<std::uint16_t> minSamples(points), maxSamples(points);
        for (std::size_t i = 0; i < points; ++i) {
            minSamples[i] = static_cast<std::uint16_t>(random.Below(256));
            maxSamples[i] = static_cast<std::uint16_t>(random.Below(256));
        }
        const auto [word, at4] = ThicknessHead(random, 3, setups);
        BlockBytes block = ThicknessAScanBlock(word, at4, random.Any(), random.Any(), minSamples, maxSamples);
        for (std::size_t at = 1290; at < 1316; at += 2)
            block.Word(at, static_cast<std::uint16_t>(random.Any()));
        block.Word(1288, static_cast<std::uint16_t>(points));
        planted.aScanPoints = static_cast<int>(points);
        g.file.Entry(position, ThicknessKindWord(random, 2, setups),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else if (kind == 4) {
        const unsigned points = BScanCount(random);
        const auto [word, at4] = ThicknessHead(random, 5, setups);
        const BlockBytes block = BScanBlockBytes(word, at4, BScanPoints(random, points));
        planted.bScanPoints = static_cast<int>(points);
        g.file.Entry(position, ThicknessKindWord(random, 4, setups),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else {
        const auto [word, at4] = ThicknessHead(random, kind, setups);
        g.file.Entry(position, word, at4, random.Any(), random.Any());
    }
}

void PlantFlawReading(Random& random, GeneratedFile& g, std::uint64_t position, unsigned setups) {
    Planted& planted = g.planted[position];
    static const unsigned kKinds[] = {0, 1, 1, 2, 2, 2, 4, 4, 6, 7};
    const unsigned kind = kKinds[random.Below(10)];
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
        const std::uint32_t blockWord =
            3u << 29 | (random.Any() & 0x1FFFFFFFu & ~(1u << 16 | 1u << 22 | 0x1Fu << 17)) |
            (planted.peak ? 1u << 16 : 0u) | (dac ? 1u << 22 : 0u) | random.Below(setups) << 17;
        // The flags say which of the block's arrays were saved, as the kind word does.
        const std::uint16_t flags = static_cast<std::uint16_t>(
            (random.Any() & ~(1u << 9 | 1u << 3)) | (dac ? 1u << 9 : 0u) | (planted.peak ? 1u << 3 : 0u));
        const BlockBytes block = FlawAScanBlock(
            blockWord, flags, {random.Any(), random.Any(), random.Any()}, samples,
            static_cast<std::uint16_t>(random.Below(8)), dacPoints, peakBytes,
            {static_cast<std::uint16_t>(random.Below(600)), static_cast<std::uint16_t>(random.Below(17000)),
             static_cast<std::uint16_t>(random.Below(600)), static_cast<std::uint16_t>(random.Below(17000))});
        planted.aScanPoints = static_cast<int>(points);
        g.file.Entry(position, FlawKindWord(random, 2, setups),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else if (kind == 4) {
        const unsigned points = BScanCount(random);
        const BlockBytes block =
            BScanBlockBytes(FlawKindWord(random, 5, setups), random.Any(), BScanPoints(random, points));
        planted.bScanPoints = static_cast<int>(points);
        g.file.Entry(position, FlawKindWord(random, 4, setups),
                     static_cast<std::uint32_t>(g.file.AppendBlock(block.bytes)));
    } else {
        g.file.Entry(position, FlawKindWord(random, kind, setups), random.Any(), random.Any(), random.Any());
    }
}

// A LINEAR or MANUAL file of a corrosion gauge, a precision gauge or the flaw detector.
GeneratedFile Generate(unsigned seed) {
    Random random(seed);
    static const int kGauges[] = {5, 6, 7};
    const int gaugeType = kGauges[random.Below(3)];
    const bool manual = random.OneIn(3);
    // Now and then more readings than the DAC tables are kept for (50).
    const unsigned positions = 1 + random.Below(random.OneIn(20) ? 70 : random.OneIn(4) ? 40 : 8);
    const unsigned setups = 1 + random.Below(4);
    GeneratedFile g{ZenFileBuilder(manual ? 8 : 0, gaugeType), {}, std::vector<Planted>(positions)};
    char endId[8];
    std::snprintf(endId, sizeof endId, "%02u", positions);
    g.file.Prefix("R").PartLengths(2, 0, 0).StartId("01").EndId(endId).Step(0, 1).IncrementOrder(1);
    g.file.NumberOfIds(positions).NumberOfSetups(static_cast<std::uint8_t>(setups));
    g.file.Description(random.Letters(32)).Location(random.Letters(32)).InspectorId(random.Letters(32));
    for (int k = 0; k < 16; ++k)
        g.file.Note(k, random.Letters(31));
    for (unsigned s = 0; s < setups; ++s) {
        for (std::uint64_t at = 0; at < 128; at += 4)
            g.file.SetupLong(static_cast<int>(s), at, random.Any());
        if (gaugeType != 7)
            g.file.Text(g.file.SetupOffset(static_cast<int>(s)) + 48, random.Letters(32), 33);
    }
    // The index first, the blocks after it.
    g.file.Entry(positions - 1, 0);
    for (unsigned p = 0; p < positions; ++p) {
        char id[8];
        std::snprintf(id, sizeof id, manual ? "M-%u" : "R%02u", p + 1);
        g.ids.emplace_back(id);
        if (manual)
            g.file.ManualId(p, id);
        if (gaugeType == 7)
            PlantFlawReading(random, g, p, setups);
        else
            PlantThicknessReading(random, g, p, setups);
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
        return f.FlawSetup(std::stoi(number)) != nullptr;
    }
    for (const datafile::CellList& row : f.setupRows)
        if (!row.empty() && row[0] == number)
            return true;
    return false;
}

void ExpectReadBackWhole(const GeneratedFile& g, const std::string& detailed) {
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
        const int table = f.BScanTableOf(static_cast<int>(i));
        EXPECT_EQ(table >= 0, planted.bScanPoints >= 0);
        if (table >= 0) {
            EXPECT_EQ(f.bScanTables[static_cast<std::size_t>(table)].positions.size(),
                      static_cast<std::size_t>(planted.bScanPoints));
            ++tables;
        }
    }
    EXPECT_EQ(f.bScanTables.size(), tables);
}

TEST(ConverterRoundTrip, EveryReadingTheConverterWritesIsListed) {
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kFiles; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedFile g = Generate(seed);
        const std::string detailed = ConvertDetailed(g);
        ExpectReadBackWhole(g, detailed);
        if (HasFailure()) {
            FILE* out = fopen("/tmp/i47-fail.csv", "wb");
            fwrite(detailed.data(), 1, detailed.size(), out);
            fclose(out);
        }
        if (HasFailure())
            break; // one file's faults at a time: the seed replays it
    }
}

} // namespace
