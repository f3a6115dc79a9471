#pragma once
// Readings of the flaw detector (gauge type 7): the rows of the detailed
// export, the grid cell and the lines that follow a saved waveform.

#include <cstdint>
#include <string>

#include "WaveformLines.h"
#include "nativefile/RecordIndex.h"
#include "nativefile/SetupRecord.h"

namespace nativefile {
struct DataLoggerSession;
} // namespace nativefile

namespace converter {

class CsvOutput;

// --- Measurement boxes -----------------------------------------------------

struct MeasurementBox {
    unsigned dataType = 0; // 0..40
    std::uint32_t value = 0;
};

// The label of a data type; "" for type 37 and types above 40.
std::string MeasurementBoxLabel(unsigned dataType);
// The value text of a box as the gauge shows it.
std::string FormatBoxValue(const MeasurementBox& box, int resolution, int units, bool thru);

// --- Rows ------------------------------------------------------------------

// The reading's cells after its ID cell: the thirteen cells of the detailed
// row, or the one grid cell. block is the saved A-scan of the reading or null.
bool WriteFlawReadingRow(const nativefile::DataLoggerSession& session, const nativefile::IndexEntry& entry,
                         CsvOutput& out, bool detailed, const nativefile::AScanBlock* block);

// The lines that follow a saved waveform: peak waveform, gate detections and
// the DAC table.
bool WriteFlawWaveformExtras(const nativefile::AScanBlock& block, const nativefile::SetupRecord& setup,
                             CsvOutput& out);
// The waveform block of a reading (sample arrays and the lines after them,
// with the line end), under the setup the prepared entry names.
// The B-scan format of a reading under the setup its prepared entry names.
BScanFormat FlawBScanFormat(const nativefile::DataLoggerSession& session,
                            const nativefile::IndexEntry& reading);
bool WriteFlawWaveform(const nativefile::DataLoggerSession& session, const nativefile::AScanBlock& block,
                       const nativefile::IndexEntry& reading, CsvOutput& out);

} // namespace converter
