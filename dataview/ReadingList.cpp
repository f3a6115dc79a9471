/*
 * Turns the file's rows and the list's events into plain values. The caller keeps every state
 * (sort, scroll, MIN target) between events and passes it back in. Each function returns the new
 * state or writes it through references.
 */
#include "dataview/ReadingList.h"

#include <algorithm>

#include "core/Ascii.h"
#include "datafile/DataFileGrammar.h"

namespace dataview {

// Names of up to 5 characters get 3 units, 6 or 7 get 4, and longer ones 5; a 9-letter name gets 5
// of the 45 units.
int ColumnWidthUnits(std::string_view name) {
    if (name.size() <= 5)
        return 3;
    if (name.size() <= 7)
        return 4;
    return 5;
}

// The ID comes from the row's first cell; every other cell is read at the column the file found
// for it.
SelectedReading ReadSelectedReading(const DataLoggerCsvFile& file, int fileRow) {
    const datafile::CellList& row = EntryAt(file.readingRows, fileRow);
    SelectedReading r;
    r.id = row[0];
    r.setupCell = row.At(file.setupCol);
    r.noteCell = row.At(file.noteCol);
    r.measMode = row.At(file.measModeCol);
    r.bScan = row.At(file.bScanCol);
    r.thickness = row.At(file.thicknessCol);
    r.alarm = row.At(file.alarmCol);
    r.aScan = row.At(file.aScanCol);
    r.units = row.At(file.unitsCol);
    return r;
}

bool HasSegmentKeyword(std::string_view bScan) {
    return datafile::IsSegmentKeyword(bScan);
}

bool OffersBothViews(const SelectedReading& reading) {
    // The A-scan cell must read exactly "ON", and case counts.
    return HasSegmentKeyword(reading.bScan) && reading.aScan == "ON";
}

bool ShowsFamilyBScan(const DataLoggerCsvFile& file, const SelectedReading& reading, int table) {
    return file.familyGauge && (reading.bScan == "ON" || table >= 0);
}

bool HasBScanPositions(const DataLoggerCsvFile& file, int table) {
    return BScanTableEnd(file, table) >= 0;
}

// Gives -1 both for an index outside bScanTables and for a table with no positions (0 - 1).
int BScanTableEnd(const DataLoggerCsvFile& file, int table) {
    if (table < 0 || table >= static_cast<int>(file.bScanTables.size()))
        return -1;
    return static_cast<int>(file.bScanTables[static_cast<std::size_t>(table)].positions.size()) - 1;
}

void ReadBScanPosition(const DataLoggerCsvFile& file, int table, int position, SelectedReading& reading) {
    // An unknown table index reads from this empty list instead of indexing bScanTables. The other
    // fields of reading stay as they were.
    static const std::vector<datafile::CellList> kNoTable;
    const bool known = table >= 0 && table < static_cast<int>(file.bScanTables.size());
    const datafile::CellList& row =
        EntryAt(known ? file.bScanTables[static_cast<std::size_t>(table)].positions : kNoTable, position);
    reading.thickness = row.At(file.bScanThicknessCol);
    reading.id = row.At(file.bScanIndexCol);
    reading.units = row.At(file.bScanUnitsCol);
}

// Clicking the sorted column flips its direction. A new column starts ascending, except column 0,
// which starts descending.
SortState AfterColumnClick(SortState state, int column) {
    if (column == state.column)
        return {column, !state.ascending};
    return {column, column != 0};
}

// Outside any segment the last target is returned unchanged. Inside one, segmentStart moves to its
// start, and firstMinRow changes only when the segment has a minimum row.
int MinButtonTarget(const DataLoggerCsvFile& file, int fileRow, int& firstMinRow, int& segmentStart) {
    const int s = file.SegmentHolding(fileRow);
    if (s < 0)
        return firstMinRow;
    const BScanSegment& segment = file.segments[static_cast<std::size_t>(s)];
    segmentStart = segment.start;
    if (segment.minRow >= 0)
        firstMinRow = segment.minRow;
    return firstMinRow;
}

// Only the thumb requests let barPos differ from the clamped position: thumb 12 with end 8 gives
// position 8 and barPos 12. LeftEnd moves the bar alone and leaves the position.
ScrollState AfterScroll(ScrollState state, ScrollRequest request, int thumb, int end) {
    switch (request) {
    case ScrollRequest::LineLeft:
        state.position = std::max(0, state.position - 1);
        if (state.barPos > 0)
            --state.barPos;
        break;
    case ScrollRequest::LineRight:
        state.position = std::min(end, state.position + 1);
        if (state.barPos < end)
            ++state.barPos;
        break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
        state.position = thumb <= 0 ? 0 : std::min(thumb, end);
        state.barPos = thumb;
        break;
    case ScrollRequest::LeftEnd:
        state.barPos = 0;
        break;
    case ScrollRequest::Other:
        break;
    }
    return state;
}

// No separator follows the last row, and an empty row gives a lone ",": {{"a","b"},{}} becomes
// "a,b,\r\n,".
std::string RowsAsText(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += "\r\n";
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            text += rows[r][c] + ",";
        if (rows[r].empty())
            text += ",";
    }
    return text;
}

} // namespace dataview
