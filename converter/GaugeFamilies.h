#pragma once
// What sets the three gauge families apart in the exports, one table row per
// family (like the box types of the flaw rows): how a fetched reading is
// prepared, its value cell, its detailed row, the waveform after it, the
// reading table header and the setup section. The exporters write through
// these and never ask for a gauge type themselves.

#include <cstdint>
#include <string>

#include "CsvOutput.h"
#include "ReadingCells.h"
#include "WaveformLines.h"
#include "nativefile/DataLoggerSession.h"
#include "nativefile/RecordIndex.h"

namespace converter {

struct GaugeFamily {
    std::int32_t gaugeType;
    const char* readingColumns;
    PreparedReading (*prepare)(const nativefile::DataLoggerSession& session,
                               const nativefile::ReadingRecord& record, bool grid);
    // The one value cell of a reading (grid files); withComma appends ",".
    // block: the reading's A-scan, or null. line holds the text of the line
    // so far, not yet written: the cell is appended to it, or line is written
    // and emptied before a cell written on its own.
    bool (*writeValueCell)(const nativefile::DataLoggerSession& session, const PreparedReading& reading,
                           std::string& line, CsvOutput& out, bool withComma,
                           const nativefile::AScanBlock* block);
    // The detailed row after the ID cell, with its line end; line holds the
    // ID cell, and the row is written with it.
    bool (*writeDetailedRow)(const nativefile::DataLoggerSession& session, const PreparedReading& reading,
                             std::string& line, CsvOutput& out, const nativefile::AScanBlock* block);
    // The waveform block after the row of a reading with an A-scan.
    bool (*writeWaveform)(const nativefile::DataLoggerSession& session, const nativefile::AScanBlock& block,
                          const nativefile::IndexEntry& reading, CsvOutput& out);
    // How the values of a B-scan after the row are shown.
    BScanFormat (*bScanFormat)(const nativefile::DataLoggerSession& session,
                               const nativefile::IndexEntry& reading);
    bool setupTable; // a table of setups under one header, or a block per setup
    bool (*setupInUse)(const nativefile::SetupRecord& record);
    bool (*writeSetup)(const nativefile::SetupRecord& record, int setup, CsvOutput& out);
};

// The family of a gauge type; null for a type the detailed export cannot write.
const GaugeFamily* FindGaugeFamily(std::int32_t gaugeType);
// The family whose cells a gauge type's readings take: other gauge types are
// formatted as the corrosion gauge.
const GaugeFamily& CellFamilyOf(std::int32_t gaugeType);

// Detailed rows and the LINEAR and MANUAL export.
PreparedReading PrepareDetailedReading(const nativefile::DataLoggerSession& session,
                                       const nativefile::ReadingRecord& record);
// Grid cells: a thickness reading takes the block's entry as it stands; a flaw
// reading is prepared as for its detailed row, so both show one value.
PreparedReading PrepareGridReading(const nativefile::DataLoggerSession& session,
                                   const nativefile::ReadingRecord& record);

// The reading table header, after an empty line; false without writing for a
// gauge type that has no table.
bool WriteReadingHeader(std::int32_t gaugeType, CsvOutput& out);
// The value cell of a fetched reading, added to line as the family's
// writeValueCell does.
bool WriteValueCell(const nativefile::DataLoggerSession& session, const nativefile::ReadingRecord& record,
                    const PreparedReading& reading, std::string& line, CsvOutput& out, bool withComma);
// The cells of a prepared reading after its ID cell, which line holds, then
// its waveform or B-scan lines; notLast: the reading table header follows
// those lines.
bool WriteDetailedReading(const nativefile::DataLoggerSession& session,
                          const nativefile::ReadingRecord& record, const PreparedReading& reading,
                          std::string& line, CsvOutput& out, bool notLast);
// The waveform or B-scan lines after a reading's row.
bool WriteReadingBlocks(const nativefile::DataLoggerSession& session, const nativefile::ReadingRecord& record,
                        const PreparedReading& reading, CsvOutput& out, bool notLast);
// The setup section: every setup in use.
bool WriteSetups(const nativefile::DataLoggerSession& session, CsvOutput& out);

} // namespace converter
