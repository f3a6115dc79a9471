/*
 * Writes a LINEAR or MANUAL file in one of two forms. The detailed form has its head, one detailed
 * row per reading and the setups section. The grid form has one line per reading: its ID, then its
 * value cell. ForEachPosition calls the per-reading callback in both modes.
 */
#include "LinearExport.h"

#include "DetailedBody.h"
#include "DetailedHead.h"
#include "GaugeFamilies.h"
#include "SetupSection.h"

namespace converter {

using namespace nativefile;

namespace {

bool WriteLinearHead(DataLoggerSession& session, CsvOutput& out) {
    // LINEAR and MANUAL files have no dimension labels: the head of every
    // detailed file, then the notes and the reading table header.
    if (!WriteDetailedHead(session, out))
        return false;
    if (!WriteNotesSection(session, out))
        return false;
    return WriteReadingHeader(session.gaugeType, out);
}

// Each grid line is composed whole, with the ID as its first cell, and written together with its
// line end.
bool WriteGridLine(DataLoggerSession& session, const ReadingRecord& record, const std::string& id,
                   CsvOutput& out) {
    const PreparedReading reading = PrepareDetailedReading(session, record);
    std::string line = id + ",";
    if (!WriteValueCell(session, record, reading, line, out, false))
        return false;
    line += '\n';
    return WriteOutputLine(line, out);
}

} // namespace

bool ExportLinear(DataLoggerSession& session, int mode, CsvOutput& out) {
    const bool detailed = mode == 1;
    if (detailed && !WriteLinearHead(session, out))
        return false;
    int ok = ForEachPosition(session, detailed,
                             [&](const ReadingRecord& record, const std::string& id, bool last) {
                                 // The detailed row is passed !last, so it can tell whether more
                                 // readings follow.
                                 return detailed ? WriteDetailedRow(session, record, id, out, !last)
                                                 : WriteGridLine(session, record, id, out);
                             });
    // Setups are written only in detailed mode, and only after every position succeeded.
    return ok && (!detailed || WriteSetups(session, out));
}

} // namespace converter
