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
    const std::size_t rowCapacity = Capacity(cap_.readingRows);
    // Sized once for the rows the file can hold (each takes a line of two bytes at least).
    const std::size_t rows = std::min({Capacity(readingCount_), rowCapacity, cells_.Text().size() / 2});
    for (auto* table : {&f_.readingRows, &f_.maxData, &f_.minData, &f_.peakMaxData, &f_.aScanSettings})
        table->reserve(rows);
    bool seekColumnLine = true;
    for (int i = 0; i < readingCount_; ++i) {
        if (seekColumnLine && !SeekColumnLine())
            return;
        if (!lines_.Next() || lines_.Current().empty())
            return;

        const bool stored = f_.readingRows.size() < rowCapacity;
        datafile::CellList row = ShownCells(cells_, lines_.Current(), f_.columnNames.size());
        const std::string_view bScanCell = row.At(f_.bScanCol); // views the text, which row shares
        const bool aScanReading = row.At(f_.aScanCol) == "ON";
        bool bScanReading = false;
        if (datafile::IsSegmentKeyword(bScanCell)) {
            f_.hasBScan = true;
            bScanReading = true;
        } else if (f_.familyGauge && bScanCell == "ON") {
            f_.hasBScan = true;
            bScanReading = true;
            ++f_.lastBScanBlock;
            if (static_cast<std::size_t>(f_.lastBScanBlock) < Capacity(cap_.bScanTables)) {
                f_.bScanBlockIds.push_back(datafile::CellList{row[0]});
                f_.bScanBlockRows.emplace_back();
            }
        }
        NoteSegmentKeyword(bScanCell, i, stored);
        if (bScanReading && !aScanReading)
            bScanPending_ = true;

        if (stored) {
            f_.readingRows.push_back(std::move(row));
            const std::size_t readings = f_.readingRows.size();
            for (auto* table : {&f_.maxData, &f_.minData, &f_.peakMaxData, &f_.aScanSettings})
                table->resize(readings);
            f_.dacRows.resize(std::min(readings, Capacity(cap_.dacReadingRows)));
        }
        // A section or table is followed by a repeated column line; a reading
        // without one (its A SCAN or B SCAN cell reads ON all the same) is
        // followed by the next reading or the end of the table.
        if (aScanReading) {
            seekColumnLine = bScanPending_ || ReadWaveformSection(stored ? i : -1);
        } else if (f_.familyGauge && bScanReading) {
            seekColumnLine = ReadBScanTable();
            bScanPending_ = false;
        } else if (datafile::ContainsWord(lines_.PeekNext(), "BSCAN INDEX,")) {
            // The converter writes a table after a reading whose B SCAN cell
            // reads OFF too. It holds no readings: passed over, the readings go
            // on after the column line that follows it, else the table ends.
            PassOverToBlankLine();
            if (!lines_.PeekNext().starts_with("ID,"))
                return;
            seekColumnLine = true;
        } else {
            seekColumnLine = false;
        }
    }
}

bool DataFileReader::SeekColumnLine() {
    while (!(lines_.HasCurrent() && lines_.Current().starts_with("ID,")))
        if (!lines_.Next())
            return false;
    if (f_.familyGauge)
        bScanPending_ = false;
    if (f_.columnNames.empty()) {
        datafile::ForEachCell(ascii::Upper(lines_.Current()), [&](std::string_view name) {
            if (f_.columnNames.size() < Capacity(cap_.columns))
                f_.columnNames.push_back(name);
        });
        NoteColumns();
    }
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

// Segment bookkeeping; rows past the capacity are not in the lists, so they
// open, mark and close nothing.
void DataFileReader::NoteSegmentKeyword(std::string_view bScanCell, int row, bool rowStored) {
    if (!rowStored)
        return;
    const int c = f_.segmentCount;
    const bool slot = c < kSegmentSlots;
    const std::size_t s = static_cast<std::size_t>(c);
    if (datafile::IsMinSegmentKeyword(bScanCell)) {
        if (f_.firstMinRow < 0)
            f_.firstMinRow = row;
        if (slot && f_.segmentMinRow[s] < 0)
            f_.segmentMinRow[s] = row;
    }
    if (!slot)
        return;
    if (datafile::IsSegmentStart(bScanCell)) {
        f_.segmentStart[s] = row;
        f_.segmentZeroRow[s] = 0;
    } else if (datafile::IsSegmentStop(bScanCell)) {
        f_.segmentEnd[s] = row;
        ++f_.segmentCount;
    } else if (bScanCell == datafile::kSegmentZeroKeyword) {
        f_.segmentZeroRow[s] = row;
    }
}

void DataFileReader::PassOverToBlankLine() {
    while (lines_.Next() && !lines_.Current().empty()) {
    }
}

bool DataFileReader::ReadBScanTable() {
    if (!datafile::ContainsWord(lines_.PeekNext(), "BSCAN INDEX,"))
        return false;
    lines_.Next();

    if (f_.bScanColumnNames.empty()) {
        const std::string upperLine = ascii::Upper(lines_.Current());
        datafile::ForEachCell(WithoutLeadingComma(upperLine),
                              [&](std::string_view name) { f_.bScanColumnNames.push_back(name); });
        const datafile::CellList& names = f_.bScanColumnNames;
        f_.bScanIndexCol = std::max(0, FindFirstName(names, {"BSCAN INDEX"}));
        f_.bScanThicknessCol = FindFirstName(names, {"THICKNESS"});
        f_.bScanUnitsCol = FindFirstName(names, {"UNITS"});
        f_.bScanAlarmCol = FindFirstName(names, {"ALARM"});
    }

    const int k = f_.lastBScanBlock;
    std::vector<datafile::CellList>* block =
        (k >= 0 && static_cast<std::size_t>(k) < f_.bScanBlockRows.size()) ? &f_.bScanBlockRows[k] : nullptr;
    const std::size_t rowCapacity = Capacity(cap_.bScanRowsPerTable);
    std::size_t r = 0;
    while (lines_.Next() && !lines_.Current().empty()) {
        datafile::ForEachCell(WithoutLeadingComma(lines_.Current()),
                              [&](std::string_view cell) { AddShown(cells_, cell); });
        datafile::CellList cells = cells_.Take();
        if (cells.empty() || r >= rowCapacity)
            continue;
        if (f_.bScanRows.size() <= r)
            f_.bScanRows.resize(r + 1);
        f_.bScanRows[r].Append(cells);
        if (block)
            block->push_back(std::move(cells));
        ++r;
    }
    if (k >= 0 && k < kSegmentSlots)
        f_.segmentEnd[static_cast<std::size_t>(k)] = static_cast<int>(r) - 1;
    return true;
}

} // namespace dataview
