#pragma once
// The record index of a data-logger file (one entry per reading position)
// and the A-scan and B-scan blocks its entries point to.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "FileLayout.h"

namespace nativefile {

struct DataLoggerSession;

// Kinds of the entry word (bits 29 to 31).
enum EntryKind : unsigned {
    kNoReading = 0,
    kReading = 1,
    kReadingWithAScan = 2,
    kAScanBlockWord = 3,
    kBScanReading = 4,
    kBScanBlockWord = 5,
};

// A 16-byte index entry. For the thickness gauges 'at4' holds the low 16 bits
// of the thickness (high half) and the notes mask (low half); for kinds 2 and
// 4 it is the block's offset; for the flaw detector it is measurement value 1.
struct IndexEntry {
    std::uint32_t word = 0;
    std::uint32_t at4 = 0;
    std::uint32_t at8 = 0;
    std::uint32_t at12 = 0;

    unsigned Kind() const { return word >> 29; }
    std::uint16_t ThicknessLow() const { return static_cast<std::uint16_t>(at4 >> 16); }
    std::uint16_t NotesMask() const { return static_cast<std::uint16_t>(at4 & 0xFFFF); }
    // Thickness gauges: the 20-bit thickness (bits 5-8 of the word over T).
    std::uint32_t Thickness20() const { return ((word >> 5) & 0xFu) << 16 | ThicknessLow(); }
    bool IsVelocityReading() const { return Thickness20() == 0xFFFFA; }
    // The value of a velocity reading, hundred-thousandths of an inch per microsecond.
    std::uint32_t VelocityValue() const { return (at12 & 0xF0000u) + (at8 & 0xFFFFu); }
    unsigned SetupNumber() const { return (word >> 11) & 0x1Fu; }
    // The flaw detector keeps the reading's setup in bits 24-28.
    unsigned FlawSetupNumber() const { return (word >> 24) & 0x1Fu; }
    unsigned UnitsCode() const { return (word >> 26) & 0x3u; }
};

struct BytePair {
    std::uint8_t first = 0;  // the low byte of the word read
    std::uint8_t second = 0; // the high byte
};
struct DacPoint {
    std::uint16_t position = 0;
    std::uint16_t amplitude = 0;
};

// An A-scan block; the thickness and the flaw-detector layouts share it.
struct AScanBlock {
    IndexEntry own; // the block's first 16 bytes (thickness layout)
    std::uint16_t count = 0;
    // thickness layout
    std::uint16_t delay = 0;
    std::uint16_t rangeLow = 0;
    std::uint16_t displayFlags = 0;
    std::uint16_t windowWidth = 0;
    std::uint16_t marker1 = 0;
    std::uint16_t marker2 = 0;
    std::uint16_t marker3 = 0;
    std::uint16_t mbBlank = 0;
    std::uint16_t ifBlankEnd = 0;
    std::uint16_t c3Blank = 0;
    std::uint16_t word1310 = 0;
    std::uint16_t secondIndex = 0; // both layouts
    std::uint16_t rangeHigh = 0;
    // flaw-detector layout
    std::uint16_t flawFlags = 0;
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint16_t gate1Amplitude = 0;
    std::uint16_t gate1Mti = 0;
    std::uint16_t gate2Amplitude = 0;
    std::uint16_t gate2Mti = 0;
    std::array<std::uint16_t, kMaxAScanSamples> minSamples{};
    std::array<std::uint16_t, kMaxAScanSamples> maxSamples{};
    std::array<BytePair, kPeakPairs> peaks{};
    std::array<DacPoint, kDacPoints> dac{};

    std::uint32_t Range() const { return static_cast<std::uint32_t>(rangeHigh) << 16 | rangeLow; }
};

struct BScanBlock {
    IndexEntry own;
    std::uint32_t setupRange = 0; // the B-scan range of the reading's setup
    std::uint16_t points = 0;
    std::uint16_t word22 = 0;
    std::uint32_t long24 = 0;
    std::uint16_t aScanFlag = 0;
    std::uint8_t byte36 = 0;
    std::uint16_t countMode = 0;
    AScanBlock embedded; // valid when aScanFlag is 1
    std::array<std::uint16_t, kBScanSamples> samples{};
};

// Everything one fetch of a position delivers; reused from position to position.
struct ReadingRecord {
    IndexEntry entry;
    AScanBlock ascan;
    BScanBlock bscan;
};

// True when the index of the file holds 'count' entries within the file.
bool IndexHoldsPositions(const DataLoggerSession& session, std::uint64_t count);

bool ReadIndexEntry(DataLoggerSession& session, IndexEntry& entry, std::uint64_t offset);
// Without loadSamples the sample arrays are left as they are: they lie before
// the block's settings, which are read either way, so the block reads alike.
bool ReadAScanBlock(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block, bool loadSamples);
bool ReadFlawAScanBlock(DataLoggerSession& session, std::uint64_t offset, AScanBlock& block, bool loadSamples,
                        bool withDac);

// How much of a position's record a fetch reads.
enum class RecordDepth {
    Cells,  // the entry and an A-scan's settings and values; of a B-scan its own entry (a grid cell)
    Whole,  // everything, the samples of a thickness gauge's A-scan and of the B-scan included
    Extent, // only what decides the record and where its blocks end (RecordBlocksEnd): no sample
};
// The flaw detector's A-scan is read whole at the first two depths. False
// when the record is refused for its content or a field cannot be read.
bool ReadReadingRecord(DataLoggerSession& session, std::uint64_t position, ReadingRecord& record,
                       RecordDepth depth);
// Where the blocks of a record fetched Whole or to its Extent end, as the
// blocks' own layouts declare it: an A-scan block its whole size, a B-scan
// the end of its samples; 0 when it names no block.
std::uint64_t RecordBlocksEnd(const DataLoggerSession& session, const ReadingRecord& record);

} // namespace nativefile
