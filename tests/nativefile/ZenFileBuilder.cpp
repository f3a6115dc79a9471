/*
 * Keeps the whole file image in one byte vector: each setter writes big-endian at an offset from
 * nativefile/FileLayout, padding the vector with zeros up to it, and returns the builder so calls
 * chain. The file type held in fileType_ picks the note, setup and index offsets and the entry
 * size. The constructor sizes the image to the record index start and Entry sizes it to cover each
 * entry, while AppendBlock puts blocks at the current end, so blocks follow the index only once
 * its last entry is written. BlockBytes builds lone blocks the same way for the block-making
 * functions.
 */
#include "ZenFileBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "nativefile/FileLayout.h"

using namespace nativefile;

namespace {

// Writes the low 'size' bytes of value at 'at', most significant first.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t at, std::uint64_t value, int size) {
    // Grows the vector with zeros so any offset can be written, even past the current end.
    if (bytes.size() < at + size)
        bytes.resize(at + size, 0);
    // Value 0x1234 at size 2 gives bytes 12 34; bits above the low size bytes are dropped.
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}
} // namespace

ZenFileBuilder::ZenFileBuilder(int fileType, int gaugeType, int version) : fileType_(fileType) {
    // Sizing the image to the record index start first puts the header, setup and note fields in
    // zeroed bytes that Note can write in place.
    Ensure(RecordIndexStart(fileType));
    FileType(static_cast<std::uint16_t>(fileType));
    GaugeType(static_cast<std::uint8_t>(gaugeType));
    Version(static_cast<std::uint16_t>(version));
}

void ZenFileBuilder::Ensure(std::uint64_t end) {
    if (bytes_.size() < end)
        bytes_.resize(end, 0);
}

ZenFileBuilder& ZenFileBuilder::Byte(std::uint64_t at, std::uint8_t value) {
    PutBigEndian(bytes_, at, value, 1);
    return *this;
}
ZenFileBuilder& ZenFileBuilder::Word(std::uint64_t at, std::uint16_t value) {
    PutBigEndian(bytes_, at, value, 2);
    return *this;
}
ZenFileBuilder& ZenFileBuilder::Long(std::uint64_t at, std::uint32_t value) {
    PutBigEndian(bytes_, at, value, 4);
    return *this;
}
ZenFileBuilder& ZenFileBuilder::Long40(std::uint64_t at, std::uint32_t low32) {
    // A 5-byte big-endian field whose top byte is always written zero, so only 32-bit values can
    // be set.
    Byte(at, 0);
    return Long(at + 1, low32);
}
ZenFileBuilder& ZenFileBuilder::Text(std::uint64_t at, const std::string& text, std::size_t field) {
    // Sized to the longer of field and text: a text longer than its field runs on past it, while a
    // shorter one leaves the field's tail zero, which ends it without a terminator.
    Ensure(at + std::max(field, text.size()));
    for (std::size_t i = 0; i < field; ++i)
        bytes_[at + i] = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes_[at + i] = static_cast<std::uint8_t>(text[i]);
    return *this;
}

