// Reading rows of the thickness gauges and the value cell of every export.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ConsoleCapture.h"
#include "GaugeFamilies.h"
#include "ReadingCells.h"
#include "ZenFileBuilder.h"
#include "nativefile/DataLoggerSession.h"

using namespace converter;
using namespace nativefile;

namespace {

constexpr std::uint32_t kNotesOnly = 1u << 28;

struct Rows {
    DataLoggerSession session;
    std::vector<std::uint8_t> bytes;

    explicit Rows(int gaugeType, const std::function<void(ZenFileBuilder&)>& setups = nullptr) {
        ZenFileBuilder file(2, gaugeType);
        file.PartLengths(1, 1, 0).StartId("A1").EndId("B2").Step(0, 1).Step(1, 1).IncrementOrder(1, 2);
        file.Note(0, "50% LOSS").Note(2, "PIT");
        if (setups)
            setups(file);
        bytes = file.Bytes();
        EXPECT_TRUE(OpenDataLoggerSessionFromMemory(session, bytes));
    }

    // The value cell and the rest of the row, as the detailed body writes them.
    std::string Detailed(const IndexEntry& entry) { return Write(entry, true); }
    // The value cell of a grid export.
    std::string Grid(const IndexEntry& entry) {
        auto record = std::make_unique<ReadingRecord>();
        record->entry = entry;
        return Grid(*record);
    }
    // The value cell of a grid export for a reading fetched with its block.
    std::string Grid(const ReadingRecord& record) { return Write(record, false); }

