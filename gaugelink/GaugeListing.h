#pragma once
// The gauge's directory listing: one line "NAME,TYPE,DATE" CR LF per file,
// the date as "M/D/YYYY h:mm:ss AM" in local time.
#include "gaugelink/FileListItem.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gaugelink {

// Every line gives a record, in order. A line without a comma has an empty
// name and Type; a date that cannot be read or lies out of range (before
// 1970, month 13, a time the calendar cannot hold) gives time 0, so the file
// can still be fetched.
std::vector<FileListItem> ParseGaugeListing(std::string_view listing);

// The record of one line (without its LF).
FileListItem ParseGaugeListingLine(std::string_view line);

// Local calendar time of a listing date: "M/D/YYYY" with an optional time
// "h:mm" or "h:mm:ss" and an optional AM/PM (any case); 0 when the text is no
// such date or lies out of range.
std::int64_t ParseGaugeDate(std::string_view text);

} // namespace gaugelink
