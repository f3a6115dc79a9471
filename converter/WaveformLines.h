#pragma once
// The waveform lines that follow a reading of the detailed export: the MAX
// and MIN sample arrays under their titles with the A-scan settings, or the
// table of a B-scan. The first number in a title's brackets is always the
// point count.

#include <cstddef>
#include <cstdint>

#include "RecordIndex.h"

struct DataLoggerSession;
struct SetupRecord;
class CsvOutput;

// The waveform block of the thickness gauges (types 5 and 6). setup: the
// reading's own setup when null. notLast: the reading table header follows.
bool WriteWaveform3D(const DataLoggerSession& session, const AScanBlock& block, CsvOutput& out, bool notLast,
                     const SetupRecord* setup);
// The waveform block of the flaw detector (type 7).
bool WriteWaveform4D(const DataLoggerSession& session, const AScanBlock& block, const SetupRecord& setup,
                     CsvOutput& out, bool notLast);

// "%d," per sample, a line break after every tenth sample and after the last.
bool WriteSampleLines(const std::uint16_t* samples, std::size_t count, CsvOutput& out);

bool WriteCorrosionAScanSettings(const AScanBlock& block, CsvOutput& out);
bool WritePrecisionAScanSettings(const DataLoggerSession& session, const AScanBlock& block, CsvOutput& out,
                                 const SetupRecord* setup);

// The B-scan table of a reading, entry being the row's prepared entry.
bool WriteBScanTable(const DataLoggerSession& session, const BScanBlock& block, const IndexEntry& entry,
                     CsvOutput& out, bool notLast);
bool WriteBScanRow(const DataLoggerSession& session, const BScanBlock& block, const IndexEntry& entry,
                   CsvOutput& out);