ZenFileBuilder& ZenFileBuilder::Version(std::uint16_t version) {
    return Word(header::kFileVersion, version);
}
ZenFileBuilder& ZenFileBuilder::FileType(std::uint16_t fileType) {
    // Updating fileType_ keeps the later offset and entry-size lookups in step with the type
    // written in the header.
    fileType_ = fileType;
    return Word(header::kFileType, fileType);
}
ZenFileBuilder& ZenFileBuilder::GaugeType(std::uint8_t gaugeType) {
    return Byte(header::kGaugeType, gaugeType);
}
ZenFileBuilder& ZenFileBuilder::PartLengths(int d0, int d1, int d2) {
    Byte(header::kIdPartLength0, static_cast<std::uint8_t>(d0));
    Byte(header::kIdPartLength1, static_cast<std::uint8_t>(d1));
    return Byte(header::kIdPartLength2, static_cast<std::uint8_t>(d2));
}
ZenFileBuilder& ZenFileBuilder::Prefix(const std::string& prefix) {
    return Text(header::kPrefix, prefix, header::kPrefixField);
}
ZenFileBuilder& ZenFileBuilder::StartId(const std::string& id) {
    return Text(header::kStartId, id, header::kIdField);
}
ZenFileBuilder& ZenFileBuilder::EndId(const std::string& id) {
    return Text(header::kEndId, id, header::kIdField);
}
ZenFileBuilder& ZenFileBuilder::NumberOfIds(std::uint32_t count) {
    return Long(header::kNumberOfIds, count);
}
ZenFileBuilder& ZenFileBuilder::PositionIndex(std::uint32_t index) {
    return Long40(header::kPositionIndex, index);
}
ZenFileBuilder& ZenFileBuilder::Step(int dimension, std::uint32_t step) {
    return Long40(header::kSteps[dimension], step);
}
ZenFileBuilder& ZenFileBuilder::NumberOfSetups(std::uint8_t count) {
    return Byte(header::kNumberOfSetups, count);
}
ZenFileBuilder& ZenFileBuilder::Description(const std::string& text) {
    return Text(header::kDescription, text, header::kDescriptionField);
}
ZenFileBuilder& ZenFileBuilder::InspectorId(const std::string& text) {
    return Text(header::kInspectorId, text, header::kDescriptionField);
}
ZenFileBuilder& ZenFileBuilder::Location(const std::string& text) {
    return Text(header::kLocation, text, header::kDescriptionField);
}
ZenFileBuilder& ZenFileBuilder::CustomPoint(int index, const std::string& name) {
    return Text(CustomPointNameOffset(static_cast<std::uint64_t>(index)), name, kLabelFieldSize);
}
ZenFileBuilder& ZenFileBuilder::Pattern(std::uint8_t pattern) {
    return Byte(header::kPattern, pattern);
}
ZenFileBuilder& ZenFileBuilder::IncrementOrder(std::uint8_t p1, std::uint8_t p2, std::uint8_t p3,
                                               std::uint8_t p4) {
    Byte(header::kIncrementPlaces[0], p1);
    Byte(header::kIncrementPlaces[1], p2);
    Byte(header::kIncrementPlaces[2], p3);
    // The fourth place has its own offset apart from the three-entry array.
    return Byte(header::kFourthIncrementPlace, p4);
}
ZenFileBuilder& ZenFileBuilder::ElevationUnits(std::uint8_t code) {
    return Byte(header::kElevationUnits, code);
}
ZenFileBuilder& ZenFileBuilder::LabelCount(int dimension, std::uint16_t count) {
    // One word per dimension, so dimension 2 is 4 bytes past kLabelCounts.
    return Word(header::kLabelCounts + 2 * static_cast<std::uint64_t>(dimension), count);
}
ZenFileBuilder& ZenFileBuilder::Label(int dimension, int index, const std::string& text) {
    return Text(DimensionLabelOffset(dimension, index), text, kLabelFieldSize);
}
ZenFileBuilder& ZenFileBuilder::Note(int k, const std::string& text) {
    // The zero fill writes in place without growing the image, so the note field must already lie
    // within its bytes.
    std::uint64_t at = NoteOffset(fileType_, k);
    for (std::size_t i = 0; i < kNoteFieldSize; ++i)
        bytes_[at + i] = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        Byte(at + i, static_cast<std::uint8_t>(text[i]));
    return *this;
}

std::uint64_t ZenFileBuilder::SetupOffset(int s) const {
    // The block's place depends on the file type, so setup s is not at one fixed offset for every
    // type.
    return SetupBlockOffset(fileType_, static_cast<unsigned>(s));
}

std::uint64_t ZenFileBuilder::EntryOffset(std::uint64_t position) const {
    return IndexEntryOffset(fileType_, position);
}

