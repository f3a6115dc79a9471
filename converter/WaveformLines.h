#pragma once
// The waveform lines that follow a reading of the detailed export for the
// two thickness gauges: the MAX and MIN sample arrays under their titles with
// the A-scan settings; and the table of a B-scan (every gauge). The first
// number in a title's brackets is always the point count.

#include "RecordIndex.h"

namespace converter {

struct DataLoggerSession;
struct SetupRecord;
class CsvOutput;

// The waveform block of a reading of the corrosion gauge (type 5) and of the
// precision gauge (type 6), with the line end after it; the settings are
// those of the block's own setup. reading is the row's prepared entry.
bool WriteCorrosionWaveform(const DataLoggerSession& session, const AScanBlock& block,
                            const IndexEntry& reading, CsvOutput& out);
bool WritePrecisionWaveform(const DataLoggerSession& session, const AScanBlock& block,
                            const IndexEntry& reading, CsvOutput& out);

bool WriteCorrosionAScanSettings(const AScanBlock& block, CsvOutput& out);
// setup: the block's own setup when null.
bool WritePrecisionAScanSettings(const DataLoggerSession& session, const AScanBlock& block, CsvOutput& out,
                                 const SetupRecord* setup);

// The B-scan table of a reading, entry being the row's prepared entry.
bool WriteBScanTable(const DataLoggerSession& session, const BScanBlock& block, const IndexEntry& entry,
                     CsvOutput& out);
bool WriteBScanRow(const DataLoggerSession& session, const BScanBlock& block, const IndexEntry& entry,
                   CsvOutput& out);

} // namespace converter
