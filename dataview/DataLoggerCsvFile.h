#pragma once
// One loaded gauge data file: the tables the data view shows. Filled once by
// the loader (DataFileLoader.h) and never changed afterwards. Row i is the
// i-th reading row of the file, counting from 0, whatever its ID.
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "datafile/CellList.h"

namespace dataview {

// How much of a file is kept. Reading goes on past a full table (so that the
// setups and notes after a long reading table still load); what does not fit
// is passed over.
struct DataFileCapacity {
    // Every reading is listed; the waveform tables hold one entry per row.
    int readingRows = std::numeric_limits<int>::max();
    // Reading-table column names kept; rows are padded up to these, so a huge
    // column line cannot make every short row huge.
    int columns = 256;
    int dacReadingRows = 50; // DAC tables of reading rows 0 to 49
    int bScanTables = 100;
    int bScanRowsPerTable = 10000;
    int setupLines = 20;   // thickness gauges
    int setupNumbers = 50; // flaw-detector setup blocks 0 to 49
    int noteLines = 20;
};

inline constexpr int kSegmentSlots = 100;

namespace detail {
constexpr std::array<int, kSegmentSlots> SlotsFilledWith(int value) {
    std::array<int, kSegmentSlots> filled{};
    for (int& slot : filled)
        slot = value;
    return filled;
}
} // namespace detail

struct DataLoggerCsvFile {
    std::string productCode;
    bool familyGauge = false;  // product code holds 47-310, 47-311 or 47-312
    bool flawDetector = false; // product code holds 47-312

    datafile::CellList headerNames;
    datafile::CellList headerValues;
    datafile::CellList columnNames; // reading table, upper case

    // Reading table: cells with "-" for empty and single-blank cells, padded
    // with "-" to the number of column names.
    std::vector<datafile::CellList> readingRows;
    // Waveform tables, one entry per reading row (empty without waveform).
    std::vector<datafile::CellList> maxData;
    std::vector<datafile::CellList> minData;
    std::vector<datafile::CellList> peakMaxData;   // flaw detector
    std::vector<datafile::CellList> aScanSettings; // KEY=VALUE cells, empty cells included
    std::vector<datafile::CellList> dacRows; // flaw detector: DAC point lines (no line end), rows 0 to 49

    // Reading-table columns, -1 when absent (an absent column reads empty).
    int noteCol = -1;  // "NOTE #", "NOTE" or "NOTES"
    int setupCol = -1; // "SETUP #" or "SETUP"
    int measModeCol = -1;
    int bScanCol = -1;
    int thicknessCol = -1;
    int unitsCol = -1;
    int alarmCol = -1;
    int aScanCol = -1;

    // B-scan tables of family files. Their columns have indexes of their own.
    datafile::CellList bScanColumnNames; // of the first table, upper case
    int bScanIndexCol = 0;               // "BSCAN INDEX", 0 when absent
    int bScanThicknessCol = -1;
    int bScanUnitsCol = -1;
    int bScanAlarmCol = -1;
    std::vector<datafile::CellList> bScanRows; // row r of every table, appended table after table
    std::vector<std::vector<datafile::CellList>> bScanBlockRows; // [table k][row r]
    std::vector<datafile::CellList> bScanBlockIds; // [table k]: the ID of the reading that opened it
    int lastBScanBlock = -1;                       // index of the last table opened ("ON" readings counted)

    // B-scan segments: START..STOP runs of the B SCAN column (and, in family
    // files, the last row of each B-scan table in segmentEnd).
    int segmentCount = 0;
    std::array<int, kSegmentSlots> segmentStart{};
    std::array<int, kSegmentSlots> segmentEnd{};
    std::array<int, kSegmentSlots> segmentMinRow = detail::SlotsFilledWith(-1);
    std::array<int, kSegmentSlots> segmentZeroRow{};
    int firstMinRow = -1;  // 0 or more: the data view shows its MIN button
    bool hasBScan = false; // the data view starts in its B-scan view

    // Setups: thickness gauges as a table, the flaw detector as key/value blocks.
    datafile::CellList setupNames;
    std::vector<datafile::CellList> setupRows;
    std::vector<datafile::CellList> setupKeys;   // [setup number], trimmed
    std::vector<datafile::CellList> setupValues; // [setup number], trimmed
    std::string velocity;                        // value of the last flaw-detector setup key holding VELOCITY

    datafile::CellList noteNames;
    // Note lines. In family files with a "NOTES DESIGNATOR" line, each entry
    // holds one element: the whole note line (designator, comma, text; no line end).
    std::vector<datafile::CellList> noteRows;

    int ReadingRowCount() const { return static_cast<int>(readingRows.size()); }
    friend bool operator==(const DataLoggerCsvFile&, const DataLoggerCsvFile&) = default;
};

} // namespace dataview
