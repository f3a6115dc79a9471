#pragma once
// The setup section at the end of the detailed export: a table with one row
// per setup in use for the thickness gauges, a block of KEY,VALUE lines per
// setup in use for the flaw detector.

#include "CsvOutput.h"
#include "DataLoggerSession.h"
#include "SetupRecord.h"

namespace converter {

bool WriteSetupHeader(const DataLoggerSession& session, std::int32_t gaugeType, CsvOutput& out);
bool WriteCorrosionSetup(const SetupRecord& record, int setup, CsvOutput& out, bool velocityMeasurement);
bool WritePrecisionSetup(const SetupRecord& record, int setup, CsvOutput& out, bool velocityMeasurement);
bool WriteFlawSetup(const SetupRecord& record, int setup, CsvOutput& out);

} // namespace converter
