#pragma once
// The setup section at the end of the detailed export: a table with one row
// per setup in use for the thickness gauges, a block of KEY,VALUE lines per
// setup in use for the flaw detector.

#include "CsvOutput.h"
#include "nativefile/DataLoggerSession.h"
#include "nativefile/SetupRecord.h"

namespace converter {

bool WriteSetupHeader(const nativefile::DataLoggerSession& session, std::int32_t gaugeType, CsvOutput& out);
bool WriteCorrosionSetup(const nativefile::SetupRecord& record, int setup, CsvOutput& out,
                         bool velocityMeasurement);
bool WritePrecisionSetup(const nativefile::SetupRecord& record, int setup, CsvOutput& out,
                         bool velocityMeasurement);
bool WriteFlawSetup(const nativefile::SetupRecord& record, int setup, CsvOutput& out);

} // namespace converter
