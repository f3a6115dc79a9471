#include "DetailedBody.h"

#include <memory>

#include "DetailedHead.h"
#include "GridStepping.h"
#include "ReadingCells.h"
#include "SessionTexts.h"
#include "SetupSection.h"
#include "ValueFormat.h"
#include "WaveformLines.h"

namespace {

int WriteCustomPointSection(DataLoggerSession& session, CsvOutput& out) {
    std::string section = "\nCUSTOM POINT #,CUSTOM POINT TEXT\n";
    for (std::size_t i = 0; i < kCustomPointCount; ++i) {
        auto name = CustomPointName(session, i);
        if (!name) return 0;
        section += std::to_string(i) + "," + *name + "\n";
    }
    return WriteOutputLine(section, out);
}

// The A-scan waveform and the B-scan table after a reading's row.
int WriteReadingBlocks(const DataLoggerSession& session, const ReadingRecord& record, const PreparedReading& reading,
                       CsvOutput& out, bool notLast) {
    if (reading.aScan) {
        const bool written = session.gaugeType == kFlawDetector
                                 ? WriteWaveform4D(session, record.ascan,
                                                   session.Setup((reading.entry.word >> 24) & 0x1Fu), out, notLast)
                                 : WriteWaveform3D(session, record.ascan, out, notLast, nullptr);
        if (!written) return 0;
    }
    if (reading.bScan && !WriteBScanTable(session, record.bscan, reading.entry, out, notLast)) return 0;
    return 1;
}

} // namespace

int WriteDetailedRow(DataLoggerSession& session, const ReadingRecord& record, const std::string& id, CsvOutput& out,
                     bool notLast) {
    PreparedReading reading = PrepareDetailedReading(session, record);
    const AScanBlock* flawBlock = session.gaugeType == kFlawDetector && reading.aScan ? &record.ascan : nullptr;
    if (!WriteOutputLine(id + ",", out)) return 0;
    if (!WriteReadingCell(session, reading, out, false, GaugeClassOf(session.gaugeType), true, flawBlock)) return 0;
    switch (session.gaugeType) {
    case kCorrosionGauge:
        if (!WriteCorrosionReadingRow(session, reading, out)) return 0;
        break;
    case kPrecisionGauge:
        if (!WritePrecisionReadingRow(session, reading, out)) return 0;
        break;
    case kFlawDetector: break;
    default: return 0;
    }
    return WriteReadingBlocks(session, record, reading, out, notLast);
}

int ForEachPosition(DataLoggerSession& session, bool loadBScanSamples, const PositionVisitor& visit) {
    const std::uint64_t count = PositionCount(session.ids.grid);
    auto record = std::make_unique<ReadingRecord>();
    std::uint64_t index = 0;
    for (std::uint64_t position = 0; position < count; ++position) {
        if (!ReadReadingRecord(session, index, *record, loadBScanSamples)) return 0;
        // MANUAL files: the ID stored with the reading.
        std::string id = RecordIdText(session, index, true);
        if (!visit(*record, id, position + 1 == count)) return 0;
        index = session.fileType == 8
                    ? index + 1
                    : StepGridPosition(session.ids, session.incrementOrder, session.pattern, session.fileType);
    }
    return 1;
}

int ExportDetailedBody(DataLoggerSession& session, CsvOutput& out) {
    const std::int32_t type = session.fileType;
    if ((type == 1 || type == 3 || type == 5) && !WriteCustomPointSection(session, out)) return 0;
    if (!WriteNotesSection(session, out)) return 0;
    if (!WriteReadingHeader(session.gaugeType, out)) return 0;
    int ok = ForEachPosition(session, true, [&](const ReadingRecord& record, const std::string& id, bool last) {
        return WriteDetailedRow(session, record, id, out, !last);
    });
    return ok && WriteSetups(session, out) ? 1 : 0;
}
