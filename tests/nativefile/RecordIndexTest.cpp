// The record index entries and the A-scan and B-scan blocks they point to.
#include <gtest/gtest.h>

#include <memory>

#include "FailureLog.h"
#include "ZenFileBuilder.h"
#include "nativefile/DataLoggerSession.h"
#include "nativefile/IdText.h"
#include "nativefile/RecordIndex.h"

using namespace nativefile;

namespace {

// A LINEAR file of 8 positions of the given gauge type.
ZenFileBuilder Linear(int gaugeType = 5, int version = 29) {
    // File type 0 with one ID part and IDs 1 to 8 stepping by 1, so positions 0 to 7 exist;
    // gaugeType and version go into the header as given.
    ZenFileBuilder file(0, gaugeType, version);
    file.PartLengths(1, 0, 0).StartId("1").EndId("8").Step(0, 1).IncrementOrder(1);
    // Writing the last position's entry sizes the file to the whole index, so blocks the tests
    // append afterwards start past it and not over entries they fill later.
    file.Entry(7, 0);
    return file;
}

// Keeps the bytes the session was opened from alongside it, and a failure log whose text collects
// the failures the reader reports.
struct Fixture {
    DataLoggerSession session;
    std::unique_ptr<ReadingRecord> record = std::make_unique<ReadingRecord>();
    std::vector<std::uint8_t> bytes;
    FailureLog failures;

