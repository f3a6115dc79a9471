#include "ZenFileGenerator.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <tuple>

#include "nativefile/FileLayout.h"
#include "nativefile/RecordIndex.h"

using namespace nativefile;

unsigned Random::Count(unsigned most) {
    static const unsigned kEdges[] = {0, 1, 9, 10, 11, 20};
    if (OneIn(3))
        return std::min(most, kEdges[Below(6)]);
    return OneIn(8) ? most : Below(most + 1);
}

std::string Random::Letters(std::size_t most) {
    std::string text;
    for (std::size_t n = Below(static_cast<unsigned>(most) + 1); n > 0; --n)
        text += static_cast<char>(OneIn(5) ? ' ' : 'A' + Below(26));
    return text;
}

std::string GeneratedZenFile::Describe() const {
    const std::vector<std::uint8_t>& bytes = file.Bytes();
    const auto word = [&](std::uint64_t at) { return bytes[at] << 8 | bytes[at + 1]; };
    return "type " + std::to_string(word(header::kFileType)) + ", gauge " +
           std::to_string(bytes[header::kGaugeType]) + ", version " +
           std::to_string(word(header::kFileVersion)) + ", " + std::to_string(bytes.size()) + " bytes";
}

std::vector<std::size_t> CutSizes(const GeneratedZenFile& g, std::size_t lastCuts) {
    std::vector<std::size_t> cuts;
    for (std::size_t a = 0; a + 1 < g.areas.size(); ++a) {
        const LayoutArea& area = g.areas[a];
        for (std::uint64_t at : {area.begin, area.begin + 1, (area.begin + area.end) / 2, area.end - 1})
            cuts.push_back(static_cast<std::size_t>(std::min(at, area.end - 1)));
    }
    const LayoutArea& last = g.areas.back();
    const bool unreadTail = g.gaugeType == 7 && g.version < 9 && last.name == "A-scan block";
    const std::uint64_t stride =
        lastCuts == 0 || unreadTail ? 1 : std::max<std::uint64_t>(1, (last.end - last.begin) / lastCuts);
    for (std::uint64_t at = last.begin; at < last.end; at += stride)
        cuts.push_back(static_cast<std::size_t>(at));
    cuts.push_back(static_cast<std::size_t>(last.end - 1));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

namespace {

// B-scan tables of every length up to the data view's 10,000 positions.
unsigned BScanCount(Random& random) {
    if (random.OneIn(60))
        return kMaxBScanPoints;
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

BlockBytes ThicknessAScan(Random& random, unsigned setups, Planted& planted) {
    const unsigned points = random.Count(kMaxAScanSamples);
    std::vector<std::uint16_t> minSamples(points), maxSamples(points);
    for (std::size_t i = 0; i < points; ++i) {
        minSamples[i] = static_cast<std::uint16_t>(random.Below(256));
        maxSamples[i] = static_cast<std::uint16_t>(random.Below(256));
    }
    const auto [word, at4] = ThicknessHead(random, kAScanBlockWord, setups);
    BlockBytes block = ThicknessAScanBlock(word, at4, random.Any(), random.Any(), minSamples, maxSamples);
    // Every setting after the count, anything at all.
    for (std::size_t at = thickness_ascan::kDelay; at < thickness_ascan::kSize; at += 2)
        block.Word(at, static_cast<std::uint16_t>(random.Any()));
    block.Word(thickness_ascan::kCount, static_cast<std::uint16_t>(points));
    planted.aScanPoints = static_cast<int>(points);
    return block;
}

BlockBytes FlawAScan(Random& random, unsigned setups, Planted& planted) {
    const unsigned points = random.Count(kMaxAScanSamples);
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
    constexpr unsigned kDacBit = 1u << flaw_ascan::kDacSavedBit;
    constexpr unsigned kPeaksBit = 1u << flaw_ascan::kPeaksSavedBit;
    const std::uint16_t flags = static_cast<std::uint16_t>(
        (random.Any() & ~(kDacBit | kPeaksBit)) | (dac ? kDacBit : 0u) | (planted.peak ? kPeaksBit : 0u));
    planted.aScanPoints = static_cast<int>(points);
    return FlawAScanBlock(
        blockWord, flags, {random.Any(), random.Any(), random.Any()}, samples,
        static_cast<std::uint16_t>(random.Below(8)), dacPoints, peakBytes,
        {static_cast<std::uint16_t>(random.Below(600)), static_cast<std::uint16_t>(random.Below(17000)),
         static_cast<std::uint16_t>(random.Below(600)), static_cast<std::uint16_t>(random.Below(17000))});
}

// A B-scan block of either sample store, now and then with an A-scan of its own.
BlockBytes BScan(Random& random, bool flaw, unsigned setups, Planted& planted) {
    const unsigned points = BScanCount(random);
    std::uint32_t word = 0;
    std::uint32_t at4 = 0;
    if (flaw) {
        word = FlawKindWord(random, kBScanBlockWord, setups);
        at4 = random.Any();
    } else {
        std::tie(word, at4) = ThicknessHead(random, kBScanBlockWord, setups);
    }
    BlockBytes block = BScanBlockBytes(word, at4, BScanPoints(random, points));
    if (random.OneIn(6)) {
        block.bytes.resize(bscan::kSamples + 2 * kBScanSamples); // the whole store
        block.Word(bscan::kCountMode, 1);
    }
    if (random.OneIn(4)) {
        Planted own;
        const BlockBytes ascan = flaw ? FlawAScan(random, setups, own) : ThicknessAScan(random, setups, own);
        std::copy(ascan.bytes.begin(), ascan.bytes.end(), block.bytes.begin() + bscan::kAScan);
        block.Word(bscan::kAScanFlag, 1);
    }
    planted.bScanPoints = static_cast<int>(points);
    return block;
}

void PlantReading(Random& random, GeneratedZenFile& g, std::uint64_t position, bool flaw, unsigned setups,
                  std::vector<LayoutArea>& blocks) {
    Planted& planted = g.planted[position];
    static const unsigned kThicknessKinds[] = {0, 1, 1, 1, 2, 2, 4, 4, 6, 7};
    static const unsigned kFlawKinds[] = {0, 1, 1, 2, 2, 2, 4, 4, 6, 7};
    const unsigned kind = (flaw ? kFlawKinds : kThicknessKinds)[random.Below(10)];
    if (kind == kReadingWithAScan || kind == kBScanReading) {
        const BlockBytes block = kind == kBScanReading ? BScan(random, flaw, setups, planted)
                                 : flaw                ? FlawAScan(random, setups, planted)
                                                       : ThicknessAScan(random, setups, planted);
        const std::uint64_t at = g.file.AppendBlock(block.bytes);
        blocks.push_back(
            {kind == kBScanReading ? "B-scan block" : "A-scan block", at, at + block.bytes.size()});
        g.file.Entry(position,
                     flaw ? FlawKindWord(random, kind, setups) : ThicknessKindWord(random, kind, setups),
                     static_cast<std::uint32_t>(at));
    } else if (flaw) {
        g.file.Entry(position, FlawKindWord(random, kind, setups), random.Any(), random.Any(), random.Any());
    } else {
        const auto [word, at4] = ThicknessHead(random, kind, setups);
        g.file.Entry(position, word, at4, random.Any(), random.Any());
    }
}

char Letter(unsigned index) {
    return static_cast<char>('A' + index);
}

// The header of a file of the type: its IDs, dimensions and labels. Returns
// the number of positions (0 for the types that count none).
std::uint64_t LayOut(Random& random, ZenFileBuilder& file, int fileType, std::vector<std::string>& ids) {
    char text[32];
    switch (fileType) {
    case 0:
    case 8: {
        // Now and then more readings than the DAC tables are kept for (50).
        const unsigned positions = 1 + random.Below(random.OneIn(20) ? 70 : random.OneIn(4) ? 40 : 8);
        std::snprintf(text, sizeof text, "%02u", positions);
        file.Prefix("R").PartLengths(2, 0, 0).StartId("01").EndId(text).Step(0, 1).IncrementOrder(1);
        for (unsigned p = 0; p < positions; ++p) {
            std::snprintf(text, sizeof text, fileType == 8 ? "M-%u" : "R%02u", p + 1);
            ids.emplace_back(text);
        }
        return positions;
    }
    case 1:
    case 2: { // columns by rows (LINEAR+CPT: by custom points)
        const unsigned rows = 1 + random.Below(8), columns = 1 + random.Below(4);
        std::snprintf(text, sizeof text, "%c%02u", Letter(columns - 1), rows);
        file.PartLengths(2, 1, 0).StartId("A01").EndId(text).Step(0, 1).Step(1, 1).IncrementOrder(1, 2);
        return std::uint64_t{rows} * columns;
    }
    case 3:
    case 4:
    case 5: { // columns (tubes) by rows (elevations) by points (custom points)
        const unsigned points = 1 + random.Below(4), rows = 1 + random.Below(3),
                       columns = 1 + random.Below(3);
        std::snprintf(text, sizeof text, "%c%c%02u", Letter(columns - 1), Letter(rows - 1), points);
        file.PartLengths(2, 1, 1).StartId("AA01").EndId(text).Step(0, 1).Step(1, 1).Step(2, 1);
        file.IncrementOrder(1, 2, 3).ElevationUnits(static_cast<std::uint8_t>(random.Below(5)));
        return std::uint64_t{points} * rows * columns;
    }
    case 10:
    case 11:
    case 12: { // the manual grids: labels of every dimension
        static const std::uint64_t kPartLengths[4] = {header::kIdPartLength0, header::kIdPartLength1,
                                                      header::kIdPartLength2, header::kIdPartLength3};
        std::uint64_t positions = 1;
        for (int d = 0; d < fileType - 8; ++d) {
            const unsigned labels = 1 + random.Below(3);
            file.Byte(kPartLengths[d], 2).LabelCount(d, static_cast<std::uint16_t>(labels)).Step(d, 1);
            for (unsigned i = 0; i < labels; ++i)
                file.Label(d, static_cast<int>(i), "L" + std::to_string(d) + random.Letters(17));
            positions *= labels;
        }
        file.IncrementOrder(1, 2, 3, 4);
        return positions;
    }
    default: // NOTES, SETUP and INCREMENTAL: their fixed areas tell all there is
        return 0;
    }
}

} // namespace

GeneratedZenFile GenerateZenFile(unsigned seed, const ZenFileShape& shape) {
    Random random(seed);
    const int fileType = shape.fileType >= 0 ? shape.fileType : kFileTypes[seed % std::size(kFileTypes)];
    const int gaugeType = shape.gaugeTypes[random.Below(static_cast<unsigned>(shape.gaugeTypes.size()))];
    static const int kVersions[] = {8, 9, 24, 29};
    const int version = kVersions[random.Below(4)];
    const unsigned setups = 1 + random.Below(4);
    GeneratedZenFile g{fileType, gaugeType, version, ZenFileBuilder(fileType, gaugeType, version),
                       {},       {},        {}};
    const std::uint64_t positions = LayOut(random, g.file, fileType, g.ids);
    g.planted.resize(positions);
    g.file.NumberOfIds(static_cast<std::uint32_t>(positions))
        .NumberOfSetups(static_cast<std::uint8_t>(setups));
    g.file.Description(random.Letters(32)).Location(random.Letters(32)).InspectorId(random.Letters(32));
    // Custom point names share their bytes with the manual grids' fields.
    if (fileType == 1 || fileType == 3 || fileType == 5) {
        for (std::size_t i = 0; i < kCustomPointCount; ++i)
            g.file.CustomPoint(static_cast<int>(i), random.Letters(19));
    }
    for (int k = 0; k < kNoteCount; ++k)
        g.file.Note(k, random.Letters(31));
    for (unsigned s = 0; s < setups; ++s) {
        for (std::uint64_t at = 0; at < kSetupBlockSize; at += 4)
            g.file.SetupLong(static_cast<int>(s), at, random.Any());
        if (gaugeType != 7)
            g.file.Text(g.file.SetupOffset(static_cast<int>(s)) + setup::kThicknessName, random.Letters(32),
                        setup::kThicknessNameField);
    }
    const std::uint64_t setupArea = SetupAreaOffset(fileType);
    g.areas.push_back({"header", 0, kHeaderSize});
    if (IsManualGridType(fileType))
        g.areas.push_back({"labels", kLabelArea, setupArea});
    g.areas.push_back({"setups", setupArea, NotesAreaOffset(fileType)});
    g.areas.push_back({"notes", NotesAreaOffset(fileType), RecordIndexStart(fileType)});
    if (positions == 0)
        return g;
    // The index first, the blocks after it.
    g.file.Entry(positions - 1, 0);
    g.areas.push_back({"index", RecordIndexStart(fileType), g.file.Bytes().size()});
    std::vector<LayoutArea> blocks;
    for (std::uint64_t p = 0; p < positions; ++p) {
        if (fileType == 8)
            g.file.ManualId(p, g.ids[p]);
        PlantReading(random, g, p, gaugeType == 7, setups, blocks);
    }
    g.areas.insert(g.areas.end(), blocks.begin(), blocks.end());
    return g;
}
