#pragma once
// Texts of the legacy ".DAT" report that both its writer and its reader know.
#include <string>

namespace transfer::report {

inline constexpr const char* kRuleLine = "---------------------------------"; // 33 dashes
inline constexpr const char* kRuleMark = "--------";                          // what the reader passes over
inline constexpr const char* kLocationTitle = "LOCATION\tREADING";
inline constexpr const char* kGridTitle = "READINGS";
inline constexpr const char* kCustomType = "CUSTOM";
inline constexpr const char* kGridType = "GRID";
// An empty reading in a location list and in a column-ordered grid.
inline constexpr const char* kBlankReading = "     ";

// printf of the program's own formats, in the C locale.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace transfer::report
