#pragma once
// The grid file: the readings of a multi-dimensional file as a table, rows
// by dimension 1 (by dimension 0 in 2D), columns by dimension 0, with column
// groups by the outer dimensions.

#include "CsvOutput.h"
#include "DataLoggerSession.h"

namespace converter {

bool ExportGridLinearPoints(DataLoggerSession& session, CsvOutput& out);
bool ExportGrid2D(DataLoggerSession& session, CsvOutput& out);
bool ExportGrid3D(DataLoggerSession& session, CsvOutput& out);
bool ExportGrid4D(DataLoggerSession& session, CsvOutput& out);

} // namespace converter
