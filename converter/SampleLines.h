#pragma once
// The sample arrays of a saved A-scan as the waveform lines show them, shared
// by the waveform writers of every gauge family.

#include <cstddef>
#include <cstdint>
#include <string>

#include "nativefile/RecordIndex.h"

namespace converter {

class CsvOutput;

// "%d," per sample, a line break after every tenth sample and after the last.
bool WriteSampleLines(const std::uint16_t* samples, std::size_t count, CsvOutput& out);

// MAX DATA, then MIN DATA, each under its title; indices is the bracketed
// list after the title, the point count first.
bool WriteSampleArrays(const nativefile::AScanBlock& block, const std::string& indices, CsvOutput& out);

} // namespace converter
