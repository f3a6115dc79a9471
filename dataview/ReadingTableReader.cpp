// The reading table: column line, reading rows, the B SCAN keywords and the
// B-scan tables of family files. Waveform sections: WaveformSectionReader.cpp;
// lines the table does not expect: TableResync.cpp.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/Ascii.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/DataFileReader.h"

namespace dataview {

namespace {

int FindFirstName(const datafile::CellList& names, std::initializer_list<std::string_view> accepted) {
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::string_view name : accepted)
            if (names[i] == name)
                return static_cast<int>(i);
    return -1;
}

// A cell as the lists show it.
void AddShown(datafile::CellListBuilder& cells, std::string_view cell) {
    if (datafile::ShownAsDash(cell))
        cells.AddDash();
    else
        cells.Add(cell);
}

// Cells as the lists show them, padded with "-" to width cells.
datafile::CellList ShownCells(datafile::CellListBuilder& cells, std::string_view line, std::size_t width) {
    datafile::ForEachCell(line, [&](std::string_view cell) { AddShown(cells, cell); });
    while (cells.size() < width)
        cells.AddDash();
    return cells.Take();
}

// The comma that closes a B-scan line's empty first cell closes no cell.
std::string_view WithoutLeadingComma(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos && datafile::IsBlankLine(line.substr(0, comma)))
        line.remove_prefix(comma + 1);
    return line;
}

} // namespace

void DataFileReader::ReadReadingTable() {
    if (!SeekFirstColumnLine())
        return;
    // Room for the rows the header counts, a hint only (the tables hold what
    // the file holds), and never more than the text's own size in entries.
    constexpr std::size_t kTables = 6;
    const std::size_t room = std::min<std::size_t>(
        readingCountHint_, cells_.Text().size() / (kTables * sizeof(datafile::CellList)));
    for (auto* table :
         {&f_.readingRows, &f_.maxData, &f_.minData, &f_.peakMaxData, &f_.aScanSettings, &f_.dacRows})
        table->reserve(room);
    while (NextRowLine()) {
        const int row = f_.ReadingRowCount();
        datafile::CellList cells = ShownCells(cells_, lines_.Current(), f_.columnNames.size());
        const std::string_view bScanCell = cells.At(f_.bScanCol); // views the text, which cells share
        const bool aScanReading = cells.At(f_.aScanCol) == "ON";
        const bool bScanReading =
            datafile::IsSegmentKeyword(bScanCell) || (f_.familyGauge && bScanCell == "ON");
        f_.hasBScan = f_.hasBScan || bScanReading;
        NoteSegmentKeyword(bScanCell, row);
        if (!f_.familyGauge && bScanReading && !aScanReading)
            passOverWaveforms_ = true;

        f_.readingRows.push_back(std::move(cells));
        const bool callsForBScanTable = f_.familyGauge && bScanCell == "ON" && !aScanReading;
        const SectionEnd end = ReadSectionAfter(row, aScanReading, callsForBScanTable);
        if (end != SectionEnd::None && !GoOnAfterSection(end))
            return;
    }
}

bool DataFileReader::NextRowLine() {
    for (;;) {
        if (!rowIsCurrent_ && !lines_.Next())
            return false;
        rowIsCurrent_ = false;
        const std::string_view line = lines_.Current();
        if (datafile::HoldsNoText(line)) {
            datafile::LineCursor ahead = lines_;
            while (ahead.Next() && datafile::HoldsNoText(ahead.Current())) {
            }
            // A section of nothing (a B-scan table of no position) whose first
            // line is gone: the table goes on at the column line.
            if (ahead.HasCurrent() && IsTheColumnLine(ahead.Current())) {
                lines_ = ahead;
                continue;
            }
            // A blank line ends the table. So does a line of commas before
            // the setups or the notes, as a spreadsheet saves a blank line;
            // any other is a position without reading or ID.
            if (datafile::IsBlankLine(line) || !ahead.HasCurrent() || EndsTable(ahead.Current()))
                return false;
            return true;
        }
        if (IsTheColumnLine(line))
            continue; // the column line once more: no reading
        if (EndsTable(line))
            return false;
        if (!IsSectionShaped(line))
            return true;
        if (!PassOverToNextReading())
            return false;
    }
}

