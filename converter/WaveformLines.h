#pragma once
// The waveform lines that follow a reading of the detailed export for the
// two thickness gauges: the MAX and MIN sample arrays under their titles with
// the A-scan settings; and the table of a B-scan (every gauge). The first
// number in a title's brackets is always the point count.

#include "nativefile/RecordIndex.h"

namespace nativefile {
struct DataLoggerSession;
struct SetupRecord;
} // namespace nativefile

namespace converter {

class CsvOutput;

// The waveform block of a reading of the corrosion gauge (type 5) and of the
// precision gauge (type 6), with the line end after it; the settings are
// those of the block's own setup. reading is the row's prepared entry.
bool WriteCorrosionWaveform(const nativefile::DataLoggerSession& session, const nativefile::AScanBlock& block,
                            const nativefile::IndexEntry& reading, CsvOutput& out);
bool WritePrecisionWaveform(const nativefile::DataLoggerSession& session, const nativefile::AScanBlock& block,
                            const nativefile::IndexEntry& reading, CsvOutput& out);

bool WriteCorrosionAScanSettings(const nativefile::AScanBlock& block, CsvOutput& out);
// setup: the block's own setup when null.
bool WritePrecisionAScanSettings(const nativefile::DataLoggerSession& session,
                                 const nativefile::AScanBlock& block, CsvOutput& out,
                                 const nativefile::SetupRecord* setup);

// How the thickness values of a B-scan are shown: each gauge family takes
// them from the setup the reading names.
struct BScanFormat {
    unsigned units = 0;
    int resolution = 0;
    int gaugeClass = 0;
    bool doubled = false;  // the flaw detector's through transmission
    unsigned measMode = 0; // of the thickness setup: the precision gauge's coating mode
};
// The thickness gauges' format; entry is the row's prepared entry.
BScanFormat ThicknessBScanFormat(const nativefile::DataLoggerSession& session,
                                 const nativefile::IndexEntry& entry, int gaugeClass);

// The B-scan table of a reading.
bool WriteBScanTable(const nativefile::BScanBlock& block, const BScanFormat& format, CsvOutput& out);
bool WriteBScanRow(const nativefile::BScanBlock& block, const BScanFormat& format, CsvOutput& out);

} // namespace converter
