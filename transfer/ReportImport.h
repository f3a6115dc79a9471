#pragma once
// The legacy ".DAT" report read back into a gauge data file: a location
// list becomes a LINEAR file, a grid a 2D file. The file written has no
// identification line: header names, reading table, one setup and the
// gauge's end mark.
#include "TransferOutcome.h"

#include <string>
#include <vector>

namespace transfer {

struct LegacyReport {
    // Key line values, outer blanks removed; a later line overwrites an earlier one.
    std::string fileType, created, lastSaved, upperLeft, lowerRight, probeId, velocity, inchesOrMm;
    enum class Table { None, Locations, Grid };
    Table table = Table::None; // which heading was found
    struct Location {
        float location = 0, reading = 0;
    };
    std::vector<Location> locations;      // one per table line of a location list
    std::vector<std::vector<float>> grid; // one per table line of a grid; an empty value reads 0
};

LegacyReport ParseLegacyReport(const std::vector<std::string>& lines);

// The values of a grid line: words separated by runs of blanks. After a word
// a run of n blanks holds (n - 1) / 6 empty values, at the start of the line
// n / 6, as the report's cells of "value + blank" and six blanks are laid out.
std::vector<float> ParseGridLine(const std::string& line);

// The column label after the given one: A ... Z, AA, AB ... ZZ, AAA; a label
// that is not all capitals advances its first character.
std::string NextColumnLabel(const std::string& label);

// The data file's text with "\n" line ends (text mode), ending in the
// gauge's end mark. fileName is written as the Filename value.
std::string BuildLinearFileText(const LegacyReport& report, const std::string& fileName);
std::string BuildGridFileText(const LegacyReport& report, const std::string& fileName);

// Imports the report folder/name to the same path with ".CSV" for its
// extension. Done (the data file's path), Refused (no table heading that
// matches the report type), Failed (the name when the report cannot be
// opened, the data file's path when it cannot be written) or Declined.
Outcome ImportLegacyReport(const std::string& folder, const std::string& name,
                           const OverwriteQuestion& overwrite);

} // namespace transfer
