#include "dataview/SetupNotesPanes.h"

#include <array>

#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "datafile/DataFileGrammar.h"

namespace dataview {

namespace {

struct SetupKey {
    std::string_view name;
    std::string SetupValues::*member;
    char cutAt; // 0: stored whole
};

// Setup names the plot reads, in upper case.
constexpr std::array kSetupKeys = {
    SetupKey{"BS RANGE", &SetupValues::bScanRange, 0},
    // The flaw detector names its B-scan range so.
    SetupKey{"BSCAN MAX THICK", &SetupValues::bScanRange, 0},
    SetupKey{"UNITS", &SetupValues::units, 0},
    SetupKey{"MEAS MODE", &SetupValues::measMode, 0},
    SetupKey{"BS RESOLUTION", &SetupValues::bScanResolution, 0},
    SetupKey{"DELAY", &SetupValues::delay, 0},
    SetupKey{"RANGE", &SetupValues::range, 0},
    SetupKey{"VELOCITY", &SetupValues::velocity, 0},
    SetupKey{"ZERO", &SetupValues::zero, 0},
    SetupKey{"GATE 1 START", &SetupValues::gate1Start, ' '},
    SetupKey{"GATE 1 WIDTH", &SetupValues::gate1Width, ' '},
    SetupKey{"GATE 1 LEVEL", &SetupValues::gate1Level, '%'},
    SetupKey{"GATE 1 ALARM", &SetupValues::gate1Alarm, ' '},
    SetupKey{"GATE 2 START", &SetupValues::gate2Start, ' '},
    SetupKey{"GATE 2 WIDTH", &SetupValues::gate2Width, ' '},
    SetupKey{"GATE 2 LEVEL", &SetupValues::gate2Level, '%'},
    SetupKey{"ENABLE GATE 2", &SetupValues::enableGate2, ' '},
    SetupKey{"PEAK", &SetupValues::peak, 0},
    SetupKey{"REJECT", &SetupValues::reject, '%'},
    SetupKey{"DAC", &SetupValues::dac, 0},
    SetupKey{"DAC MODE", &SetupValues::dacMode, 0},
    SetupKey{"DAC CURVE SELECTED", &SetupValues::dacCurveSelected, 0},
    SetupKey{"DAC GAIN", &SetupValues::dacGain, 0},
    SetupKey{"WAVEFORM", &SetupValues::waveform, 0},
    SetupKey{"X-AXIS GRID MODE", &SetupValues::xAxisGridMode, 0},
    SetupKey{"ANGLE", &SetupValues::angle, 0},
    SetupKey{"ANGLE BEAM THK.", &SetupValues::angleBeamThickness, 0},
};

// A value holding the mark after its first character keeps the text before the first mark.
std::string_view CutAt(std::string_view value, char mark) {
    if (mark == 0 || value.find(mark, 1) == std::string_view::npos)
        return value;
    return value.substr(0, value.find(mark));
}

// The number of a setup or note cell; a cell without leading digits is 0.
int CellNumber(std::string_view cell) {
    return crt::Atoi(cell);
}

bool IsEmptyCell(std::string_view cell) {
    return cell.empty() || cell == "-";
}

// Family setup lines are numbered by their first cell.
const datafile::CellList* FamilySetupRow(const DataLoggerCsvFile& file, int number) {
    for (const datafile::CellList& row : file.setupRows) {
        const std::string first = ascii::Trim(row[0]);
        if (!first.empty() && ascii::IsDigit(first[0]) && crt::Atoi(first) == number)
            return &row;
    }
    return nullptr;
}

// The text of a designator's note line: after the designator's comma, up to
// the comma the gauge closes it with (the converter writes none), the empty
// cells a spreadsheet adds and the blanks after them.
std::string_view DesignatedNote(std::string_view line) {
    const std::size_t comma = line.find(',');
    std::string_view note = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    for (note = datafile::WithoutBlankTail(note); note.ends_with(',');
         note = datafile::WithoutBlankTail(note.substr(0, note.size() - 1))) {
    }
    return note;
}

} // namespace

void SetupValues::ResetForNewSetup() {
    const SetupValues fresh;
    for (const SetupKey& key : kSetupKeys)
        if (key.member != &SetupValues::bScanRange && key.member != &SetupValues::units &&
            key.member != &SetupValues::measMode && key.member != &SetupValues::bScanResolution &&
            key.member != &SetupValues::xAxisGridMode && key.member != &SetupValues::angle &&
            key.member != &SetupValues::angleBeamThickness)
            this->*key.member = fresh.*key.member;
    rectificationRf = false;
}

SetupLine FindSetup(const DataLoggerCsvFile& file, std::string_view setupCell) {
    const int n = CellNumber(setupCell);
    if (n < 0)
        return {};
    if (file.flawDetector) {
        const FlawSetupBlock* block = file.FlawSetup(n);
        return block ? SetupLine{&block->keys, &block->values} : SetupLine{};
    }
    if (file.familyGauge)
        return {&file.setupNames, FamilySetupRow(file, n)};
    if (n == 0)
        return {&file.setupNames, &file.setupNames};
    return {&file.setupNames,
            n <= static_cast<int>(file.setupRows.size()) ? &file.setupRows[n - 1] : nullptr};
}

void StoreSetupValues(const DataLoggerCsvFile& file, std::string_view setupCell, SetupValues& values) {
    values.ResetForNewSetup();
    const SetupLine line = FindSetup(file, setupCell);
    // A setup without its line has no values, only names; nor has the header
    // line that an empty, "-" or 0 cell selects (its names are no values).
    if (!line.values || line.values == line.names)
        return;
    for (std::size_t i = 0; i < line.Count(); ++i) {
        const std::string_view value = line.Value(i);
        if (value.empty())
            continue;
        const std::string name = ascii::Upper(line.Name(i));
        if (name == "RECTIFICATION") {
            if (value == "RF")
                values.rectificationRf = true;
            continue;
        }
        for (const SetupKey& key : kSetupKeys)
            if (name == key.name)
                values.*key.member = std::string(CutAt(value, key.cutAt));
    }
}

std::vector<std::pair<std::string, std::string>> SetupListRows(const DataLoggerCsvFile& file,
                                                               std::string_view setupCell) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (IsEmptyCell(setupCell))
        return rows;
    const SetupLine line = FindSetup(file, setupCell);
    for (std::size_t i = 1; i < line.Count(); ++i)
        rows.emplace_back(std::string(line.Name(i)), std::string(line.Value(i)));
    return rows;
}

std::string NotesText(const DataLoggerCsvFile& file, std::string_view noteCell) {
    std::string text;
    if (file.familyGauge) {
        // The cell holds designator letters; each names the first note line beginning with it.
        constexpr std::size_t kDesignatedNotes = 16;
        for (char letter : noteCell) {
            if (letter == ' ')
                continue;
            for (std::size_t k = 0; k < file.noteRows.size() && k < kDesignatedNotes; ++k) {
                if (file.noteRows[k].empty())
                    continue;
                const std::string_view line = file.noteRows[k][0];
                const std::size_t designator = line.find_first_not_of(" \t");
                if (designator == std::string_view::npos || line[designator] != letter)
                    continue;
                text += DesignatedNote(line);
                text += "\r\n";
                break;
            }
        }
        return text;
    }
    const int n = CellNumber(noteCell);
    if (n < 0)
        return text;
    const datafile::CellList& line = n == 0 ? file.noteNames : EntryAt(file.noteRows, n - 1);
    for (std::size_t i = 1; i < file.noteNames.size(); ++i)
        if (!line[i].empty())
            text += std::string(line[i]) + "\r\n";
    return text;
}

} // namespace dataview
