#pragma once
// LINEAR and MANUAL files in both modes: the detailed file, or one grid line
// per reading (its ID and its value cell).

#include "CsvOutput.h"
#include "nativefile/DataLoggerSession.h"

namespace converter {

// mode 1 detailed, any other value grid.
bool ExportLinear(nativefile::DataLoggerSession& session, int mode, CsvOutput& out);

} // namespace converter
