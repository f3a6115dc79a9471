#pragma once
// The legacy ".DAT" report written from a gauge data file: the file's
// identity, dates, location range or count, probe, velocity and units, then
// the readings as a location list or as grid lines.
#include "ReportSource.h"
#include "TransferOutcome.h"

#include <string>

namespace transfer {

// Only LINEAR files and 2D files with lettered columns whose readings use
// one kind of unit can be exported.
bool CanExportReport(const ReportSource& source);

// The report's text with "\n" line ends (written in text mode, so CR LF).
std::string BuildReportText(const ReportSource& source);

// Exports the data file folder/name to the same path with ".DAT" for its
// extension. Done (the report path), Refused (not exportable), Failed (the
// name when the data file cannot be opened, the report path when it cannot
// be written) or Declined (the user kept an existing report).
Outcome ExportLegacyReport(const std::string& folder, const std::string& name,
                           const OverwriteQuestion& overwrite);

} // namespace transfer
