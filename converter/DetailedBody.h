#pragma once
// The body of the detailed export: custom point names, notes, the reading
// table in stepping order with the blocks that follow readings, and setups.

#include <functional>
#include <string>

#include "CsvOutput.h"
#include "nativefile/DataLoggerSession.h"
#include "nativefile/RecordIndex.h"

namespace converter {

bool ExportDetailedBody(nativefile::DataLoggerSession& session, CsvOutput& out);

// Visits every position in the file's stepping order (MANUAL files: in index
// order) with its fetched reading and its ID; stops at the first 0.
using PositionVisitor =
    std::function<bool(const nativefile::ReadingRecord& record, const std::string& id, bool last)>;
bool ForEachPosition(nativefile::DataLoggerSession& session, bool loadSamples, const PositionVisitor& visit);

// One row of the reading table for a fetched reading, with its ID cell, and
// the waveform or B-scan lines after it. notLast: a table header follows them.
bool WriteDetailedRow(nativefile::DataLoggerSession& session, const nativefile::ReadingRecord& record,
                      const std::string& id, CsvOutput& out, bool notLast);

} // namespace converter
