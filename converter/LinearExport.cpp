#include "LinearExport.h"

#include <memory>

#include "DetailedBody.h"
#include "DetailedHead.h"
#include "GaugeTextTables.h"
#include "GridStepping.h"
#include "ReadingCells.h"
#include "RecordIndex.h"
#include "SessionTexts.h"
#include "SetupSection.h"

namespace {

constexpr std::int32_t kManual = 8;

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
    const bool manual = session.fileType == kManual;
    if (detailed && !WriteLinearHead(session, out)) return 0;
    const std::uint64_t count = PositionCount(session.ids.grid);
    auto record = std::make_unique<ReadingRecord>();
    std::uint64_t index = 0;
    for (std::uint64_t position = 0; position < count; ++position) {
        if (!ReadReadingRecord(session, index, *record, detailed)) return 0;
        // MANUAL files: the ID stored with the reading.
        std::string id = RecordIdText(session, index, true);
        int ok = detailed ? WriteDetailedRow(session, *record, id, out, position + 1 != count)
                          : WriteGridLine(session, *record, id, out);
        if (!ok) return 0;
        index = manual ? index + 1 : StepGridPosition(session.ids, session.incrementOrder, session.pattern, session.fileType);
    }
    return detailed ? WriteSetups(session, out) : 1;
}
