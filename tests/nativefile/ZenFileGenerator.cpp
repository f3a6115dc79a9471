#include "ZenFileGenerator.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <tuple>

#include "nativefile/DataLoggerSession.h"
#include "nativefile/FileLayout.h"
#include "nativefile/RecordIndex.h"

using namespace nativefile;

unsigned Random::Count(unsigned most) {
    static const unsigned kEdges[] = {0, 1, 9, 10, 11, 20};
    if (OneIn(3))
        return std::min(most, kEdges[Below(6)]);
    return OneIn(8) ? most : Below(most + 1);
}

std::string Random::Text(std::size_t most) {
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

// B-scan tables of every length up to the data view's 10,000 positions; in a
// file of hundreds of them, a few of the longest.
unsigned BScanCount(Random& random, bool manyPositions) {
    if (random.OneIn(manyPositions ? 200 : 60))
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

// Any of the 32 setup numbers, mostly one in use.
unsigned SetupNumber(Random& random, const std::set<int>& inUse) {
    if (inUse.empty() || random.OneIn(5))
        return random.Below(kSetupCount);
    auto in = inUse.begin();
    std::advance(in, random.Below(static_cast<unsigned>(inUse.size())));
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

BlockBytes ThicknessAScan(Random& random, unsigned setup, Planted& planted) {
    const unsigned points = random.Count(kMaxAScanSamples);
    std::vector<std::uint16_t> minSamples(points), maxSamples(points);
    for (std::size_t i = 0; i < points; ++i) {
        minSamples[i] = static_cast<std::uint16_t>(random.Below(256));
        maxSamples[i] = static_cast<std::uint16_t>(random.Below(256));
    }
    const auto [word, at4] = ThicknessHead(random, kAScanBlockWord, setup);
    BlockBytes block = ThicknessAScanBlock(word, at4, random.Any(), random.Any(), minSamples, maxSamples);
    // Every setting after the count, anything at all.
    for (std::size_t at = thickness_ascan::kDelay; at < thickness_ascan::kSize; at += 2)
        block.Word(at, static_cast<std::uint16_t>(random.Any()));
    block.Word(thickness_ascan::kCount, static_cast<std::uint16_t>(points));
    planted.aScanPoints = static_cast<int>(points);
    return block;
}

BlockBytes FlawAScan(Random& random, unsigned setup, Planted& planted) {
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
    for (unsigned k = dac ? random.Count(planted.peak ? 11 : kDacPoints) : 0; k > 0; --k)
        dacPoints.emplace_back(static_cast<std::uint16_t>(random.Below(16384)),
                               static_cast<std::uint16_t>(1 + random.Below(600)));
    planted.dacPoints = dac ? static_cast<int>(dacPoints.size()) : 0;
    // A peak byte a sample (a pair for every two), ending before the gate detections.
    std::vector<std::uint8_t> peakBytes(planted.peak ? points : 0);
    for (std::uint8_t& byte : peakBytes)
        byte = static_cast<std::uint8_t>(random.Any());
    const std::uint32_t blockWord = kAScanBlockWord << 29 |
                                    (random.Any() & 0x1FFFFFFFu & ~(1u << 16 | 1u << 22 | 0x1Fu << 17)) |
                                    (planted.peak ? 1u << 16 : 0u) | (dac ? 1u << 22 : 0u) | setup << 17;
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
BlockBytes BScan(Random& random, bool flaw, bool manyPositions, unsigned setup, Planted& planted) {
    const unsigned points = BScanCount(random, manyPositions);
    std::uint32_t word = 0;
    std::uint32_t at4 = 0;
    if (flaw) {
        word = FlawKindWord(random, kBScanBlockWord, setup);
        at4 = random.Any();
    } else {
        std::tie(word, at4) = ThicknessHead(random, kBScanBlockWord, setup);
    }
    BlockBytes block = BScanBlockBytes(word, at4, BScanPoints(random, points));
    if (random.OneIn(6)) {
        block.bytes.resize(bscan::kSamples + 2 * kBScanSamples); // the whole store
        block.Word(bscan::kCountMode, 1);
    }
    if (random.OneIn(4)) {
        Planted own;
        const BlockBytes ascan = flaw ? FlawAScan(random, setup, own) : ThicknessAScan(random, setup, own);
        std::copy(ascan.bytes.begin(), ascan.bytes.end(), block.bytes.begin() + bscan::kAScan);
        block.Word(bscan::kAScanFlag, 1);
    }
    planted.bScanPoints = static_cast<int>(points);
    return block;
}

// One reading of the kind, or of any kind when kind is 0.
void PlantReading(Random& random, GeneratedZenFile& g, std::uint64_t position, unsigned onlyKind,
                  bool manyPositions, std::vector<LayoutArea>& blocks) {
    Planted& planted = g.planted[position];
    const bool flaw = g.gaugeType == kFlawDetector;
    static const unsigned kThicknessKinds[] = {0, 1, 1, 1, 2, 2, 4, 4, 6, 7};
    static const unsigned kFlawKinds[] = {0, 1, 1, 2, 2, 2, 4, 4, 6, 7};
    const unsigned kind = onlyKind ? onlyKind : (flaw ? kFlawKinds : kThicknessKinds)[random.Below(10)];
    const unsigned setup = SetupNumber(random, g.setupsInUse);
    if (kind == kReadingWithAScan || kind == kBScanReading) {
        const BlockBytes block = kind == kBScanReading ? BScan(random, flaw, manyPositions, setup, planted)
                                 : flaw                ? FlawAScan(random, setup, planted)
                                                       : ThicknessAScan(random, setup, planted);
        const std::uint64_t at = g.file.AppendBlock(block.bytes);
        blocks.push_back(
            {kind == kBScanReading ? "B-scan block" : "A-scan block", at, at + block.bytes.size()});
        g.file.Entry(position,
                     flaw ? FlawKindWord(random, kind, setup) : ThicknessKindWord(random, kind, setup),
                     static_cast<std::uint32_t>(at));
    } else if (flaw) {
        g.file.Entry(position, FlawKindWord(random, kind, setup), random.Any(), random.Any(), random.Any());
    } else {
        const auto [word, at4] = ThicknessHead(random, kind, setup);
        g.file.Entry(position, word, at4, random.Any(), random.Any());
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
std::uint64_t SetUpGeneratedIds(Random& random, ZenFileBuilder& file, int fileType, bool many) {
    // The used dimensions, and whether each counts custom points.
    std::vector<bool> points;
    switch (fileType) {
    case 0: // LINEAR
    case 8: // MANUAL
        points = {false};
        break;
    case 1: // LINEAR+CPT
        points = {true, false};
        break;
    case 2: // 2D
        points = {false, false};
        break;
    default: // 2D+CPT, 3D, BOILER
        points = {fileType == 3 || fileType == 5, false, false};
        break;
    }
    unsigned most = 0;
    if (points.size() == 1)
        most = many ? (random.OneIn(10) ? 1500 : 400) : random.OneIn(20) ? 70 : random.OneIn(4) ? 40 : 8;
    else
        most = points.size() == 2 ? (many ? 24 : 6) : (many ? 8 : 3);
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
        file.Step(static_cast<int>(d), parts[d].step);
    }
    file.PartLengths(parts[0].length, parts.size() > 1 ? parts[1].length : 0,
                     parts.size() > 2 ? parts[2].length : 0);
    file.Prefix(random.Text(header::kPrefixField - 1)).StartId(start).EndId(end);
    for (std::size_t k = 0; k < kCustomPointCount; ++k)
        file.CustomPoint(static_cast<int>(k), random.Text(kLabelFieldSize - 1));
    file.ElevationUnits(static_cast<std::uint8_t>(random.Below(6)));
    return positions;
}

// The label dimensions of a manual grid: the positions are the product of
// the label counts up to the first dimension without labels (the ones after
// it have none either: the converter then walks other positions).
std::uint64_t SetUpLabels(Random& random, ZenFileBuilder& file, int dimensions, bool many) {
    static const std::uint64_t kPartLengths[4] = {header::kIdPartLength0, header::kIdPartLength1,
                                                  header::kIdPartLength2, header::kIdPartLength3};
    const unsigned most = !many ? 3 : dimensions == 2 ? 16 : dimensions == 3 ? 7 : 5;
    std::uint64_t positions = 1;
    bool counting = true;
    for (int d = 0; d < dimensions; ++d) {
        const unsigned count = d == 0 ? 1 + random.Below(most) : counting ? random.Below(most + 1) : 0;
        file.LabelCount(d, static_cast<std::uint16_t>(count)).Step(d, 1);
        // Any part length the reader takes for every dimension (1 to 18).
        file.Byte(kPartLengths[d], static_cast<std::uint8_t>(1 + random.Below(18)));
        for (unsigned i = 0; i < count; ++i)
            file.Label(d, static_cast<int>(i), random.Text(kLabelFieldSize - 1));
        counting = counting && count > 0;
        if (counting)
            positions *= count;
    }
    return positions;
}

// The header of a file of the type: its IDs, dimensions and labels. Returns
// the number of positions (0 for the types that count none).
std::uint64_t LayOut(Random& random, ZenFileBuilder& file, int fileType, bool many) {
    if (IsManualGridType(fileType))
        return SetUpLabels(random, file, fileType - 8, many);
    if (fileType == 6 || fileType == 7 || fileType == 9)
        return 0; // NOTES, SETUP and INCREMENTAL: their fixed areas tell all there is
    return SetUpGeneratedIds(random, file, fileType, many);
}

// Any of the 32 setups in use, from none to all, every byte of each anything;
// the thickness gauges' with a name of any text.
std::set<int> FillSetups(Random& random, ZenFileBuilder& file, int gaugeType) {
    std::set<int> inUse;
    constexpr unsigned kSetups = kSetupCount;
    const unsigned used = random.OneIn(8) ? kSetups : random.Below(kSetups + 1);
    const std::uint64_t inUseAt = gaugeType == kFlawDetector ? setup::kFlawInUse : setup::kThicknessInUse;
    for (int s = 0; s < kSetupCount; ++s) {
        for (std::uint64_t at = 0; at < kSetupBlockSize; at += 4)
            file.SetupLong(s, at, random.Any());
        const bool isUsed = random.Below(kSetups) < used;
        file.SetupLong(s, inUseAt, isUsed ? 1 + random.Below(0xFFFFFFFFu) : 0);
        if (gaugeType != kFlawDetector)
            file.Text(file.SetupOffset(s) + setup::kThicknessName,
                      random.Text(setup::kThicknessNameField - 1), setup::kThicknessNameField);
        if (isUsed)
            inUse.insert(s);
    }
    return inUse;
}

} // namespace

GeneratedZenFile GenerateZenFile(unsigned seed, const ZenFileShape& shape) {
    Random random(seed);
    const int fileType = shape.fileTypes[seed % shape.fileTypes.size()];
    const int gaugeType = shape.gaugeTypes[random.Below(static_cast<unsigned>(shape.gaugeTypes.size()))];
    static const int kVersions[] = {8, 9, 24, 29};
    const int version = kVersions[random.Below(4)];
    GeneratedZenFile g{fileType, gaugeType, version, ZenFileBuilder(fileType, gaugeType, version),
                       {},       {},        {}};
    // Now and then a file of A-scans only (DAC tables on half the flaw detector's) or of B-scans only.
    unsigned onlyKind = 0;
    if (random.OneIn(6))
        onlyKind = random.OneIn(2) ? kReadingWithAScan : kBScanReading;
    const std::uint64_t positions = LayOut(random, g.file, fileType, shape.manyPositions);
    g.planted.resize(positions);
    g.file.IncrementOrder(
        static_cast<std::uint8_t>(random.Below(5)), static_cast<std::uint8_t>(random.Below(5)),
        static_cast<std::uint8_t>(random.Below(5)), static_cast<std::uint8_t>(random.Below(5)));
    g.file.Pattern(static_cast<std::uint8_t>(random.Below(5)));
    // The header's counts bound nothing the file holds: "# ID" is only told
    // apart from 0, "# SETUP" is a byte of its own.
    g.file.NumberOfIds(random.OneIn(4)   ? 0
                       : random.OneIn(4) ? random.Any()
                                         : static_cast<std::uint32_t>(positions));
    g.file.NumberOfSetups(
        static_cast<std::uint8_t>(random.OneIn(2) ? random.Below(kSetupCount + 1) : random.Any()));
    g.file.Description(random.Text(header::kDescriptionField - 1))
        .Location(random.Text(header::kDescriptionField - 1))
        .InspectorId(random.Text(header::kDescriptionField - 1));
    for (int k = 0; k < kNoteCount; ++k)
        g.file.Note(k, random.Text(kNoteFieldSize - 1));
    g.setupsInUse = FillSetups(random, g.file, gaugeType);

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
        if (StoresIdsInIndex(fileType))
            g.file.ManualId(p, random.Text(kManualIdField - 1));
        PlantReading(random, g, p, onlyKind, shape.manyPositions, blocks);
    }
    g.areas.insert(g.areas.end(), blocks.begin(), blocks.end());
    return g;
}