    explicit Fixture(const ZenFileBuilder& file) : bytes(file.Bytes()) {
        EXPECT_TRUE(OpenDataLoggerSessionFromMemory(session, bytes, failures.Listener()));
    }
    // Reads into the one shared record; with samples false only RecordDepth::Cells is asked for,
    // which the B-scan test shows skips the block's samples.
    bool Read(std::uint64_t position, bool samples = true) {
        return ReadReadingRecord(session, position, *record,
                                 samples ? RecordDepth::Whole : RecordDepth::Cells);
    }
};

TEST(RecordIndex, PlainEntriesCarryTheirFields) {
    ZenFileBuilder file = Linear();
    file.Entry(0, 0);
    // The word is 0x24001820: kind 1 in bits 29-31, units 1 in bits 26-27, setup 3 in bits 11-15
    // and the thickness's top nibble 1 in bits 5-8; at4's high half 0x2345 gives the low 16 bits
    // and its low half the notes mask 5.
    file.Entry(1, ThicknessWord(1, 0x12345, 1, 3), 0x2345'0005, 0x11, 0x22);
    // Every other field is all ones, so a zero at4 shows it was not read.
    file.Entry(2, 6u << 29, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    Fixture f(file);
    ASSERT_TRUE(f.Read(0));
    EXPECT_EQ(f.record->entry.word, 0u);
    EXPECT_EQ(f.record->entry.at4, 0u);
    ASSERT_TRUE(f.Read(1));
    const IndexEntry& e = f.record->entry;
    EXPECT_EQ(e.Kind(), 1u);
    EXPECT_EQ(e.Thickness20(), 0x12345u);
    EXPECT_EQ(e.NotesMask(), 5u);
    EXPECT_EQ(e.SetupNumber(), 3u);
    EXPECT_EQ(e.UnitsCode(), 1u);
    EXPECT_EQ(e.at8, 0x11u);
    EXPECT_EQ(e.at12, 0x22u);
    ASSERT_TRUE(f.Read(2)); // kinds 6 and 7: the word alone
    EXPECT_EQ(f.record->entry.at4, 0u);
}

TEST(RecordIndex, VelocityReadingsAreMarkedByTheEscapeThickness) {
    IndexEntry entry;
    entry.word = ThicknessWord(1, 0xFFFFA);
    entry.at4 = 0xFFFA'0000;
    entry.at8 = 0x0001'5B04;  // low half 0x5B04
    entry.at12 = 0x0003'0000; // bits 16-19: 3
    EXPECT_TRUE(entry.IsVelocityReading());
    // The value puts at12's bits 16-19 above at8's low half: 0x30000 + 0x5B04 = 0x35B04.
    EXPECT_EQ(entry.VelocityValue(), 0x30000u + 0x5B04u);
}

TEST(RecordIndex, ThicknessAScanBlocks) {
    ZenFileBuilder file = Linear();
    BlockBytes none = ThicknessAScanBlock(ThicknessWord(3, 2500), 0x09C4'0000, 0, 0, {}, {});
    // These set the fields checked below: word 1290 the delay 7, words 1314 and 1292 the high and
    // low halves of the range 0x1'5678, and word 1312 the second index 4.
    none.Word(1290, 7).Word(1292, 0x5678).Word(1314, 0x0001).Word(1312, 4);
    std::uint64_t noneAt = file.AppendBlock(none.bytes);
    BlockBytes three = ThicknessAScanBlock(ThicknessWord(3, 100), 0, 0, 0, {1, 2, 3}, {7, 8, 9});
    std::uint64_t threeAt = file.AppendBlock(three.bytes);
    BlockBytes tooMany = ThicknessAScanBlock(ThicknessWord(3, 100), 0, 0, 0, {}, {});
    // Overwrites the sample count with 319, which the reader rejects.
    tooMany.Word(1288, 319);
    std::uint64_t tooManyAt = file.AppendBlock(tooMany.bytes);
    std::uint64_t notAScan =
        file.AppendBlock(ThicknessAScanBlock(ThicknessWord(1, 100), 0, 0, 0, {}, {}).bytes);
    // Index entries of kind 2 carry their block's offset in at4, while the blocks' own words carry
    // kind 3, or kind 1 for the one that is not an A-scan.
    file.Entry(0, ThicknessWord(2, 0), static_cast<std::uint32_t>(noneAt));
    file.Entry(1, ThicknessWord(2, 0), static_cast<std::uint32_t>(threeAt));
    file.Entry(2, ThicknessWord(2, 0), static_cast<std::uint32_t>(tooManyAt));
    file.Entry(3, ThicknessWord(2, 0), static_cast<std::uint32_t>(notAScan));
    file.Entry(4, ThicknessWord(2, 0), 0x00FF'FFFF); // beyond the end
    file.Entry(5, ThicknessWord(3, 0));
    file.Entry(6, ThicknessWord(5, 0));
    Fixture f(file);

    ASSERT_TRUE(f.Read(0));
    const AScanBlock& a = f.record->ascan;
    EXPECT_EQ(a.own.Kind(), 3u);
    EXPECT_EQ(a.own.Thickness20(), 2500u);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(a.delay, 7u);
    EXPECT_EQ(a.Range(), 0x1'5678u);
    EXPECT_EQ(a.secondIndex, 4u);

    ASSERT_TRUE(f.Read(1));
    EXPECT_EQ(f.record->ascan.count, 3u);
    EXPECT_EQ(f.record->ascan.minSamples[2], 3u);
    EXPECT_EQ(f.record->ascan.maxSamples[0], 7u);

    EXPECT_FALSE(f.Read(2)) << "319 samples do not fit the block";
    EXPECT_FALSE(f.Read(3)) << "a block that is not an A-scan";
    // Positions 2 and 3 fail without a report; only the offset past the end, read next, logs one.
    EXPECT_EQ(f.failures.Text(), "");
    EXPECT_FALSE(f.Read(4));
    EXPECT_EQ(f.failures.Text(), "read ");
    EXPECT_FALSE(f.Read(5)) << "an A-scan word in the index";
    EXPECT_FALSE(f.Read(6)) << "a B-scan word in the index";
    // A position past the eight in the index fails too.
    EXPECT_FALSE(f.Read(100000));
}

BlockBytes FlawAScan(std::uint16_t flags, std::uint16_t count) {
    BlockBytes block(1046);
    // Own word of kind 3; flags at 16, the three values at 18, 22 and 26, the sample count at 30
    // and the second index at 32, as the checks below read them.
    block.Long(0, 3u << 29 | 1u << 16).Word(16, flags).Long(18, 11).Long(22, 22).Long(26, 33);
    block.Word(30, count).Word(32, 2);
    for (std::uint16_t i = 0; i < count; ++i)
        block.Word(34 + 2 * i, static_cast<std::uint16_t>((i + 1) << 8 | i));
    for (int k = 0; k < 25; ++k)
        block.Word(670 + 4 * k, static_cast<std::uint16_t>(k)).Word(672 + 4 * k, 100);
    // Word 720 lies inside the DAC table, over point 12's amplitude; words 1038 to 1044 hold the
    // gate values 41 to 44.
    block.Word(720, 0x0102).Word(1038, 41).Word(1040, 42).Word(1042, 43).Word(1044, 44);
    return block;
}

TEST(RecordIndex, FlawDetectorAScanBlocks) {
    // The gate words are expected only from version 9 on; version 8 leaves them zero.
    for (int version : {8, 9}) {
        ZenFileBuilder file = Linear(7, version);
        std::uint64_t both = file.AppendBlock(FlawAScan(0x208, 4).bytes);
        std::uint64_t peaksOnly = file.AppendBlock(FlawAScan(0x008, 4).bytes);
        // Flags 0x208 set bit 9, so the peaks come from 720 after the DAC table; 0x008 leaves it
        // clear and they come from the table's start at 670.
        file.Entry(0, 2u << 29, static_cast<std::uint32_t>(both));
        file.Entry(1, 2u << 29, static_cast<std::uint32_t>(peaksOnly));
        // A plain kind-1 entry in a flaw file keeps its extra fields.
        file.Entry(2, 1u << 29, 5, 6, 7);
        Fixture f(file);
        ASSERT_TRUE(f.Read(0));
        const AScanBlock& a = f.record->ascan;
        EXPECT_EQ(a.value1, 11u);
        EXPECT_EQ(a.value3, 33u);
        EXPECT_EQ(a.count, 4u);
        EXPECT_EQ(a.secondIndex, 2u);
        EXPECT_EQ(a.maxSamples[3], 4u);
        EXPECT_EQ(a.minSamples[3], 3u);
        EXPECT_EQ(a.dac[24].position, 24u);
        EXPECT_EQ(a.dac[24].amplitude, 100u);
        EXPECT_EQ(a.peaks[0].first, 0x02u); // from 720: word 0x0102
        EXPECT_EQ(a.peaks[0].second, 0x01u);
        EXPECT_EQ(a.gate1Amplitude, version >= 9 ? 41u : 0u);
        EXPECT_EQ(a.gate2Mti, version >= 9 ? 44u : 0u);
        ASSERT_TRUE(f.Read(1));
        EXPECT_EQ(f.record->ascan.peaks[0].first, 0x00u); // from 670: the first DAC word 0x0000
        EXPECT_EQ(f.record->ascan.peaks[1].first, 100u);  // then 0x0064
        ASSERT_TRUE(f.Read(2));
        EXPECT_EQ(f.record->entry.at4, 5u);
        EXPECT_EQ(f.record->entry.at12, 7u);
    }
}

BlockBytes BScan(std::uint16_t points, std::uint16_t countMode, std::size_t sampleBytes) {
    BlockBytes block(3164 + sampleBytes);
    // Own word of kind 5, thickness 321 and setup 1, whose low 16 bits 0x0141 sit in at4's high
    // half; the point count goes in word 20 and the count mode in word 38.
    block.Long(0, ThicknessWord(5, 321, 0, 1)).Long(4, 0x0141'0000);
    block.Word(20, points).Word(38, countMode);
    // Sample bytes go low byte first, 0x34 then 0x12, which the reader takes as 0x1234.
    for (std::size_t i = 0; i + 1 < sampleBytes; i += 2)
        block.Byte(3164 + i, 0x34).Byte(3165 + i, 0x12);
    return block;
}

TEST(RecordIndex, BScanBlocks) {
    ZenFileBuilder file = Linear();
    file.SetupLong(1, 18, 0xABCD); // the B-scan range of setup 1
    // Count mode 0 with 3 points: 12 bytes, six samples.
    std::uint64_t three = file.AppendBlock(BScan(3, 0, 12).bytes);
    // With count mode 1 the test expects a store of 20000 samples, 40000 bytes, whatever the point
    // count.
    std::uint64_t store = file.AppendBlock(BScan(3, 1, 40000).bytes);
    std::uint64_t tooMany = file.AppendBlock(BScan(10001, 0, 0).bytes);
    // The same store with only 100 bytes behind the fixed part.
    std::uint64_t shortStore = file.AppendBlock(BScan(3, 1, 100).bytes);
    file.Entry(0, ThicknessWord(4, 0), static_cast<std::uint32_t>(three));
    file.Entry(1, ThicknessWord(4, 0), static_cast<std::uint32_t>(store));
    file.Entry(2, ThicknessWord(4, 0), static_cast<std::uint32_t>(tooMany));
    file.Entry(3, ThicknessWord(4, 0), static_cast<std::uint32_t>(shortStore));
    Fixture f(file);
    ASSERT_TRUE(f.Read(0));
    const BScanBlock& b = f.record->bscan;
    EXPECT_EQ(b.own.Kind(), 5u);
    EXPECT_EQ(b.own.Thickness20(), 321u);
    EXPECT_EQ(b.points, 3u);
    // Taken from setup 1, the setup named in the block's own word.
    EXPECT_EQ(b.setupRange, 0xABCDu);
    EXPECT_EQ(b.samples[0], 0x1234u);
    EXPECT_EQ(b.samples[5], 0x1234u);
    ASSERT_TRUE(f.Read(1));
    EXPECT_EQ(f.record->bscan.samples[19999], 0x1234u);
    EXPECT_FALSE(f.Read(2)) << "more points than the store holds";
    EXPECT_FALSE(f.Read(3)) << "the store runs past the end";
    EXPECT_EQ(f.failures.Text(), ""); // the samples are read without failure reports
    // Without samples only the block's own entry is read.
    ASSERT_TRUE(f.Read(3, false));
    EXPECT_EQ(f.record->bscan.own.Kind(), 5u);
}

TEST(RecordIndex, ManualFilesStoreTheirIdsInTheIndex) {
    ZenFileBuilder file(8);
    file.PartLengths(1, 0, 0).StartId("1").EndId("3").Step(0, 1);
    file.Entry(0, 0).Entry(1, 0).Entry(2, ThicknessWord(1, 5), 5u << 16).ManualId(2, "PIPE-7");
    // At 37 bytes an entry, position 2 lies 74 bytes past the index start.
    EXPECT_EQ(file.EntryOffset(2), 5450u);
    Fixture f(file);
    EXPECT_EQ(ReadManualRecordId(f.session, 2), "PIPE-7");
    ASSERT_TRUE(f.Read(2));
    EXPECT_EQ(f.record->entry.Thickness20(), 5u);
    // Position 3 lies past the three-entry index, so its ID is empty and a read failure is logged.
    EXPECT_EQ(ReadManualRecordId(f.session, 3), "");
    EXPECT_EQ(f.failures.Text(), "read ");
}

} // namespace
