#pragma once
// One loaded gauge data file: the tables the data view shows. Filled once by
// the loader (DataFileLoader.h) and never changed afterwards. Row i is the
// i-th reading row of the file, counting from 0, whatever its ID. Every table
// holds what the file holds: the header's counts bound none of them.
#include <cstddef>
#include <string>
#include <vector>

#include "datafile/CellList.h"

namespace dataview {

// Reading-table column names kept; rows are padded up to these, so a huge
// column line cannot make every short row huge (the cells of a row are all kept).
inline constexpr std::size_t kMaxColumnNames = 256;

// A START..STOP run of the B SCAN column of a classic file.
struct BScanSegment {
    int start = 0;
    int end = 0;
    int minRow = -1; // the first row with a MIN keyword, -1 when none
    int zeroRow = 0; // the BODY ZERO row, 0 when none
    friend bool operator==(const BScanSegment&, const BScanSegment&) = default;
};

// A B-scan table of a family file: the positions written after one reading.
struct BScanTable {
    int readingRow = -1;
    std::vector<datafile::CellList> positions;
    friend bool operator==(const BScanTable&, const BScanTable&) = default;
};

// A flaw-detector setup block; a number met again adds its lines to the first block.
struct FlawSetupBlock {
    int number = 0;
    datafile::CellList keys;   // trimmed
    datafile::CellList values; // trimmed
    friend bool operator==(const FlawSetupBlock&, const FlawSetupBlock&) = default;
};

// The lines of the file that the loader could not read as part of the
// section they stand in; what they hold is not in the tables.
struct UnreadLines {
    int count = 0;
    int firstLineNumber = 0; // counted from 1
    std::string firstLine;
    friend bool operator==(const UnreadLines&, const UnreadLines&) = default;
};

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
    // Waveform tables: entry i for reading row i (empty without waveform), up
    // to the last row that has one; datafile::EntryAt reads the rest empty.
    std::vector<datafile::CellList> maxData;
    std::vector<datafile::CellList> minData;
    std::vector<datafile::CellList> peakMaxData;   // flaw detector
    std::vector<datafile::CellList> aScanSettings; // KEY=VALUE cells, empty cells included
    std::vector<datafile::CellList> dacRows;       // flaw detector: DAC point lines (no line end)

    // Reading-table columns, -1 when absent (an absent column reads empty).
    int noteCol = -1;  // "NOTE #", "NOTE" or "NOTES"
    int setupCol = -1; // "SETUP #" or "SETUP"
    int measModeCol = -1;
    int bScanCol = -1;
    int thicknessCol = -1;
    int unitsCol = -1;
    int alarmCol = -1;
    int aScanCol = -1;

    // B-scan tables of family files, in file order. Their columns have indexes of their own.
    datafile::CellList bScanColumnNames; // of the first table, upper case
    int bScanIndexCol = 0;               // "BSCAN INDEX", 0 when absent
    int bScanThicknessCol = -1;
    int bScanUnitsCol = -1;
    int bScanAlarmCol = -1;
    std::vector<BScanTable> bScanTables;

    // Segments closed by a STOP keyword, in file order.
    std::vector<BScanSegment> segments;
    int firstMinRow = -1;  // 0 or more: the data view shows its MIN button
    bool hasBScan = false; // the data view starts in its B-scan view

    // Setups: thickness gauges as a table, the flaw detector as key/value blocks.
    datafile::CellList setupNames;
    std::vector<datafile::CellList> setupRows;
    std::vector<FlawSetupBlock> flawSetups;
    std::string velocity; // value of the last flaw-detector setup key holding VELOCITY

    datafile::CellList noteNames;
    // Note lines. In family files with a "NOTES DESIGNATOR" line, each entry
    // holds one element: the whole note line (designator, comma, text; no line end).
    std::vector<datafile::CellList> noteRows;

    UnreadLines unreadLines;

    int ReadingRowCount() const { return static_cast<int>(readingRows.size()); }
    // The segment that holds a reading row, or -1.
    int SegmentHolding(int row) const;
    // The B-scan table written after a reading row, or -1.
    int BScanTableOf(int row) const;
    // The flaw-detector setup block of a setup number, or null.
    const FlawSetupBlock* FlawSetup(int number) const;
    friend bool operator==(const DataLoggerCsvFile&, const DataLoggerCsvFile&) = default;
};

} // namespace dataview