bool DataFileReader::SeekFirstColumnLine() {
    // Labels, notes and custom points come before the table; a label may
    // read "ID,", also at the start of a block (after an empty label). The
    // column line begins a block: one whose blank line before it is gone is
    // the line that the next such column line repeats, or without one the
    // first. Without a table the setups and notes are read from the head on.
    // A label is one text, of two cells at most: a narrower column line is
    // taken only when there is no other.
    constexpr std::size_t kLabelCells = 2;
    HeadWalk walk{head_};
    std::vector<datafile::LineCursor> passedOver; // lines that may be rows of a lost column line
    std::vector<datafile::LineCursor> insideBlocks, narrow;
    std::optional<datafile::LineCursor> found;
    bool inHeadBlock = true; // a merged file's header takes a line more
    while (!found && NextOutsideLabels(walk)) {
        const std::string_view line = walk.lines.Current();
        inHeadBlock = inHeadBlock && !datafile::HoldsNoText(line);
        if (!inHeadBlock && datafile::CellCount(line) > kLabelCells)
            passedOver.push_back(walk.lines);
        // A spreadsheet makes every line as wide as the widest: only cells with text count.
        const std::size_t cells = datafile::CellsWithText(line);
        if (!datafile::IsColumnLine(line))
            continue;
        if (!walk.blockStart) {
            insideBlocks.push_back(walk.lines);
        } else if (cells <= kLabelCells) {
            narrow.push_back(walk.lines);
        } else {
            found = walk.lines;
            for (const datafile::LineCursor& at : insideBlocks)
                if (at.Current() == line) {
                    found = at;
                    break;
                }
        }
    }
    if (!found)
        found = !narrow.empty() ? narrow.front() : !insideBlocks.empty() ? insideBlocks.front() : found;
    if (!found)
        return false;
    lines_ = *found;
    // Up to the last name: a spreadsheet writes empty cells after a line's own.
    const std::size_t names = std::min(datafile::CellsWithText(lines_.Current()), kMaxColumnNames);
    datafile::ForEachCell(ascii::Upper(lines_.Current()), [&](std::string_view name) {
        if (f_.columnNames.size() < names)
            f_.columnNames.push_back(name);
    });
    NoteColumns();
    // The rows of a column line that is not what it should be are lost: lines
    // with a cell under nearly every column and more text than a label (a
    // spreadsheet makes a label as wide as the widest line; a position without
    // reading, of an ID alone, is not told from one).
    for (const datafile::LineCursor& at : passedOver) {
        const std::string_view line = at.Current();
        if (at.LineNumber() < lines_.LineNumber() && IsRowShaped(line) && !NamesTheColumns(line) &&
            datafile::CellsWithText(line) > kLabelCells)
            NoteUnread(at);
    }
    return true;
}

bool DataFileReader::NextOutsideLabels(HeadWalk& walk) const {
    for (;;) {
        walk.blockStart = walk.afterNoText;
        if (!walk.lines.Next())
            return false;
        walk.afterNoText = datafile::HoldsNoText(walk.lines.Current());
        if (const int dimension = datafile::LabelsTitleDimension(walk.lines.Current())) {
            PassOverLabels(walk, dimension);
            continue;
        }
        return true;
    }
}

void DataFileReader::PassOverLabels(HeadWalk& walk, int dimension) const {
    const std::string countName = "DIM" + std::to_string(dimension) + " # LABELS";
    const int countCol = datafile::FindNameNoCase(f_.headerNames, countName);
    // No block is written for a count of 0: a title without a count reads
    // to the next blank line (an empty label is a line of a comma).
    const int count = countCol < 0 ? 0 : datafile::CountValue(f_.headerValues.At(countCol));
    for (int k = 0; count == 0 || k < count; ++k) {
        datafile::LineCursor ahead = walk.lines;
        if (!ahead.Next() || datafile::IsBlankLine(ahead.Current()))
            break;
        walk.lines = ahead;
    }
    walk.afterNoText = false;
}

void DataFileReader::NoteColumns() {
    const datafile::CellList& names = f_.columnNames;
    f_.noteCol = FindFirstName(names, {"NOTE #", "NOTE", "NOTES"});
    f_.setupCol = FindFirstName(names, {"SETUP #", "SETUP"});
    f_.measModeCol = FindFirstName(names, {"MEAS MODE"});
    f_.bScanCol = FindFirstName(names, {"B SCAN"});
    f_.thicknessCol = FindFirstName(names, {"THICKNESS"});
    f_.unitsCol = FindFirstName(names, {"UNITS"});
    f_.alarmCol = FindFirstName(names, {"ALARM"});
    f_.aScanCol = FindFirstName(names, {"A SCAN"});
}

