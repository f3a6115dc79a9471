#pragma once
// The IDs and headings of a file's positions, from its ID generator, its
// custom point names and its dimension labels. Every call places the
// session's grid position at the index it is given.

#include <cstdint>
#include <optional>
#include <string>

#include "nativefile/DataLoggerSession.h"

namespace converter {

// The full ID of a position (MANUAL and INCREMENTAL files: the stored ID).
std::string RecordIdText(nativefile::DataLoggerSession& session, std::uint64_t index, bool withPrefix);
// The same ID appended to text.
void AppendRecordId(std::string& text, nativefile::DataLoggerSession& session, std::uint64_t index,
                    bool withPrefix);
// The heading of dimension k at a position; BOILER elevations get their units
// when withUnits is set.
std::string HeadingText(nativefile::DataLoggerSession& session, std::uint64_t index, int dimension,
                        bool withUnits);
// Custom point name i (0 to 19) read from the header; none above 19 or when unreadable.
std::optional<std::string> CustomPointName(nativefile::DataLoggerSession& session, std::uint64_t index);
std::string ManualLabelText(const nativefile::DataLoggerSession& session, std::uint64_t index, int dimension);

} // namespace converter
