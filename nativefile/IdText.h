#pragma once
// The IDs of a grid file as text, made again from the generator's position:
// each dimension's current ID and a reading's whole ID. Only the converter
// writes them; the file's reader sizes the grid without them.
#include <cstdint>
#include <functional>
#include <string>

#include "DataLoggerSession.h"
#include "IdGenerator.h"

namespace nativefile {

// The current ID of one dimension for the offset step x index.
void FormatDimensionId(DimensionRecord& record, std::int32_t fileType, std::int64_t offset);
void RefreshDimensionIds(IdGenerator& generator, std::int32_t fileType);

// Text of a label source for (index, dimension): custom point names or labels.
using LabelSource = std::function<std::string(std::uint64_t index, int dimension)>;

// The full ID of the current position, appended to id.
void AppendId(std::string& id, const IdGenerator& generator, bool withPrefix, const LabelSource& labels,
              const std::string* unitsText, int unitsDimension, std::int32_t fileType);
std::string ComposeIdPart(const IdGenerator& generator, int dimension, const LabelSource& labels,
                          std::int32_t fileType);

std::string ElevationUnitsText(std::int32_t code);

// The ID stored with reading i of a MANUAL or INCREMENTAL file; empty when unreadable.
std::string ReadManualRecordId(DataLoggerSession& session, std::uint64_t reading);

} // namespace nativefile
