#pragma once
// The cells of one reading of the two thickness gauges: the value cell that
// every exporter writes, and the rest of the detailed row.

#include <string>

#include "nativefile/DataLoggerSession.h"
#include "nativefile/RecordIndex.h"

namespace converter {

// A fetched reading made ready for its row: the entry the cells read, the
// velocity text of a velocity reading, and which blocks follow the row.
struct PreparedReading {
    nativefile::IndexEntry entry;
    bool velocity = false;
    std::string velocityText;
    bool aScan = false;
    bool bScan = false;
};

// The velocity text of a velocity reading: "0.2330" in inches per
// microsecond, " 5918" in metres per second.
std::string VelocityText(const nativefile::IndexEntry& entry);

// A reading of the thickness gauges. The A-scan or B-scan block's own entry
// stands for the reading; grid cells take a velocity only from that entry.
PreparedReading PrepareThicknessReading(const nativefile::ReadingRecord& record, bool grid);
// A reading of the flaw detector, the same in every export: its kind word is
// rewritten from the block and takes the block's values.
PreparedReading PrepareFlawReading(const nativefile::DataLoggerSession& session,
                                   const nativefile::ReadingRecord& record);

// The thickness gauges' cell after the ID cell, appended to line. withComma
// appends "," to the cell; detailed chooses the notes-only form.
void AppendReadingCell(std::string& line, const nativefile::DataLoggerSession& session,
                       const PreparedReading& reading, bool withComma, int gaugeClass, bool detailed);
// The cells after THICKNESS, the measurement values last, and the line end,
// appended to line.
void AppendCorrosionReadingRow(std::string& line, const nativefile::DataLoggerSession& session,
                               const PreparedReading& reading);
void AppendPrecisionReadingRow(std::string& line, const nativefile::DataLoggerSession& session,
                               const PreparedReading& reading);

} // namespace converter
