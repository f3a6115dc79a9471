#pragma once
// The grid file: the readings of a multi-dimensional file as a table, rows
// by dimension 1 (by dimension 0 in 2D), columns by dimension 0, with column
// groups by the outer dimensions.

#include "CsvOutput.h"
#include "DataLoggerSession.h"

int ExportGridLinearPoints(DataLoggerSession& session, CsvOutput& out);
int ExportGrid2D(DataLoggerSession& session, CsvOutput& out);
int ExportGrid3D(DataLoggerSession& session, CsvOutput& out);
int ExportGrid4D(DataLoggerSession& session, CsvOutput& out);
