#pragma once
// The legacy ".DAT" report read back into a gauge data file: a location
// list becomes a LINEAR file, a grid a 2D file. The file written has no
// identification line: header names, reading table, one setup and the
// gauge's end mark.
#include "TransferOutcome.h"

#include <cstddef>
#include <string>
#include <vector>

namespace transfer {

// No gauge file comes near a grid of this many positions; a report that asks
// for more is refused before anything is written.
inline constexpr std::size_t kLargestImportGrid = 1000000;
// The most of a report the import reads (core/BoundedRead.h): such a grid,
// each value a word of up to a dozen characters with its blank, stays below
// it, and a location list as the export writes it is a small part of it.
inline constexpr std::size_t kMaxReportBytes = std::size_t(16) << 20;

struct LegacyReport {
    // Key line values, outer blanks removed; a later line overwrites an earlier one.
    std::string fileType, created, lastSaved, upperLeft, lowerRight, probeId, velocity, inchesOrMm;
    enum class Table { None, Locations, Grid };
    Table table = Table::None; // which heading was found
    struct Location {
        float location = 0, reading = 0;
    };
    std::vector<Location> locations; // one per table line of a location list

    // The grid, one table line after the other: line j holds the values from
    // the end of line j - 1 up to gridLineEnds[j]; an empty value reads 0.
    std::vector<float> gridValues;
    std::vector<std::size_t> gridLineEnds;
    std::size_t gridColumns = 0; // the values of the widest line
    // The grid would hold more than kLargestImportGrid positions; reading stopped.
    bool gridTooLarge = false;

    std::size_t GridLines() const { return gridLineEnds.size(); }
    // Value k of line j; 0 past the end of a shorter line.
    float GridValue(std::size_t j, std::size_t k) const;
};

// Takes a report line by line, as the import reads it from its file.
class LegacyReportReader {
  public:
    void Take(const std::string& line);
    // Nothing further can change the result (the grid is too large).
    bool Done() const { return report_.gridTooLarge; }
    const LegacyReport& Report() const { return report_; }

  private:
    void TakeTableLine(const std::string& line);
    LegacyReport report_;
    bool ruleLinePending_ = false; // the line after the heading is passed over
};

LegacyReport ParseLegacyReport(const std::vector<std::string>& lines);

// The values of a grid line: words separated by runs of blanks. After a word
// a run of n blanks holds (n - 1) / 6 empty values, at the start of the line
// n / 6, as the report's cells of "value + blank" and six blanks are laid out.
// Tabs and CRs in a run part words too but hold no empty value.
std::vector<float> ParseGridLine(const std::string& line);

// The column label after the given one: A ... Z, AA, AB ... ZZ, AAA; a label
// that is not all capitals advances its first character.
std::string NextColumnLabel(const std::string& label);

// The data file with "\n" line ends (text mode), ending in the gauge's end
// mark, handed to out piece by piece so that no grid is held as text.
// fileName is written as the Filename value.
void WriteLinearFileText(const LegacyReport& report, const std::string& fileName, const TextSink& out);
void WriteGridFileText(const LegacyReport& report, const std::string& fileName, const TextSink& out);

// Imports the report folder/name to the same path with ".CSV" for its
// extension. Done (the data file's path), Refused (no table heading that
// matches the report type, or a grid of more than kLargestImportGrid
// positions), Failed (the name when the report cannot be
// opened, the data file's path when it cannot be written) or Declined.
Outcome ImportLegacyReport(const std::string& folder, const std::string& name,
                           const OverwriteQuestion& overwrite);

} // namespace transfer
