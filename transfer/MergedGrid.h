#pragma once
// The placing of a merge of grid files, in one walk over their lines: every
// value goes into the line of the first file at its own line's place, under
// the label it stood under, or the merge names the first line it cannot so
// place and places nothing.
//
// A header line's first label names a column (a number from 1, or letters:
// A is 1, Z 26, AA 27, ZZ 702, AAA 703; up to column 100000); its cells stand
// at that column and the ones after it, and its labels go into the first
// file's header line of the same number. A value under a cell without label
// (blank, or past the header's last cell) stands at its cell's column, which
// then takes no label. A header line that names no column is kept as it
// stands while no value stands under it. Lines before a file's first header
// line keep their values at their own cells.
#include "TransferOutcome.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace transfer {

struct CsvFileLines;

// Why a line cannot be merged.
enum class Unplaced {
    NoColumn,   // a header line over values whose first label names no column
    LabelTaken, // a header line over values with a label where the merged header line has another
                // label, or values under no label
    NoLabel,    // a value under no label where the merged header line has a label, or before column 1
    ValueTaken, // a value where an earlier file has another in the same cell
    NoLine,     // a line of a later file with values that matches no line of the first file
};

struct UnplacedLine {
    std::size_t file = 0; // in the merge's order
    std::size_t line = 0; // from 1; a header line for the header's reasons
    Unplaced why = Unplaced::NoLine;
    bool operator==(const UnplacedLine&) const = default;
};

// The files' lines merged in memory. A later file's line matches the first
// file's line of the same place when both have the same key under the same
// number of header lines (files whose first fields match line for line).
class MergedGrid {
  public:
    // The files must outlive the grid.
    explicit MergedGrid(const std::vector<CsvFileLines>& files);
    ~MergedGrid();
    MergedGrid(const MergedGrid&) = delete;
    MergedGrid& operator=(const MergedGrid&) = delete;

    // The first line, in the files' order, whose values the merge cannot place.
    const std::optional<UnplacedLine>& Unplaceable() const;

    // Hands the merged file to out line by line, one line per line of the
    // first file, and returns their number; nothing when a line is unplaceable.
    // Rows are held by their filled cells only, so a range placed far out
    // costs no memory for the empty cells before it.
    std::size_t Write(const TextSink& out) const;

  private:
    class Walk;
    std::unique_ptr<Walk> walk_;
};

} // namespace transfer
