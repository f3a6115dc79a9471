#pragma once
// Builds small data-logger (.zen) files for the tests, byte by byte after the
// file's layout (nativefile/FileLayout.h, which the reader reads by): the
// big-endian header, the label area of the manual types, 32 setup blocks,
// 16 notes, the record index and the blocks it names.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ZenFileBuilder {
  public:
    explicit ZenFileBuilder(int fileType, int gaugeType = 5, int version = 29);

    // Raw bytes anywhere in the file (the file grows as needed).
    ZenFileBuilder& Byte(std::uint64_t at, std::uint8_t value);
    ZenFileBuilder& Word(std::uint64_t at, std::uint16_t value);
    ZenFileBuilder& Long(std::uint64_t at, std::uint32_t value);
    ZenFileBuilder& Long40(std::uint64_t at, std::uint32_t low32);
    // Text bytes without terminator; the field is zero-filled before.
    ZenFileBuilder& Text(std::uint64_t at, const std::string& text, std::size_t field);

    // Header fields.
    ZenFileBuilder& Version(std::uint16_t version);
    ZenFileBuilder& FileType(std::uint16_t fileType);
    ZenFileBuilder& GaugeType(std::uint8_t gaugeType);
    ZenFileBuilder& PartLengths(int d0, int d1, int d2);
    ZenFileBuilder& Prefix(const std::string& prefix);
    ZenFileBuilder& StartId(const std::string& id);
    ZenFileBuilder& EndId(const std::string& id);
    ZenFileBuilder& NumberOfIds(std::uint32_t count);
    ZenFileBuilder& PositionIndex(std::uint32_t index);
    ZenFileBuilder& Step(int dimension, std::uint32_t step);
    ZenFileBuilder& NumberOfSetups(std::uint8_t count);
    ZenFileBuilder& Description(const std::string& text);
    ZenFileBuilder& InspectorId(const std::string& text);
    ZenFileBuilder& Location(const std::string& text);
    ZenFileBuilder& CustomPoint(int index, const std::string& name);
    ZenFileBuilder& Pattern(std::uint8_t pattern);
    ZenFileBuilder& IncrementOrder(std::uint8_t p1, std::uint8_t p2 = 0, std::uint8_t p3 = 0,
                                   std::uint8_t p4 = 0);
    ZenFileBuilder& ElevationUnits(std::uint8_t code);
    ZenFileBuilder& LabelCount(int dimension, std::uint16_t count);
    ZenFileBuilder& Label(int dimension, int index, const std::string& text);
    ZenFileBuilder& Note(int k, const std::string& text);

    // Setup block s, offsets from its start.
    std::uint64_t SetupOffset(int s) const;
    ZenFileBuilder& SetupByte(int s, std::uint64_t at, std::uint8_t value) {
        return Byte(SetupOffset(s) + at, value);
    }
    ZenFileBuilder& SetupWord(int s, std::uint64_t at, std::uint16_t value) {
        return Word(SetupOffset(s) + at, value);
    }
    ZenFileBuilder& SetupLong(int s, std::uint64_t at, std::uint32_t value) {
        return Long(SetupOffset(s) + at, value);
    }

    // Record index entries: 16 bytes per position (37 with the ID for MANUAL).
    std::uint64_t EntryOffset(std::uint64_t position) const;
    ZenFileBuilder& Entry(std::uint64_t position, std::uint32_t word, std::uint32_t at4 = 0,
                          std::uint32_t at8 = 0, std::uint32_t at12 = 0);
    ZenFileBuilder& ManualId(std::uint64_t reading, const std::string& id);
    // Appends a block at the end of the file and returns its offset.
    std::uint64_t AppendBlock(const std::vector<std::uint8_t>& block);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    void Truncate(std::size_t size) { bytes_.resize(size); }
    // Writes the file and returns its path.
    std::filesystem::path WriteTo(const std::filesystem::path& path) const;

  private:
    void Ensure(std::uint64_t end);

    int fileType_;
    std::vector<std::uint8_t> bytes_;
};

// Bytes of blocks, in the file's big-endian layout.
struct BlockBytes {
    std::vector<std::uint8_t> bytes;
    explicit BlockBytes(std::size_t size) : bytes(size, 0) {}
    BlockBytes& Word(std::size_t at, std::uint16_t value);
    BlockBytes& Long(std::size_t at, std::uint32_t value);
    BlockBytes& Byte(std::size_t at, std::uint8_t value);
};

// A thickness-gauge A-scan block (1316 bytes) whose own entry is word/at4..at12.
BlockBytes ThicknessAScanBlock(std::uint32_t word, std::uint32_t at4, std::uint32_t at8, std::uint32_t at12,
                               const std::vector<std::uint16_t>& minSamples,
                               const std::vector<std::uint16_t>& maxSamples);

// A flaw-detector A-scan block (1046 bytes): samples as (MAX, MIN) pairs,
// the DAC points as (position, amplitude), the peak bytes (after the DAC
// table when the flags' bit 9 says one is saved) and the gate detections.
BlockBytes FlawAScanBlock(std::uint32_t word, std::uint16_t flags, std::array<std::uint32_t, 3> values,
                          const std::vector<std::pair<std::uint8_t, std::uint8_t>>& samples,
                          std::uint16_t secondIndex,
                          const std::vector<std::pair<std::uint16_t, std::uint16_t>>& dac,
                          const std::vector<std::uint8_t>& peakBytes, std::array<std::uint16_t, 4> gates);

// A B-scan block of points {flags word, value word}, stored little-endian.
BlockBytes BScanBlockBytes(std::uint32_t word, std::uint32_t at4,
                           const std::vector<std::pair<std::uint16_t, std::uint16_t>>& points);

// Word layout helpers of the thickness gauges.
std::uint32_t ThicknessWord(unsigned kind, std::uint32_t thickness20, unsigned units = 0, unsigned setup = 0);

// A LINEAR survey of a corrosion gauge, 8 positions: readings, an A-scan
// block and, last in the file, a B-scan block whose samples end it.
ZenFileBuilder LinearSurveyWithBlocks();
