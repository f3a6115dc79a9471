// The reading table: column line, reading rows, the B SCAN keywords and the
// B-scan tables of family files. Waveform sections: WaveformSectionReader.cpp.
#include <algorithm>
#include <initializer_list>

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

// A comma that begins a B-scan line closes no cell.
std::string_view WithoutLeadingComma(std::string_view line) {
    if (!line.empty() && line[0] == ',')
        line.remove_prefix(1);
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
    for (;;) {
        if (!lines_.Next() || lines_.CurrentIsBlank())
            return;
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
        if (ReadSectionAfter(row, aScanReading, callsForBScanTable) && !SeekRepeatedColumnLine())
            return;
    }
}

bool DataFileReader::SeekFirstColumnLine() {
    // Labels, notes and custom points before the table are lines inside
    // blocks of their own; the column line begins a block. Without a table
    // the setups and notes are read from the head on.
    bool blockStart = true; // the line after the header values begins one
    for (datafile::LineCursor ahead = lines_; ahead.Next();) {
        const std::string_view line = ahead.Current();
        if (blockStart && datafile::IsColumnLine(line)) {
            lines_ = ahead;
            datafile::ForEachCell(ascii::Upper(line), [&](std::string_view name) {
                if (f_.columnNames.size() < kMaxColumnNames)
                    f_.columnNames.push_back(name);
            });
            NoteColumns();
            return true;
        }
        blockStart = datafile::IsBlankLine(line);
    }
    return false;
}

bool DataFileReader::SeekRepeatedColumnLine() {
    // A section's reader may leave the column line current.
    datafile::LineCursor ahead = lines_;
    if (!(ahead.HasCurrent() && datafile::IsColumnLine(ahead.Current()))) {
        // Else the table ends on the last line without text before the next
        // line, where the reader of the setups begins.
        while (ahead.Next() && datafile::HoldsNoText(ahead.Current()))
            lines_ = ahead;
        if (!ahead.HasCurrent() || !datafile::IsColumnLine(ahead.Current()))
            return false;
    }
    lines_ = ahead;
    return true;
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

bool DataFileReader::ReadSectionAfter(int row, bool aScanReading, bool callsForBScanTable) {
    if (NextIsMaxTitle(aScanReading)) {
        ReadWaveformLists(passOverWaveforms_ ? -1 : row);
        return true;
    }
    // A table belongs to the reading it follows, whatever its B SCAN cell
    // says; its header is known by its shape, as the title is. Only family
    // files show them; a classic file's is passed over.
    if (BeginsSection(lines_.PeekNext(), "BSCAN INDEX,", datafile::kBScanHeaderCells, callsForBScanTable)) {
        ReadBScanTable(f_.familyGauge ? row : -1);
        return true;
    }
    return false;
}

bool DataFileReader::BeginsSection(std::string_view line, std::string_view upperWord,
                                   std::size_t writtenCells, bool calledFor) const {
    if (!datafile::IsSectionLine(line, upperWord))
        return false;
    std::size_t cells = 0;
    datafile::ForEachCell(line, [&](std::string_view) { ++cells; });
    const std::size_t rowCells = f_.columnNames.size();
    return cells < rowCells || (calledFor && rowCells <= writtenCells && cells <= writtenCells);
}

void DataFileReader::ReadBScanTable(int row) {
    lines_.Next();
    BScanTable* table = nullptr;
    if (row >= 0) {
        f_.hasBScan = true;
        table = &f_.bScanTables.emplace_back(BScanTable{row, {}});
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
    // Rows that give no cell hold no position.
    while (lines_.Next() && !lines_.CurrentIsBlank()) {
        if (!table)
            continue;
        datafile::ForEachCell(WithoutLeadingComma(lines_.Current()),
                              [&](std::string_view cell) { AddShown(cells_, cell); });
        datafile::CellList cells = cells_.Take();
        if (!cells.empty())
            table->positions.push_back(std::move(cells));
    }
}

} // namespace dataview