void DataFileReader::NoteSegmentKeyword(std::string_view bScanCell, int row) {
    BScanSegment& open = openSegment_;
    if (datafile::IsMinSegmentKeyword(bScanCell)) {
        if (f_.firstMinRow < 0)
            f_.firstMinRow = row;
        if (open.minRow < 0)
            open.minRow = row;
    }
    if (datafile::IsSegmentStart(bScanCell)) {
        open.start = row;
        open.zeroRow = 0;
    } else if (datafile::IsSegmentStop(bScanCell)) {
        open.end = row;
        f_.segments.push_back(open);
        open = BScanSegment{};
    } else if (bScanCell == datafile::kSegmentZeroKeyword) {
        open.zeroRow = row;
    }
}

DataFileReader::SectionEnd DataFileReader::ReadSectionAfter(int row, bool aScanReading,
                                                            bool callsForBScanTable) {
    if (NextIsMaxTitle(aScanReading))
        return ReadWaveformLists(passOverWaveforms_ ? -1 : row);
    // A table belongs to the reading it follows, whatever its B SCAN cell
    // says; its header is known by its shape, as the title is. Only family
    // files show them; a classic file's is passed over.
    if (BeginsSection(lines_.PeekNext(), "BSCAN INDEX,", datafile::kBScanHeaderCells, callsForBScanTable))
        return ReadBScanTable(f_.familyGauge ? row : -1);
    return SectionEnd::None;
}

bool DataFileReader::BeginsSection(std::string_view line, std::string_view upperWord,
                                   std::size_t writtenCells, bool calledFor) const {
    if (!datafile::IsSectionLine(line, upperWord))
        return false;
    // Narrower than a row; or, saved through a spreadsheet, which writes empty
    // cells after a line's own up to the widest line, with no more cells with
    // text than it is written with, where the reading calls for it or no row
    // is as wide.
    const std::size_t cells = datafile::CellCount(line), columns = f_.columnNames.size();
    return cells < columns ||
           (datafile::CellsWithText(line) <= writtenCells && (calledFor || cells > columns));
}

DataFileReader::SectionEnd DataFileReader::ReadBScanTable(int row) {
    lines_.Next();
    BScanTable* table = nullptr;
    if (row >= 0) {
        f_.hasBScan = true;
        table = &f_.bScanTables.emplace_back(BScanTable{row, {}});
    } else {
        NoteUnread(lines_); // a classic file shows no B-scan table
    }
    if (table && f_.bScanColumnNames.empty()) {
        const std::string upperLine = ascii::Upper(lines_.Current());
        datafile::ForEachCell(WithoutLeadingComma(upperLine),
                              [&](std::string_view name) { f_.bScanColumnNames.push_back(name); });
        const datafile::CellList& names = f_.bScanColumnNames;
        f_.bScanIndexCol = std::max(0, FindFirstName(names, {"BSCAN INDEX"}));
        f_.bScanThicknessCol = FindFirstName(names, {"THICKNESS"});
        f_.bScanUnitsCol = FindFirstName(names, {"UNITS"});
        f_.bScanAlarmCol = FindFirstName(names, {"ALARM"});
    }
    // Its rows, each after an empty first cell, up to a line without text;
    // any other line follows the table. Rows that give no cell hold no position.
    for (;;) {
        if (!lines_.Next())
            return SectionEnd::EndOfFile;
        if (lines_.CurrentIsBlank())
            return SectionEnd::Whole;
        if (!datafile::FirstCellTrimmed(lines_.Current()).empty())
            return SectionEnd::Stopped;
        if (!table) {
            NoteUnread(lines_);
            continue;
        }
        datafile::ForEachCell(WithoutLeadingComma(lines_.Current()),
                              [&](std::string_view cell) { AddShown(cells_, cell); });
        datafile::CellList cells = cells_.Take();
        if (!cells.empty())
            table->positions.push_back(std::move(cells));
    }
}

} // namespace dataview
