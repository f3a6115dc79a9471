#include "LinearExport.h"

#include "DetailedBody.h"
#include "DetailedHead.h"
#include "GaugeTextTables.h"
#include "ReadingCells.h"
#include "SetupSection.h"

namespace {

int WriteLinearHead(DataLoggerSession& session, CsvOutput& out) {
    if (!WriteIdentificationLines(session.gaugeType, kConverterVersionText, out)) return 0;
    if (!WriteHeaderNames(session.fileType, out)) return 0;
    if (!WriteFileInfo(session, out)) return 0;
    if (!WriteDescriptionLines(session, out)) return 0;
    if (!WriteNotesSection(session, out)) return 0;
    return WriteReadingHeader(session.gaugeType, out);
}

int WriteGridLine(DataLoggerSession& session, const ReadingRecord& record, const std::string& id, CsvOutput& out) {
    PreparedReading reading = PrepareDetailedReading(session, record);
    const AScanBlock* block = reading.aScan ? &record.ascan : nullptr;
    if (!WriteOutputLine(id + ",", out)) return 0;
    if (!WriteReadingCell(session, reading, out, false, GaugeClassOf(session.gaugeType), false, block)) return 0;
    return WriteOutputLine("\n", out);
}

} // namespace

int ExportLinear(DataLoggerSession& session, int mode, CsvOutput& out) {
    const bool detailed = mode == 1;
    if (detailed && !WriteLinearHead(session, out)) return 0;
    int ok = ForEachPosition(session, detailed, [&](const ReadingRecord& record, const std::string& id, bool last) {
        return detailed ? WriteDetailedRow(session, record, id, out, !last) : WriteGridLine(session, record, id, out);
    });
    return ok && (!detailed || WriteSetups(session, out)) ? 1 : 0;
}
