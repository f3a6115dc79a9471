#pragma once
// The cells of one reading: the value cell that every exporter writes, and
// the rest of the detailed row of the two thickness gauges.

#include <string>

#include "CsvOutput.h"
#include "DataLoggerSession.h"
#include "RecordIndex.h"

// A fetched reading made ready for its row: the entry the cells read, the
// velocity text of a velocity reading, and which blocks follow the row.
struct PreparedReading {
    IndexEntry entry;
    bool velocity = false;
    std::string velocityText;
    bool aScan = false;
    bool bScan = false;
};

// Gauge class of the formatters: 0 corrosion gauge, 1 precision gauge, 2 flaw
// detector; other gauge types are formatted as the corrosion gauge.
int GaugeClassOf(std::int32_t gaugeType);

// The velocity text of a velocity reading: "0.2330" in inches per
// microsecond, " 5918" in metres per second.
std::string VelocityText(const IndexEntry& entry);

// Detailed rows and the LINEAR and MANUAL export: the A-scan or B-scan
// block's own entry stands for a thickness reading; the flaw detector's kind
// word is rewritten from the block and takes the block's values.
PreparedReading PrepareDetailedReading(const DataLoggerSession& session, const ReadingRecord& record);
// Grid cells: a thickness reading takes the block's entry as it stands; a flaw
// reading is prepared as for its detailed row, so both show one value.
PreparedReading PrepareGridReading(const DataLoggerSession& session, const ReadingRecord& record);

// The reading table header, after an empty line; 0 without writing for a
// gauge type that has no table.
int WriteReadingHeader(std::int32_t gaugeType, CsvOutput& out);

// The cell after the ID cell (for the flaw detector, its whole row). withComma
// appends "," to the cell; detailed chooses the notes-only form.
int WriteReadingCell(const DataLoggerSession& session, const PreparedReading& reading, CsvOutput& out,
                     bool withComma, int gaugeClass, bool detailed, const AScanBlock* flawBlock);
int WriteThicknessCell(const PreparedReading& reading, CsvOutput& out, bool withComma, int gaugeClass,
                       unsigned measMode);
// The cells after THICKNESS and the line end.
int WriteCorrosionReadingRow(const DataLoggerSession& session, const PreparedReading& reading, CsvOutput& out);
int WritePrecisionReadingRow(const DataLoggerSession& session, const PreparedReading& reading, CsvOutput& out);
int WriteMeasurementValues(const DataLoggerSession& session, const PreparedReading& reading, CsvOutput& out);
