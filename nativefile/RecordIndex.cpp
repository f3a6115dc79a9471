/*
 * Reads the reading index and the blocks its entries point to. An entry's kind decides how many of
 * its four longs are stored, and whether at4 leads to an A-scan block or a B-scan block, which may
 * embed an A-scan. A-scan blocks use the thickness or the flaw-detector layout, chosen by the
 * session's gauge type. RecordDepth sets how far a read goes: Cells stops at a B-scan's own entry,
 * Extent reads only the heads that size the blocks, and the other depths read samples, DAC points
 * and peaks as each block kind allows. Each reader returns false at the first failed field or at a
 * count beyond its array.
 */
#include "RecordIndex.h"

#include "DataLoggerSession.h"
#include "ReadPrimitives.h"

namespace nativefile {

namespace {

bool IsFlaw(const DataLoggerSession& session) {
    return session.gaugeType == kFlawDetector;
}

// Each point takes 4 bytes, a position word then an amplitude word. The array is zeroed first, so
// a failure leaves zeros after the points already read.
bool ReadDacPoints(InputFile& in, std::array<DacPoint, kDacPoints>& points, std::uint64_t offset) {
    points.fill(DacPoint{});
    for (std::size_t k = 0; k < kDacPoints; ++k) {
        bool ok = false;
        std::uint16_t position = ReadFileWord(in, offset + 4 * k, ok);
        if (!ok)
            return false;
        std::uint16_t amplitude = ReadFileWord(in, offset + 4 * k + 2, ok);
        if (!ok)
            return false;
        points[k] = DacPoint{position, amplitude};
    }
    return true;
}

// bytes counts bytes, two per pair, capped at kPeakPairs pairs; an odd count reads one byte more,
// so 5 gives three pairs. The low byte of the big-endian word comes first, so bytes 12 34 give the
// pair {0x34, 0x12}.
bool ReadBytePairArray(InputFile& in, std::array<BytePair, kPeakPairs>& pairs, std::size_t bytes,
                       std::uint64_t offset) {
    pairs.fill(BytePair{});
    for (std::size_t k = 0; k < bytes && k / 2 < kPeakPairs; k += 2) {
        bool ok = false;
        std::uint16_t word = ReadFileWord(in, offset + k, ok);
        if (!ok)
            return false;
        pairs[k / 2] = BytePair{static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
    }
    return true;
}

// The fast path needs all 2 × count bytes in one cached block; otherwise the words are read one by
// one, with failure reports.
bool ReadSampleWords(InputFile& in, std::uint64_t offset, std::uint16_t* out, std::size_t count) {
    if (const std::uint8_t* bytes = in.Bytes(offset, 2 * count)) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
        return true;
    }
    for (std::size_t i = 0; i < count; ++i) {
        bool ok = false;
        out[i] = ReadFileWord(in, offset + 2 * i, ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// Checks that count entries fit between the index start and the file's end. Example: start 100,
// entry size 16 and file size 260 hold 10 entries.
bool IndexHoldsPositions(const DataLoggerSession& session, std::uint64_t count) {
    if (count == 0)
        return true;
    const std::uint64_t start = RecordIndexStart(session.fileType);
    const std::uint64_t size = session.input.Size();
    if (size < start)
        return false;
    return count <= (size - start) / IndexEntrySize(session.fileType);
}

// How many of an entry's four longs its kind stores.
int StoredLongs(const DataLoggerSession& session, unsigned kind) {
    // Longs not stored are left as the entry held them, so callers that need clean fields reset
    // the entry first.
    if (kind == 0 || kind == 6 || kind == 7)
        return 1;
    if (kind == kReadingWithAScan || kind == kBScanReading)
        return 2;
    if (IsFlaw(session) && kind == kAScanBlockWord)
        return 1;
    return 4;
}

std::uint32_t BigEndianLong(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

bool ReadIndexEntry(DataLoggerSession& session, IndexEntry& entry, std::uint64_t offset) {
    // The whole entry at once when its bytes are at hand; else field by field,
    // so that an entry cut short fails at its first missing byte.
    if (const std::uint8_t* p = session.input.Bytes(offset, kIndexEntrySize)) {
        entry.word = BigEndianLong(p);
        // The kind comes from the first long, so it is decoded before deciding how many more longs
        // to take.
        const int longs = StoredLongs(session, entry.Kind());
        if (longs >= 2)
            entry.at4 = BigEndianLong(p + 4);
        if (longs == 4) {
            entry.at8 = BigEndianLong(p + 8);
            entry.at12 = BigEndianLong(p + 12);
        }
        return true;
    }
    // The fallback reads the same longs field by field, so an entry cut short fails at its first
    // missing byte.
    FieldReader r(session.input, offset);
    entry.word = r.Long(0);
    if (!r.ok())
        return false;
    const int longs = StoredLongs(session, entry.Kind());
    if (longs >= 2)
        entry.at4 = r.Long(4);
    if (longs == 4) {
        entry.at8 = r.Long(8);
        entry.at12 = r.Long(12);
    }
    return r.ok();
}

bool ReadAScanBlock(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block, bool loadSamples) {
    using namespace thickness_ascan;
    // The block begins with its own index entry, read like any other.
    if (!ReadIndexEntry(session, block.own, offset))
        return false;
    FieldReader r(session.input, offset);
    block.count = r.Word(kCount);
    block.delay = r.Word(kDelay);
    block.rangeLow = r.Word(kRangeLow);
    block.displayFlags = r.Word(kDisplayFlags);
    block.windowWidth = r.Word(kWindowWidth);
    block.marker1 = r.Word(kMarker1);
    block.marker2 = r.Word(kMarker2);
    block.marker3 = r.Word(kMarker3);
    block.mbBlank = r.Word(kMbBlank);
    block.ifBlankEnd = r.Word(kIfBlankEnd);
    block.c3Blank = r.Word(kC3Blank);
    block.word1310 = r.Word(kUnused1310);
    block.secondIndex = r.Word(kSecondIndex);
    block.rangeHigh = r.Word(kRangeHigh);
    if (!r.ok())
        return false;
    // More samples than the block has room for: the record is refused.
    if (block.count > kMaxAScanSamples)
        return false;
    // Without samples, the head alone gives the count and other fields.
    if (!loadSamples)
        return true;
    return ReadSampleWords(session.input, offset + kMinSamples, block.minSamples.data(), block.count) &&
           ReadSampleWords(session.input, offset + kMaxSamples, block.maxSamples.data(), block.count);
}

namespace {

// The fields before the samples, which decide the rest of the block.
bool ReadFlawAScanHead(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block) {
    using namespace flaw_ascan;
    FieldReader r(session.input, offset);
    // In the flaw layout only the entry's first long is taken; no other long of the entry is read.
    block.own.word = r.Long(0);
    block.flawFlags = r.Word(kFlags);
    block.value1 = r.Long(kValue1);
    block.value2 = r.Long(kValue2);
    block.value3 = r.Long(kValue3);
    block.count = r.Word(kCount);
    block.secondIndex = r.Word(kSecondIndex);
    return r.ok() && block.count <= kMaxAScanSamples;
}

// The fields before the embedded A-scan, which decide the rest of the block.
bool ReadBScanHead(DataLoggerSession& session, std::uint64_t offset, BScanBlock& block) {
    using namespace bscan;
    if (!ReadIndexEntry(session, block.own, offset))
        return false;
    // The setup range comes from the setup block numbered in the entry, at a field whose offset
    // depends on the gauge type.
    FieldReader range(session.input, SetupBlockOffset(session.fileType, block.own.SetupNumber()));
    block.setupRange = range.Long(IsFlaw(session) ? setup::kFlawBScanRange : setup::kThicknessBScanRange);
    if (!range.ok())
        return false;
    FieldReader r(session.input, offset);
    block.points = r.Word(kPoints);
    block.word22 = r.Word(kUnused22);
    block.long24 = r.Long(kUnused24);
    block.aScanFlag = r.Word(kAScanFlag);
    // Only the high byte of the word at kUnused36 is kept.
    block.byte36 = static_cast<std::uint8_t>(r.Word(kUnused36) >> 8);
    block.countMode = r.Word(kCountMode);
    return r.ok() && block.points <= kMaxBScanPoints;
}

// The samples a B-scan block holds: two per point, or its whole store.
std::size_t BScanSampleCount(const BScanBlock& block) {
    // Example: countMode 0 with 100 points gives 200 samples; any other mode gives the whole
    // kBScanSamples.
    return block.countMode == 0 ? 2u * block.points : kBScanSamples;
}

// The embedded A-scan of a B-scan block holds its samples (the flaw
// detector's without DAC points: a B-scan's A-scan keeps none) unless only
// the extent is asked for.
bool ReadEmbeddedAScan(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block,
                       RecordDepth depth) {
    // The flaw detector's embedded A-scan is read without DAC points; Extent reads only its head.
    if (IsFlaw(session))
        return depth == RecordDepth::Extent ? ReadFlawAScanHead(session, offset, block)
                                            : ReadFlawAScanBlock(session, offset, block, true, false);
    return ReadAScanBlock(session, offset, block, depth != RecordDepth::Extent);
}

bool ReadBScanBlockTo(DataLoggerSession& session, std::uint64_t offset, BScanBlock& block,
                      RecordDepth depth) {
    if (!ReadBScanHead(session, offset, block))
        return false;
    // An embedded A-scan is read only when aScanFlag is 1; it lies at kAScan within the block.
    if (block.aScanFlag == 1 && !ReadEmbeddedAScan(session, offset + bscan::kAScan, block.embedded, depth))
        return false;
    if (depth == RecordDepth::Extent)
        return true;
    // The samples are little-endian and read without failure reports.
    const std::size_t count = BScanSampleCount(block);
    // The buffer fits the largest sample count. ReadRaw tells the listener nothing, so failed
    // sample reads go unreported.
    std::array<std::uint8_t, 2 * kBScanSamples> raw;
    if (!session.input.ReadRaw(offset + bscan::kSamples, raw.data(), 2 * count))
        return false;
    // Example: bytes 34 12 give the sample 0x1234.
    for (std::size_t i = 0; i < count; ++i)
        block.samples[i] = static_cast<std::uint16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    return true;
}

} // namespace

bool ReadFlawAScanBlock(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block, bool loadSamples,
                        bool withDac) {
    using namespace flaw_ascan;
    // The head is read even when no samples are wanted, since its count and flags place the
    // optional parts.
    if (!ReadFlawAScanHead(session, offset, block))
        return false;
    if (loadSamples) {
        for (std::size_t i = 0; i < block.count; ++i) {
            bool ok = false;
            std::uint16_t word = ReadFileWord(session.input, offset + kSamples + 2 * i, ok);
            if (!ok)
                return false;
            // Each word packs one max and one min sample: 0x8020 gives max 0x80 and min 0x20.
            block.maxSamples[i] = word >> 8;
            block.minSamples[i] = word & 0xFF;
        }
    }
    // The saved-DAC bit decides where peaks lie even when withDac skips reading the DAC: at
    // kPeaksAfterDac after saved DAC points, otherwise at kDac.
    bool dac = (block.flawFlags >> kDacSavedBit) & 1u;
    bool peaks = (block.flawFlags >> kPeaksSavedBit) & 1u;
    if (dac && withDac && !ReadDacPoints(session.input, block.dac, offset + kDac))
        return false;
    // The peak array spans block.count bytes, one pair per two bytes.
    if (peaks &&
        !ReadBytePairArray(session.input, block.peaks, block.count, offset + (dac ? kPeaksAfterDac : kDac)))
        return false;
    // Gate values are read only from file version 9; older files get 0 for all four.
    if (session.fileVersion >= 9) {
        FieldReader g(session.input, offset);
        block.gate1Amplitude = g.Word(kGate1Amplitude);
        block.gate1Mti = g.Word(kGate1Mti);
        block.gate2Amplitude = g.Word(kGate2Amplitude);
        block.gate2Mti = g.Word(kGate2Mti);
        return g.ok();
    }
    block.gate1Amplitude = block.gate1Mti = block.gate2Amplitude = block.gate2Mti = 0;
    return true;
}

bool ReadReadingRecord(DataLoggerSession& session, std::uint64_t position, ReadingRecord& record,
                       RecordDepth depth) {
    // The entry is cleared first, because ReadIndexEntry leaves unstored longs untouched.
    record.entry = IndexEntry{};
    if (!ReadIndexEntry(session, record.entry, IndexEntryOffset(session.fileType, position)))
        return false;
    switch (record.entry.Kind()) {
    // A block's own entry found at a reading's position is not a reading, so the read fails.
    case kAScanBlockWord:
    case kBScanBlockWord:
        return false;
    case kReadingWithAScan: {
        std::uint64_t at = record.entry.at4;
        record.ascan = AScanBlock{};
        // at4 must lead to an A-scan block word, or the record is refused.
        if (!ReadIndexEntry(session, record.ascan.own, at) || record.ascan.own.Kind() != kAScanBlockWord)
            return false;
        if (IsFlaw(session))
            return depth == RecordDepth::Extent ? ReadFlawAScanHead(session, at, record.ascan)
                                                : ReadFlawAScanBlock(session, at, record.ascan, true, true);
        // Thickness samples are loaded only at Whole depth.
        return ReadAScanBlock(session, at, record.ascan, depth == RecordDepth::Whole);
    }
    case kBScanReading: {
        std::uint64_t at = record.entry.at4;
        // These fields are reset so a Cells read leaves countMode and points at 0 for
        // RecordBlocksEnd to size from.
        record.bscan.own = IndexEntry{};
        record.bscan.points = 0;
        record.bscan.aScanFlag = 0;
        record.bscan.countMode = 0;
        if (!ReadIndexEntry(session, record.bscan.own, at))
            return false;
        // At Cells depth the block's own entry is enough, and its kind is not checked.
        if (depth == RecordDepth::Cells)
            return true;
        if (record.bscan.own.Kind() != kBScanBlockWord)
            return false;
        return ReadBScanBlockTo(session, at, record.bscan, depth);
    }
    default:
        // Other kinds have no blocks; the entry alone is the record.
        return true;
    }
}

// Gives the offset just past the record's blocks. A-scans have a fixed size; a B-scan ends after 2
// bytes per sample from kSamples, so 100 points in mode 0 end 400 bytes past kSamples. Other kinds
// give 0.
std::uint64_t RecordBlocksEnd(const DataLoggerSession& session, const ReadingRecord& record) {
    const std::uint64_t at = record.entry.at4;
    switch (record.entry.Kind()) {
    case kReadingWithAScan:
        return at + (IsFlaw(session) ? flaw_ascan::kSize : thickness_ascan::kSize);
    case kBScanReading:
        return at + bscan::kSamples + 2 * BScanSampleCount(record.bscan);
    default:
        return 0;
    }
}

} // namespace nativefile
