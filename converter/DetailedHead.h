#pragma once
// The head of the detailed export: identification line, header names and
// values, dimension labels, description lines; and the notes section.

#include "CsvOutput.h"
#include "nativefile/DataLoggerSession.h"

namespace converter {

// Writes the identification line and "FILENAME,TYPE,FILE VERSION,".
bool WriteIdentificationLines(std::int32_t gaugeType, const char* versionText, CsvOutput& out);
// The rest of the header-names line of a file type, with its line end.
bool WriteHeaderNames(std::int32_t fileType, CsvOutput& out);
// The value line of the file type, with the empty line after it.
bool WriteFileInfo(nativefile::DataLoggerSession& session, CsvOutput& out);
bool WriteDimensionLabels(nativefile::DataLoggerSession& session, CsvOutput& out);
bool WriteDescriptionLines(const nativefile::DataLoggerSession& session, CsvOutput& out);
bool WriteNotesSection(const nativefile::DataLoggerSession& session, CsvOutput& out);

// Identification line, header names, value line, labels of the manual types
// and the description lines, in this order.
bool WriteDetailedHead(nativefile::DataLoggerSession& session, CsvOutput& out);

} // namespace converter
