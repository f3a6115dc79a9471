#pragma once
// The placing of a merge of grid files, in one walk over their lines: every
// value goes into the line of the first file at its own line's place, under
// every label that stood over it and under no other, or the merge names the
// first line it cannot so place and places nothing.
//
// Header lines with no other line between them are one block. The block's
// top line with a label names its column by its first label (a number from
// 1, or letters: A is 1, Z 26, AA 27, ZZ 702, AAA 703; up to column 100000);
// the cells of every line of the block stand at that column and the ones
// after it (the lines under the top one hold sub-labels, such as the parts
// of a group), and each line's labels go into the first file's header line
// of the same number. A value under no label of a line (a blank cell, or
// one past the line's last) keeps that line's cell over it empty. A block
// goes in whole, as its first value comes; one without values under it
// decides nothing about other files' values: its labels go in, whole, once
// every value is placed, where they clash with no label nor value, nor with
// those of another such block. A block of the first file that takes no label
// is written as it stands. Lines before a file's first header line keep
// their values at their own cells. A cell of blanks holds no value.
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
    NoColumn,   // a block over values whose top line names no column, or a label before column 1
    LabelTaken, // a header line over values with a label where the merged header line has another
                // label, or values under no label of it
    NoLabel,    // a value under no label of a header line where the merged one has a label, or
                // before column 1
    ValueTaken, // a value where an earlier file has another in the same cell
    NoLine,     // a line of a later file with values, or a block over values, that matches no line
                // (block) of the first file
};

struct UnplacedLine {
    std::size_t file = 0; // in the merge's order
    std::size_t line = 0; // from 1; a line of the block for the block's reasons
    Unplaced why = Unplaced::NoLine;
    bool operator==(const UnplacedLine&) const = default;
};

// The files' lines merged in memory. A later file's line matches the first
// file's line of the same place when both have the same key under the same
// number of header lines (files whose first fields match line for line), and
// a block the first file's block of the same lines.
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
