/*
 * Writes the body of the detailed export: custom point names for types 1, 3 and 5, the notes
 * section, the reading table header, one row for each grid position, and then the setups.
 * ForEachPosition walks the positions, reads each record through the index and passes it with its
 * ID to a visitor. ExportDetailedBody's visitor turns each record into a row with
 * WriteDetailedRow. A failed read or write stops the export with false.
 */
#include "DetailedBody.h"

#include <memory>

#include "DetailedHead.h"
#include "GaugeFamilies.h"
#include "SessionTexts.h"
#include "SetupSection.h"
#include "ValueFormat.h"
#include "nativefile/GridStepping.h"

namespace converter {

using namespace nativefile;

namespace {

bool WriteCustomPointSection(DataLoggerSession& session, CsvOutput& out) {
    std::string section = "\nCUSTOM POINT #,CUSTOM POINT TEXT\n";
    // Twenty rows numbered 0 to 19 are collected and sent in one write; a name that cannot be read
    // fails the whole section before anything is written.
    for (std::size_t i = 0; i < kCustomPointCount; ++i) {
        auto name = CustomPointName(session, i);
        if (!name)
            return false;
        section += std::to_string(i) + "," + *name + "\n";
    }
    return WriteOutputLine(section, out);
}

} // namespace

bool WriteDetailedRow(DataLoggerSession& session, const ReadingRecord& record, const std::string& id,
                      CsvOutput& out, bool notLast) {
    const PreparedReading reading = PrepareDetailedReading(session, record);
    // The whole row is composed in one buffer, kept from row to row.
    thread_local std::string line;
    line.assign(id);
    line += ',';
    return WriteDetailedReading(session, record, reading, line, out, notLast);
}

bool ForEachPosition(DataLoggerSession& session, bool loadSamples, const PositionVisitor& visit) {
    const std::uint64_t count = PositionCount(session.ids.grid);
    auto record = std::make_unique<ReadingRecord>();
    const StepOrder order =
        ResolveStepOrder(session.ids.grid, session.incrementOrder, session.pattern, session.fileType);
    std::uint64_t index = 0;
    std::string id;
    // Position counts the rows, while index is the record to read. The walk starts at index 0,
    // then type 8 moves to the next index and every other type asks the grid generator for its
    // next position in stepping order.
    for (std::uint64_t position = 0; position < count; ++position) {
        if (!ReadReadingRecord(session, index, *record,
                               loadSamples ? RecordDepth::Whole : RecordDepth::Cells))
            return false;
        // MANUAL files: the ID stored with the reading.
        id.clear();
        AppendRecordId(id, session, index, true);
        // The visitor learns which position is the final one, so the last row can leave out the
        // table header that follows the other rows.
        if (!visit(*record, id, position + 1 == count))
            return false;
        index = session.fileType == 8 ? index + 1 : StepGridPosition(session.ids, order, session.fileType);
    }
    return true;
}

bool ExportDetailedBody(DataLoggerSession& session, CsvOutput& out) {
    const std::int32_t type = session.fileType;
    if ((type == 1 || type == 3 || type == 5) && !WriteCustomPointSection(session, out))
        return false;
    if (!WriteNotesSection(session, out))
        return false;
    if (!WriteReadingHeader(session.gaugeType, out))
        return false;
    int ok =
        ForEachPosition(session, true, [&](const ReadingRecord& record, const std::string& id, bool last) {
            return WriteDetailedRow(session, record, id, out, !last);
        });
    return ok && WriteSetups(session, out);
}

} // namespace converter