ZenFileBuilder& ZenFileBuilder::Entry(std::uint64_t position, std::uint32_t word, std::uint32_t at4,
                                      std::uint32_t at8, std::uint32_t at12) {
    std::uint64_t at = EntryOffset(position);
    Long(at, word);
    Long(at + 4, at4);
    Long(at + 8, at8);
    Long(at + 12, at12);
    // Sizes the image to the whole entry after the four longs, which covers the larger MANUAL
    // entries' ID bytes even when ManualId is never called.
    Ensure(at + IndexEntrySize(fileType_));
    return *this;
}

ZenFileBuilder& ZenFileBuilder::ManualId(std::uint64_t reading, const std::string& id) {
    // The ID sits inside the position's own index entry, at kManualIdOffset in a kManualIdField
    // field.
    return Text(EntryOffset(reading) + kManualIdOffset, id, kManualIdField);
}

std::uint64_t ZenFileBuilder::AppendBlock(const std::vector<std::uint8_t>& block) {
    // The offset is the image size before the insert, so a block appended before the last index
    // entry is written would be overlapped by that entry.
    std::uint64_t at = bytes_.size();
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    return at;
}

std::filesystem::path ZenFileBuilder::WriteTo(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    // Checked once after the single write, so a failed open or a short write both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

BlockBytes& BlockBytes::Byte(std::size_t at, std::uint8_t value) {
    PutBigEndian(bytes, at, value, 1);
    return *this;
}
BlockBytes& BlockBytes::Word(std::size_t at, std::uint16_t value) {
    PutBigEndian(bytes, at, value, 2);
    return *this;
}
BlockBytes& BlockBytes::Long(std::size_t at, std::uint32_t value) {
    PutBigEndian(bytes, at, value, 4);
    return *this;
}

ZenFileBuilder LinearSurveyWithBlocks() {
    ZenFileBuilder file(0, 5, 29);
    file.PartLengths(1, 0, 0).StartId("1").EndId("8").Step(0, 1).IncrementOrder(1);
    for (std::uint64_t p = 0; p < 8; ++p)
        file.Entry(p, ThicknessWord(1, 1000 + 10 * std::uint32_t(p)), (1000 + 10 * std::uint32_t(p)) << 16);
    const std::uint64_t ascan = file.AppendBlock(
        ThicknessAScanBlock(ThicknessWord(3, 2500), 0x09C4'0000, 0, 0, {1, 2, 3}, {7, 8, 9}).bytes);
    // Overwrites position 2's reading with a kind-2 entry holding the A-scan block's offset.
    file.Entry(2, ThicknessWord(2, 2500), static_cast<std::uint32_t>(ascan));
    // Three points in count mode 0 take 12 sample bytes, six samples of 0x1234 stored low byte
    // first.
    BlockBytes bscan(bscan::kSamples + 12);
    bscan.Long(0, ThicknessWord(5, 321))
        .Long(4, 0x0141'0000)
        .Word(bscan::kPoints, 3)
        .Word(bscan::kCountMode, 0);
    for (std::size_t i = 0; i < 12; i += 2)
        bscan.Byte(bscan::kSamples + i, 0x34).Byte(bscan::kSamples + i + 1, 0x12);
    // Appended last, after the A-scan block, so its samples end the file; position 5 points at it.
    const std::uint64_t bscanAt = file.AppendBlock(bscan.bytes);
    file.Entry(5, ThicknessWord(4, 0), static_cast<std::uint32_t>(bscanAt));
    return file;
}

BlockBytes ThicknessAScanBlock(std::uint32_t word, std::uint32_t at4, std::uint32_t at8, std::uint32_t at12,
                               const std::vector<std::uint16_t>& minSamples,
                               const std::vector<std::uint16_t>& maxSamples) {
    using namespace thickness_ascan;
    BlockBytes block(kSize);
    block.Long(0, word).Long(4, at4).Long(8, at8).Long(12, at12);
    // Samples past kMaxAScanSamples are not written; the block stays kSize bytes.
    for (std::size_t i = 0; i < minSamples.size() && i < kMaxAScanSamples; ++i)
        block.Word(kMinSamples + 2 * i, minSamples[i]);
    for (std::size_t i = 0; i < maxSamples.size() && i < kMaxAScanSamples; ++i)
        block.Word(kMaxSamples + 2 * i, maxSamples[i]);
    // The count comes from minSamples alone, so {1, 2, 3} with {7, 8, 9} gives 3.
    block.Word(kCount, static_cast<std::uint16_t>(minSamples.size()));
    return block;
}

BlockBytes FlawAScanBlock(std::uint32_t word, std::uint16_t flags, std::array<std::uint32_t, 3> values,
                          const std::vector<std::pair<std::uint8_t, std::uint8_t>>& samples,
                          std::uint16_t secondIndex,
                          const std::vector<std::pair<std::uint16_t, std::uint16_t>>& dac,
                          const std::vector<std::uint8_t>& peakBytes, std::array<std::uint16_t, 4> gates) {
    using namespace flaw_ascan;
    BlockBytes block(kSize);
    block.Long(0, word).Word(kFlags, flags).Long(kValue1, values[0]).Long(kValue2, values[1]);
    block.Long(kValue3, values[2]).Word(kCount, static_cast<std::uint16_t>(samples.size()));
    block.Word(kSecondIndex, secondIndex);
    for (std::size_t i = 0; i < samples.size(); ++i)
        block.Word(kSamples + 2 * i, static_cast<std::uint16_t>(samples[i].first << 8 | samples[i].second));
    for (std::size_t k = 0; k < dac.size(); ++k)
        block.Word(kDac + 4 * k, dac[k].first).Word(kDac + 4 * k + 2, dac[k].second);
    // The peak bytes follow the DAC table when one is saved.
    const std::size_t peakAt = (flags >> kDacSavedBit) & 1u ? kPeaksAfterDac : kDac;
    for (std::size_t i = 0; i < peakBytes.size(); ++i)
        block.Byte(peakAt + i, peakBytes[i]);
    // The gates array's order is gate 1's amplitude and MTI, then gate 2's.
    const std::uint64_t gateAt[4] = {kGate1Amplitude, kGate1Mti, kGate2Amplitude, kGate2Mti};
    for (std::size_t g = 0; g < gates.size(); ++g)
        block.Word(gateAt[g], gates[g]);
    return block;
}

BlockBytes BScanBlockBytes(std::uint32_t word, std::uint32_t at4,
                           const std::vector<std::pair<std::uint16_t, std::uint16_t>>& points) {
    // Exactly 4 bytes per point after the fixed part, so the block ends with its last point.
    BlockBytes block(bscan::kSamples + 4 * points.size());
    block.Long(0, word).Long(4, at4).Word(bscan::kPoints, static_cast<std::uint16_t>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t at = bscan::kSamples + 4 * i;
        // Unlike the rest of the file, each point's two words are stored low byte first: (0x1234,
        // 5) gives 34 12 05 00.
        block.Byte(at, static_cast<std::uint8_t>(points[i].first))
            .Byte(at + 1, static_cast<std::uint8_t>(points[i].first >> 8));
        block.Byte(at + 2, static_cast<std::uint8_t>(points[i].second))
            .Byte(at + 3, static_cast<std::uint8_t>(points[i].second >> 8));
    }
    return block;
}

std::uint32_t ThicknessWord(unsigned kind, std::uint32_t thickness20, unsigned units, unsigned setup) {
    // Kind takes bits 29-31, units bits 26-27, setup bits 11-15 and the thickness's bits 16-19
    // bits 5-8; the low 16 bits are left for at4. ThicknessWord(1, 0x12345, 1, 3) is 0x20000000 |
    // 0x04000000 | 0x1800 | 0x20 = 0x24001820.
    return kind << 29 | (units & 3u) << 26 | (setup & 0x1Fu) << 11 | ((thickness20 >> 16) & 0xFu) << 5;
}
