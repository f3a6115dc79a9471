#pragma once
// The reading list of the data view without its widget: column widths, the
// cells of a selected reading, the B-scan table of a family reading, the sort
// state of a column click, the MIN button's target, the B-scan position scroll
// bar and the rows copied to the clipboard.
#include <string>
#include <string_view>
#include <vector>

#include "dataview/DataLoggerCsvFile.h"

namespace dataview {

// Width of a reading-list column in units of the list's client width / 45.
int ColumnWidthUnits(std::string_view name);
inline constexpr int kReadingColumnUnitsPerWidth = 45;

// The cells of one reading that the panes and the plot read.
struct SelectedReading {
    std::string id, setupCell, noteCell, measMode, bScan, thickness, alarm, aScan, units;
};
SelectedReading ReadSelectedReading(const DataLoggerCsvFile& file, int fileRow);

// B SCAN cells that open, continue or close a segment.
bool HasSegmentKeyword(std::string_view bScan);
// The radios choose between views only for a reading with a segment keyword and an A-scan.
bool OffersBothViews(const SelectedReading& reading);
// A family reading whose B-scan view shows its table: its B SCAN cell reads
// ON, or a table was written after it (table: its index, or -1), whatever
// the cell says.
bool ShowsFamilyBScan(const DataLoggerCsvFile& file, const SelectedReading& reading, int table);
// A B-scan table that holds a position.
bool HasBScanPositions(const DataLoggerCsvFile& file, int table);
// Last position of a B-scan table (-1 for none).
int BScanTableEnd(const DataLoggerCsvFile& file, int table);
// Thickness, ID and units of position p of a B-scan table into reading.
void ReadBScanPosition(const DataLoggerCsvFile& file, int table, int position, SelectedReading& reading);

// The sort state after a click on column.
struct SortState {
    int column = 0;
    bool ascending = false;
};
SortState AfterColumnClick(SortState state, int column);

// The row the MIN button jumps to from the reading in fileRow, or -1. Keeps
// the last segment minimum jumped to in firstMinRow and the segment start in
// segmentStart.
int MinButtonTarget(const DataLoggerCsvFile& file, int fileRow, int& firstMinRow, int& segmentStart);

// The B-scan position scroll bar: a request moves the position p and the bar's pos.
enum class ScrollRequest { LineLeft, LineRight, ThumbPosition, ThumbTrack, LeftEnd, Other };
struct ScrollState {
    int position = 0; // p
    int barPos = 0;   // pos
};
ScrollState AfterScroll(ScrollState state, ScrollRequest request, int thumb, int end);

// Rows for the clipboard: each row's cells followed by ",", rows joined by CR LF.
std::string RowsAsText(const std::vector<std::vector<std::string>>& rows);

} // namespace dataview
