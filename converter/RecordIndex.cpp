/*
 * Reads a data logger file's record index. It locates each fixed-size entry from the file type and
 * reads only the big-endian longs that the entry's kind stores. For A-scan and B-scan readings it
 * follows the entry's second long to the file offset of the block. ReadReadingRecord is the entry
 * point: it reads the entry at a position, returns false for an entry that is itself a block word,
 * and fills the record's ascan or bscan part. It uses the flaw detector's block layout when the
 * session's gauge type says so. Field reads go through FieldReader, whose ok() reports any byte
 * that could not be read; sample arrays are read in bulk when their bytes are at hand.
 */
#include "RecordIndex.h"

#include "DataLoggerSession.h"
#include "ReadPrimitives.h"

namespace converter {

namespace {

bool IsFlaw(const DataLoggerSession& session) {
    return session.gaugeType == kFlawDetector;
}

// Each point is two big-endian words, position then amplitude, four bytes apart. The array is
// cleared first, so a failed read keeps the points read so far and zeros after them.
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

// bytes counts bytes, not pairs: 6 bytes fill three pairs. Each word's low byte becomes the pair's
// first member. Reading stops at kPeakPairs pairs even when bytes asks for more.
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

// When Bytes returns the whole range, the words are combined in one pass. Otherwise they are read
// word by word, so a short array fails at its first missing word.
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

std::uint64_t RecordIndexStart(std::int32_t fileType) {
    // File types 10 to 12 start their index at 13376, and every other type at 5376.
    return fileType >= 10 && fileType <= 12 ? 13376 : 5376;
}

std::uint64_t IndexEntryOffset(std::int32_t fileType, std::uint64_t position) {
    // Types 8 and 9 use the manual entry size, with entries starting at 5376.
    if (fileType == 8 || fileType == 9)
        return 5376 + kManualIndexEntrySize * position;
    return RecordIndexStart(fileType) + kIndexEntrySize * position;
}

bool IndexHoldsPositions(const DataLoggerSession& session, std::uint64_t count) {
    // Reports whether the file is long enough for count entries; a count of zero always fits. For
    // example, a file of start + 10 entries + 5 bytes holds up to 10 positions. A file shorter
    // than the start fails before the subtraction could wrap.
    if (count == 0)
        return true;
    std::uint64_t entrySize =
        session.fileType == 8 || session.fileType == 9 ? kManualIndexEntrySize : kIndexEntrySize;
    std::uint64_t start =
        session.fileType == 8 || session.fileType == 9 ? 5376 : RecordIndexStart(session.fileType);
    std::uint64_t size = session.input.Size();
    if (size < start)
        return false;
    return count <= (size - start) / entrySize;
}

// How many of an entry's four longs its kind stores.
int StoredLongs(const DataLoggerSession& session, unsigned kind) {
    // Kinds 0, 6 and 7 store only the word.
    if (kind == 0 || kind == 6 || kind == 7)
        return 1;
    if (kind == kReadingWithAScan || kind == kBScanReading)
        return 2;
    // A block word stores one long only in a flaw detector file; elsewhere it stores all four.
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
        // Longs that the kind does not store keep whatever values entry held before the call.
        const int longs = StoredLongs(session, entry.Kind());
        if (longs >= 2)
            entry.at4 = BigEndianLong(p + 4);
        if (longs == 4) {
            entry.at8 = BigEndianLong(p + 8);
            entry.at12 = BigEndianLong(p + 12);
        }
        return true;
    }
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

// Reads the block's own entry at offset, then its header words from 1288 to 1314. The count is
// checked against kMaxAScanSamples before any sample is read. The minimum samples are read from
// offset + 16 and the maximum from offset + 652, each count big-endian words.
bool ReadAScanBlock(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block, bool loadSamples) {
    if (!ReadIndexEntry(session, block.own, offset))
        return false;
    FieldReader r(session.input, offset);
    block.count = r.Word(1288);
    block.delay = r.Word(1290);
    block.rangeLow = r.Word(1292);
    block.displayFlags = r.Word(1294);
    block.windowWidth = r.Word(1296);
    block.marker1 = r.Word(1298);
    block.marker2 = r.Word(1300);
    block.marker3 = r.Word(1302);
    block.mbBlank = r.Word(1304);
    block.ifBlankEnd = r.Word(1306);
    block.c3Blank = r.Word(1308);
    block.word1310 = r.Word(1310);
    block.secondIndex = r.Word(1312);
    block.rangeHigh = r.Word(1314);
    if (!r.ok())
        return false;
    // More samples than the block has room for: the record is refused.
    if (block.count > kMaxAScanSamples)
        return false;
    // Without samples, only the header is filled.
    if (!loadSamples)
        return true;
    return ReadSampleWords(session.input, offset + 16, block.minSamples.data(), block.count) &&
           ReadSampleWords(session.input, offset + 652, block.maxSamples.data(), block.count);
}

// In the flaw layout only the word of the own entry is read, not its other longs. Flags are at 16,
// the three values at 18, 22 and 26, and the count at 30. Samples follow from 34, one word each.
// Gate words exist only from file version 9 and are zeroed otherwise.
bool ReadFlawAScanBlock(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block, bool loadSamples,
                        bool withDac) {
    FieldReader r(session.input, offset);
    block.own.word = r.Long(0);
    block.flawFlags = r.Word(16);
    block.value1 = r.Long(18);
    block.value2 = r.Long(22);
    block.value3 = r.Long(26);
    block.count = r.Word(30);
    block.secondIndex = r.Word(32);
    if (!r.ok() || block.count > kMaxAScanSamples)
        return false;
    if (loadSamples) {
        for (std::size_t i = 0; i < block.count; ++i) {
            bool ok = false;
            std::uint16_t word = ReadFileWord(session.input, offset + 34 + 2 * i, ok);
            if (!ok)
                return false;
            // The high byte is the maximum and the low byte the minimum: 0x8040 gives max 0x80 and
            // min 0x40.
            block.maxSamples[i] = word >> 8;
            block.minSamples[i] = word & 0xFF;
        }
    }
    bool dac = (block.flawFlags >> 9) & 1u;
    bool peaks = (block.flawFlags >> 3) & 1u;
    // Flag bit 9 marks DAC points and bit 3 marks peaks.
    if (dac && withDac && !ReadDacPoints(session.input, block.dac, offset + 670))
        return false;
    // The peaks start at 720 whenever the DAC flag is set, even when withDac skipped reading the
    // points. The byte count is the sample count: 300 samples ask for 150 pairs, capped at
    // kPeakPairs.
    if (peaks && !ReadBytePairArray(session.input, block.peaks, block.count, offset + (dac ? 720 : 670)))
        return false;
    if (session.fileVersion >= 9) {
        FieldReader g(session.input, offset);
        block.gate1Amplitude = g.Word(1038);
        block.gate1Mti = g.Word(1040);
        block.gate2Amplitude = g.Word(1042);
        block.gate2Mti = g.Word(1044);
        return g.ok();
    }
    block.gate1Amplitude = block.gate1Mti = block.gate2Amplitude = block.gate2Mti = 0;
    return true;
}

bool ReadBScanBlock(DataLoggerSession& session, std::uint64_t offset, BScanBlock& block) {
    if (!ReadIndexEntry(session, block.own, offset))
        return false;
    // The setup range comes from the setup area, found by setup number times kSetupBlockSize. It
    // is at offset 68 in a flaw setup and 18 otherwise.
    std::uint64_t setupAt = SetupAreaOffset(session.fileType) + block.own.SetupNumber() * kSetupBlockSize;
    FieldReader setup(session.input, setupAt);
    block.setupRange = setup.Long(IsFlaw(session) ? 68 : 18);
    if (!setup.ok())
        return false;
    FieldReader r(session.input, offset);
    block.points = r.Word(20);
    block.word22 = r.Word(22);
    block.long24 = r.Long(24);
    block.aScanFlag = r.Word(34);
    block.byte36 = static_cast<std::uint8_t>(r.Word(36) >> 8);
    block.countMode = r.Word(38);
    // More points than kMaxBScanPoints refuse the block before any sample is read.
    if (!r.ok() || block.points > kMaxBScanPoints)
        return false;
    // An embedded A-scan starts 76 bytes into the block. In the flaw layout its DAC points are not
    // read.
    if (block.aScanFlag == 1) {
        bool ok = IsFlaw(session) ? ReadFlawAScanBlock(session, offset + 76, block.embedded, true, false)
                                  : ReadAScanBlock(session, offset + 76, block.embedded, true);
        if (!ok)
            return false;
    }
    // The samples are little-endian and read without the console lines of
    // the field reads.
    std::size_t count = block.countMode == 0 ? 2u * block.points : kBScanSamples;
    std::array<std::uint8_t, 2 * kBScanSamples> raw;
    if (!session.input.ReadRaw(offset + 3164, raw.data(), 2 * count))
        return false;
    for (std::size_t i = 0; i < count; ++i)
        block.samples[i] = static_cast<std::uint16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    return true;
}

bool ReadReadingRecord(DataLoggerSession& session, std::uint64_t position, ReadingRecord& record,
                       bool loadSamples) {
    // Cleared so that the longs its kind does not store read as zero.
    record.entry = IndexEntry{};
    if (!ReadIndexEntry(session, record.entry, IndexEntryOffset(session.fileType, position)))
        return false;
    switch (record.entry.Kind()) {
    case kAScanBlockWord:
    case kBScanBlockWord:
        // An index position holding a block word instead of a reading is refused.
        return false;
    case kReadingWithAScan: {
        // The second long is the file offset of the block.
        std::uint64_t at = record.entry.at4;
        record.ascan = AScanBlock{};
        if (!ReadIndexEntry(session, record.ascan.own, at) || record.ascan.own.Kind() != kAScanBlockWord)
            return false;
        // The flaw layout always loads samples and DAC points, whatever loadSamples says.
        return IsFlaw(session) ? ReadFlawAScanBlock(session, at, record.ascan, true, true)
                               : ReadAScanBlock(session, at, record.ascan, loadSamples);
    }
    case kBScanReading: {
        std::uint64_t at = record.entry.at4;
        // Reset so that a header-only read does not carry over points or modes from an earlier
        // record.
        record.bscan.own = IndexEntry{};
        record.bscan.points = 0;
        record.bscan.aScanFlag = 0;
        record.bscan.countMode = 0;
        if (!ReadIndexEntry(session, record.bscan.own, at))
            return false;
        // Without samples, only the B-scan's own entry is read, and its kind is not checked.
        if (!loadSamples)
            return true;
        if (record.bscan.own.Kind() != kBScanBlockWord)
            return false;
        return ReadBScanBlock(session, at, record.bscan);
    }
    default:
        // Other kinds have no block to follow.
        return true;
    }
}

// The ID text sits 16 bytes into a manual entry. Up to 21 characters are read and cut to 20. A
// failed read gives an empty text, which cannot be told apart from an empty ID.
std::string ReadManualRecordId(DataLoggerSession& session, std::uint64_t reading) {
    std::uint64_t at = 5376 + kManualIndexEntrySize * reading;
    IndexEntry entry;
    std::string id;
    if (!ReadIndexEntry(session, entry, at) || !ReadFileString(session.input, at + 16, id, 21))
        return std::string();
    if (id.size() > 20)
        id.resize(20);
    return id;
}

} // namespace converter
