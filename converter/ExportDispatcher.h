#pragma once
// The one export entry: chooses the exporter by the file type.

#include "CsvOutput.h"
#include "nativefile/DataLoggerSession.h"

namespace converter {

// mode 1 is detailed, any other value grid. Returns 1 on success, 0 on failure.
bool ExportDataLoggerFile(nativefile::DataLoggerSession& session, int mode, CsvOutput& out);

} // namespace converter