  private:
    std::string Write(const IndexEntry& entry, bool detailed) {
        auto record = std::make_unique<ReadingRecord>();
        record->entry = entry;
        return Write(*record, detailed);
    }
    std::string Write(const ReadingRecord& record, bool detailed) {
        PreparedReading reading =
            detailed ? PrepareDetailedReading(session, record) : PrepareGridReading(session, record);
        std::string sink;
        CsvOutput out;
        out.CollectInto(&sink);
        std::string line;
        const bool ok = detailed ? WriteDetailedReading(session, record, reading, line, out, false)
                                 : WriteValueCell(session, record, reading, line, out, true);
        EXPECT_TRUE(ok);
        return detailed ? sink : sink + line;
    }
};

IndexEntry Entry(std::uint32_t word, std::uint32_t at4 = 0, std::uint32_t at8 = 0, std::uint32_t at12 = 0) {
    return IndexEntry{word, at4, at8, at12};
}

IndexEntry Reading(std::uint32_t thickness, std::uint32_t extraBits = 0, std::uint16_t notes = 0,
                   std::uint32_t at8 = 0, std::uint32_t at12 = 0, unsigned units = 0, unsigned setup = 0) {
    return Entry(ThicknessWord(1, thickness, units, setup) | extraBits, (thickness & 0xFFFF) << 16 | notes,
                 at8, at12);
}

TEST(ReadingRows, EmptyPositions) {
    Rows corrosion(5);
    EXPECT_EQ(corrosion.Detailed(Entry(0)), ",,,,,,,,,,,,,,,,\r\n");
    EXPECT_EQ(corrosion.Grid(Entry(0)), ",");
    Rows precision(6);
    EXPECT_EQ(precision.Detailed(Entry(0)), ",,,,,,,,,,,,,\r\n");
}

TEST(ReadingRows, CorrosionReadingCells) {
    Rows rows(5, [](ZenFileBuilder& f) { f.SetupWord(3, 32, 4).SetupWord(3, 34, 0); });
    // 0.2500 inch, notes A and C, setup 3, MIN/MAX fast mode, no alarm, minimum 0.2400 and maximum 0.2600.
    IndexEntry entry = Reading(2500, 2u << 21, 0x5, 2400, 0x0A28'0001, 0, 3);
    EXPECT_EQ(rows.Detailed(entry),
              " 0.25,IN,OFF,OFF,0 DB MIN,MIN/MAX,AC,3,STD,OFF,OFF,,, 0.24,MIN, 0.26,MAX\r\n");
    entry.word |= 1u << 4 | 3u << 23 | 1u << 19;
    entry.at12 = 0;
    EXPECT_EQ(rows.Detailed(entry),
              " 0.25,IN,WARNING HIGH,OFF,0 DB MIN,MIN/MAX,AC,3,E TO E,ON,OFF,,,,,,\r\n");
    EXPECT_EQ(rows.Grid(entry), " 0.25,");
}

// Rows are composed from the settings of the row before when those match:
// the same reading under a setup with other settings takes them.
TEST(ReadingRows, SameReadingUnderOtherSetupSettings) {
    Rows manual(5, [](ZenFileBuilder& f) { f.SetupWord(0, 32, 4).SetupWord(0, 34, 40); });
    Rows named(5, [](ZenFileBuilder& f) { f.SetupWord(0, 32, 2); });
    const IndexEntry entry = Reading(2500);
    const std::string manualRow = " 0.25,IN,OFF,OFF,40DB,OFF,,0,STD,OFF,OFF,,,,,,\r\n";
    EXPECT_EQ(manual.Detailed(entry), manualRow);
    EXPECT_EQ(named.Detailed(entry), " 0.25,IN,OFF,OFF,HIGH,OFF,,0,STD,OFF,OFF,,,,,,\r\n");
    EXPECT_EQ(manual.Detailed(entry), manualRow);
    Rows precision(6);
    EXPECT_EQ(precision.Detailed(entry), " 0.250,IN,OFF,OFF,,0,OFF,OFF,,,,,,\r\n");
}

TEST(ReadingRows, NotesOnlyReadings) {
    Rows corrosion(5);
    IndexEntry one = Entry(ThicknessWord(1, 0) | kNotesOnly, 0x0001);
    IndexEntry two = Entry(ThicknessWord(1, 0) | kNotesOnly, 0x0005);
    EXPECT_EQ(corrosion.Grid(one), "50% LOSS,");
    EXPECT_EQ(corrosion.Grid(two), "A:C,");
    EXPECT_EQ(corrosion.Detailed(two), "--.---,IN,OFF,OFF,LOW ,OFF,AC,0,STD,OFF,OFF,,,,,,\r\n");
    Rows precision(6);
    EXPECT_EQ(precision.Detailed(two), "-.---,IN,OFF,OFF,AC,0,OFF,OFF,,,,,,\r\n");
    EXPECT_EQ(precision.Grid(Entry(ThicknessWord(1, 0) | kNotesOnly, 0)), "-.---,");
}

TEST(ReadingRows, VelocityReadings) {
    Rows rows(5);
    // v = 23300: bits 16-19 of the value at 12, bits 0-15 of the value at 8; MIN/MAX fast mode.
    IndexEntry inches = Entry(ThicknessWord(1, 0xFFFFA), 0xFFFA'0000, 23300, 0x0000'0001);
    EXPECT_EQ(rows.Detailed(inches), "0.2330,IN/US,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF,,,,,,\r\n");
    EXPECT_EQ(rows.Grid(inches), "0.2330,");
    IndexEntry metres = Entry(ThicknessWord(1, 0xFFFFA, 1), 0xFFFA'0000, 23300, 0);
    EXPECT_EQ(rows.Grid(metres), " 5918,");
    // Halves round away from zero: 0.15625 shows as 0.1563.
    EXPECT_EQ(VelocityText(Entry(ThicknessWord(1, 0xFFFFA), 0xFFFA'0000, 15625, 0)), "0.1563");
}

// A flaw reading with a block shows in its grid cell the box-1 value of its
// detailed row: the A-scan block word names the setup in bits 17-21 (its bits
// 23-25 are the gate-1 alarm), and a B-scan's "no value" codes print blank.
TEST(ReadingRows, FlawGridCellsOfReadingsWithBlocks) {
    Rows flaw(7, [](ZenFileBuilder& f) {
        f.SetupWord(1, 24, 1);  // box 1: gate 1 thickness
        f.SetupWord(2, 24, 12); // box 1: gate 1 current amplitude, the high half
        f.SetupWord(3, 24, 28); // box 1: echo to echo, where 0 is a value
    });
    auto record = std::make_unique<ReadingRecord>();
    record->entry = Entry(2u << 29);
    record->ascan.own = Entry(3u << 29 | 4u << 23 | 1u << 17);
    record->ascan.value1 = 12345;
    EXPECT_EQ(flaw.Grid(*record), " 1.23,");

    struct Case {
        unsigned indexSetup, headerSetup;
        std::uint32_t value;
        const char* cell;
    };
    const Case cases[] = {
        {0, 1, 12345, " 1.23,"},                                // the setup of the B-scan's own word
        {1, 1, 0x7FFFFFFD, "  .  ,"},                           // no value
        {3, 3, 0x7FFFFFFE, "  .  ,"},                           // no echo in echo-to-echo mode
        {3, 3, 0x000FFFFF, "  .  ,"}, {2, 2, 0x000FFFFF, "0,"}, // zero in any other mode
    };
    for (const Case& c : cases) {
        record->entry = Entry(4u << 29 | c.indexSetup << 24);
        record->bscan.own = Entry(5u << 29 | c.headerSetup << 24, c.value);
        EXPECT_EQ(flaw.Grid(*record), c.cell) << std::hex << c.value;
    }
}

TEST(ReadingRows, MeasurementValues) {
    Rows rows(5, [](ZenFileBuilder& f) {
        f.SetupWord(1, 4, 2u << 11).SetupLong(1, 14, 2000);         // DIFF in percent against 0.2000
        f.SetupWord(2, 4, 2u << 11);                                // percent against 0
        f.SetupWord(3, 4, 1u << 11).SetupLong(3, 14, 2000);         // absolute
        f.SetupWord(4, 4, 2u << 11).SetupLong(4, 14, 0x8000'0000u); // percent against the lowest reference
        f.SetupWord(5, 4, 1u << 11).SetupLong(5, 14, 0x8000'0000u); // absolute against it
    });
    struct Case {
        IndexEntry entry;
        const char* row;
    };
    const Case cases[] = {
        {Reading(2240, 0, 0, 0, 0x2, 0, 1), " 0.22,IN,OFF,PERCENT,LOW ,OFF,,1,STD,OFF,OFF,,, 12%,DIFF,,"},
        {Reading(2240, 0, 0, 0, 0x2, 0, 2), " 0.22,IN,OFF,PERCENT,LOW ,OFF,,2,STD,OFF,OFF,,,--.---,DIFF,,"},
        {Reading(2240, 0, 0, 0, 0x2, 0, 3), " 0.22,IN,OFF,ABSOLUTE,LOW ,OFF,,3,STD,OFF,OFF,,, 0.02,DIFF,,"},
        // A reference at the end of its type: the true difference, 2240 less -2^31.
        {Reading(2240, 0, 0, 0, 0x2, 0, 4), " 0.22,IN,OFF,PERCENT,LOW ,OFF,,4,STD,OFF,OFF,,,-100%,DIFF,,"},
        {Reading(2240, 0, 0, 0, 0x2, 0, 5), " 0.22,IN,OFF,ABSOLUTE,LOW ,OFF,,5,STD,OFF,OFF,,,214.7,DIFF,,"},
        {Reading(2240, 0, 0, 0x03E8'0000, 0x7, 0, 0),
         " 0.22,IN,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF,0.10,COATING,--.---,MAX-MIN,,"},
        {Reading(2240, 0, 0, 0x03E8'0123, 0x7, 0, 0),
         " 0.22,IN,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF,0.10,COATING, 0.03,MAX-MIN,,"},
        {Reading(2240, 0, 0, 0x0002'0000, 0x4, 0, 0),
         " 0.22,IN,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF,--.---,COATING,,,,"},
        {Reading(2240, 0, 0, 0x00D4'0000, 0xC, 0, 0),
         " 0.22,IN,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF, 212 F,TEMP,,,,"},
        {Reading(2240, 0, 0, 0x00D4'0000, 0xC, 1, 0),
         "  2.2,MM,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF, 100.4 C,TEMP,,,,"},
        {Reading(2240, 0, 0, 0x03E8'0000, 0x8, 0, 0),
         " 0.22,IN,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF, 0.100,OXIDE,,,,"},
        {Reading(2240, kNotesOnly, 0, 0x03E8'0000, 0x8, 0, 0),
         "--.---,IN,OFF,OFF,LOW ,OFF,,0,STD,OFF,OFF,-.----,OXIDE,,,,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows.Detailed(c.entry), std::string(c.row) + "\r\n");
}

} // namespace
