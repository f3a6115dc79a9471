/*
 * Routes each gauge-specific step of the exports through one row of a constant table, keyed by
 * gauge type. Each of the three rows (corrosion gauge, precision gauge, flaw detector) supplies
 * its preparation, value-cell, detailed-row, waveform, B-scan format and setup functions. A caller
 * first prepares a reading, then passes the same record and prepared reading to WriteValueCell or
 * WriteDetailedReading, with line holding the text not yet written. For any other type,
 * FindGaugeFamily gives null, so the header, detailed-row, block and setup writers return false.
 * CellFamilyOf instead falls back to the first row, so those readings still get corrosion-style
 * preparation and cells.
 */
#include "GaugeFamilies.h"

#include "FlawRows.h"
#include "SetupSection.h"
#include "ValueFormat.h"
#include "WaveformLines.h"

namespace converter {

using namespace nativefile;

namespace {

// Fits the thickness preparation to the shared signature: the session is not needed and the grid
// flag is passed on.
PreparedReading PrepareThickness(const DataLoggerSession&, const ReadingRecord& record, bool grid) {
    return PrepareThicknessReading(record, grid);
}
// Ignores the grid flag, so a flaw reading is prepared the same way for grid cells and detailed
// rows.
PreparedReading PrepareFlaw(const DataLoggerSession& session, const ReadingRecord& record, bool) {
    return PrepareFlawReading(session, record);
}

// FormatClass is fixed per table row, so each thickness family gets its own function pointer. The
// cell is only appended to line, so this never writes and always returns true.
template <int FormatClass>
bool ThicknessValueCell(const DataLoggerSession& session, const PreparedReading& reading, std::string& line,
                        CsvOutput&, bool withComma, const AScanBlock*) {
    AppendReadingCell(line, session, reading, withComma, FormatClass, false);
    return true;
}
// The flaw detector's cell carries its comma in every file.
bool FlawValueCell(const DataLoggerSession& session, const PreparedReading& reading, std::string& line,
                   CsvOutput& out, bool, const AScanBlock* block) {
    // The pending line is written and emptied before the flaw row, which goes out on its own. If
    // that write fails, the short-circuit skips the flaw row. FlawRow passes true where this
    // passes false to WriteFlawReadingRow.
    const bool written = WriteOutputLine(line, out);
    line.clear();
    return written && WriteFlawReadingRow(session, reading.entry, out, false, block);
}

bool CorrosionRow(const DataLoggerSession& session, const PreparedReading& reading, std::string& line,
                  CsvOutput& out, const AScanBlock*) {
    // line already holds the ID cell. The value cell and the rest of the corrosion row are
    // appended, so the whole row goes out in one WriteOutputLine call.
    AppendReadingCell(line, session, reading, false, kCorrosionClass, true);
    AppendCorrosionReadingRow(line, session, reading);
    return WriteOutputLine(line, out);
}
bool PrecisionRow(const DataLoggerSession& session, const PreparedReading& reading, std::string& line,
                  CsvOutput& out, const AScanBlock*) {
    AppendReadingCell(line, session, reading, false, kPrecisionClass, true);
    AppendPrecisionReadingRow(line, session, reading);
    return WriteOutputLine(line, out);
}
bool FlawRow(const DataLoggerSession& session, const PreparedReading& reading, std::string& line,
             CsvOutput& out, const AScanBlock* block) {
    // The ID cell is written as its own line before the flaw row; nothing follows if that write
    // fails.
    return WriteOutputLine(line, out) && WriteFlawReadingRow(session, reading.entry, out, true, block);
}

template <int FormatClass>
BScanFormat ThicknessBScan(const DataLoggerSession& session, const IndexEntry& reading) {
    return ThicknessBScanFormat(session, reading, FormatClass);
}

bool ThicknessSetupInUse(const SetupRecord& record) {
    return record.thickness.inUse != 0;
}
bool FlawSetupInUse(const SetupRecord& record) {
    return record.flaw.inUse != 0;
}
bool VelocityMeasurement(const SetupRecord& record) {
    // A measurement type of 1 is the case passed as true to both thickness setup writers.
    return record.thickness.measurementType() == 1;
}
bool CorrosionSetup(const SetupRecord& record, int setup, CsvOutput& out) {
    return WriteCorrosionSetup(record, setup, out, VelocityMeasurement(record));
}
bool PrecisionSetup(const SetupRecord& record, int setup, CsvOutput& out) {
    return WritePrecisionSetup(record, setup, out, VelocityMeasurement(record));
}

// Order matters here. CellFamilyOf falls back to the first row, and FindGaugeFamily returns the
// first match, so a repeated gauge type would leave the later row unreachable. Only the two
// thickness rows set setupTable.
constexpr GaugeFamily kFamilies[] = {
    {kCorrosionGauge,
     "ID,THICKNESS,UNITS,ALARM,DIFF,GAIN,FAST,NOTE #,SETUP #,MEAS MODE,B SCAN,A SCAN,MEASUREMENT,TYPE,"
     "MEASUREMENT,TYPE,MEASUREMENT,TYPE",
     PrepareThickness, ThicknessValueCell<kCorrosionClass>, CorrosionRow, WriteCorrosionWaveform,
     ThicknessBScan<kCorrosionClass>, true, ThicknessSetupInUse, CorrosionSetup},
    {kPrecisionGauge,
     "ID,THICKNESS,UNITS,ALARM,FAST,NOTE #,SETUP #,B SCAN,A SCAN,MEASUREMENT,TYPE,MEASUREMENT,TYPE,"
     "MEASUREMENT,TYPE",
     PrepareThickness, ThicknessValueCell<kPrecisionClass>, PrecisionRow, WritePrecisionWaveform,
     ThicknessBScan<kPrecisionClass>, true, ThicknessSetupInUse, PrecisionSetup},
    {kFlawDetector,
     "ID,UNITS,MEAS BOX 1,VALUE,MEAS BOX 2,VALUE,MEAS BOX 3,VALUE,SETUP,NOTES,A SCAN,B SCAN,GATE1 ALARM,"
     "GATE2 ALARM",
     PrepareFlaw, FlawValueCell, FlawRow, WriteFlawWaveform, FlawBScanFormat, false, FlawSetupInUse,
     WriteFlawSetup},
};

} // namespace

const GaugeFamily* FindGaugeFamily(std::int32_t gaugeType) {
    for (const GaugeFamily& family : kFamilies)
        if (family.gaugeType == gaugeType)
            return &family;
    return nullptr;
}

const GaugeFamily& CellFamilyOf(std::int32_t gaugeType) {
    const GaugeFamily* family = FindGaugeFamily(gaugeType);
    // Example: an unknown gauge type finds no row and gets kFamilies[0], the corrosion row, so a
    // reference is always returned.
    return family != nullptr ? *family : kFamilies[0];
}

PreparedReading PrepareDetailedReading(const DataLoggerSession& session, const ReadingRecord& record) {
    return CellFamilyOf(session.gaugeType).prepare(session, record, false);
}

PreparedReading PrepareGridReading(const DataLoggerSession& session, const ReadingRecord& record) {
    return CellFamilyOf(session.gaugeType).prepare(session, record, true);
}

bool WriteReadingHeader(std::int32_t gaugeType, CsvOutput& out) {
    const GaugeFamily* family = FindGaugeFamily(gaugeType);
    // The columns are framed by line breaks, so the header follows an empty line. A null family
    // short-circuits before anything is written.
    return family != nullptr && WriteOutputLine("\n" + std::string(family->readingColumns) + "\n", out);
}

bool WriteValueCell(const DataLoggerSession& session, const ReadingRecord& record,
                    const PreparedReading& reading, std::string& line, CsvOutput& out, bool withComma) {
    // record.ascan is handed over only when preparation flagged an A-scan; otherwise the writer
    // gets null.
    const AScanBlock* block = reading.aScan ? &record.ascan : nullptr;
    return CellFamilyOf(session.gaugeType).writeValueCell(session, reading, line, out, withComma, block);
}

bool WriteDetailedReading(const DataLoggerSession& session, const ReadingRecord& record,
                          const PreparedReading& reading, std::string& line, CsvOutput& out, bool notLast) {
    const GaugeFamily* family = FindGaugeFamily(session.gaugeType);
    const AScanBlock* block = reading.aScan ? &record.ascan : nullptr;
    // The blocks follow only after the row was written; an unknown type writes nothing and fails.
    return family != nullptr && family->writeDetailedRow(session, reading, line, out, block) &&
           WriteReadingBlocks(session, record, reading, out, notLast);
}

bool WriteReadingBlocks(const DataLoggerSession& session, const ReadingRecord& record,
                        const PreparedReading& reading, CsvOutput& out, bool notLast) {
    const GaugeFamily* family = FindGaugeFamily(session.gaugeType);
    if (family == nullptr)
        return false;
    // When a reading has both, its A-scan waveform goes before its B-scan table.
    if (reading.aScan && !family->writeWaveform(session, record.ascan, reading.entry, out))
        return false;
    if (reading.bScan && !WriteBScanTable(record.bscan, family->bScanFormat(session, reading.entry), out))
        return false;
    // Trace: with no A-scan and no B-scan, this returns true with nothing more written. With
    // either block and notLast true, the header is written again so the next row sits under column
    // names. For the last reading the header is left out.
    return !(reading.aScan || reading.bScan) || !notLast || WriteReadingHeader(session.gaugeType, out);
}

bool WriteSetups(const DataLoggerSession& session, CsvOutput& out) {
    const GaugeFamily* family = FindGaugeFamily(session.gaugeType);
    if (family == nullptr)
        return false;
    // Thickness families put one header over all setups; the flaw family's writeSetup writes each
    // block on its own.
    if (family->setupTable && !WriteSetupHeader(session, session.gaugeType, out))
        return false;
    // Each setup is passed its index, 0 to kSetupCount-1. Setups not in use are skipped, and the
    // first failing write ends the section with false.
    for (int s = 0; s < kSetupCount; ++s) {
        const SetupRecord& record = session.setups[s];
        if (family->setupInUse(record) && !family->writeSetup(record, s, out))
            return false;
    }
    return true;
}

} // namespace converter
