#pragma once
// The grid file: the readings of a multi-dimensional file as a table, rows
// by dimension 1 (by dimension 0 in 2D), columns by dimension 0, with column
// groups by the outer dimensions.

#include "CsvOutput.h"
#include "nativefile/DataLoggerSession.h"

namespace converter {

bool ExportGridLinearPoints(nativefile::DataLoggerSession& session, CsvOutput& out);
bool ExportGrid2D(nativefile::DataLoggerSession& session, CsvOutput& out);
bool ExportGrid3D(nativefile::DataLoggerSession& session, CsvOutput& out);
bool ExportGrid4D(nativefile::DataLoggerSession& session, CsvOutput& out);

} // namespace converter
