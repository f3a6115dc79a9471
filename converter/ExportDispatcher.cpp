#include "ExportDispatcher.h"

int ExportDataLoggerFile(DataLoggerSession&, int, CsvOutput&) { return 0; }
