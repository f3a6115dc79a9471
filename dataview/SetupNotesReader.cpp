// The setup and notes sections after the reading table, and the family
// files' "NOTES DESIGNATOR" block (which the converter writes before the table).
#include <algorithm>

#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/DataFileReader.h"

namespace dataview {

namespace {

bool Contains(std::string_view line, std::string_view word) {
    return line.find(word) != std::string_view::npos;
}

// Setup and note lines begin with their number (the gauge's end mark after
// the last one does not).
bool StartsWithNumber(std::string_view line) {
    const std::string first = ascii::Trim(line.substr(0, line.find(',')));
    return !first.empty() &&
           std::all_of(first.begin(), first.end(), [](char c) { return ascii::IsDigit(c); });
}

} // namespace

bool DataFileReader::ReadSetups() {
    // The table may end on the setups' first line.
    if (!(lines_.HasCurrent() && (Contains(lines_.Current(), "SETUP,") ||
                                  datafile::BeginsSetups(lines_.Current(), f_.flawDetector))))
        lines_.NextPassingOverBlank();
    if (f_.flawDetector) {
        ReadFlawSetups();
        return true;
    }
    f_.setupNames = cells_.CellsOf(lines_.Current());
    return ReadThicknessSetups();
}

// As many lines as the header counts, blank ones among them; then every line
// that follows them in the shape of a setup line.
bool DataFileReader::ReadThicknessSetups() {
    for (int k = 0;; ++k) {
        datafile::LineCursor ahead = lines_;
        if (!ahead.Next())
            return true;
        const std::string_view line = ahead.Current();
        if (k < setupCount_ && ascii::StartsWithNoCase(line, "NOTE #"))
            return false;
        if (k >= setupCount_ && !StartsWithNumber(line))
            return true;
        lines_ = ahead;
        f_.setupRows.push_back(ahead.CurrentIsBlank() ? datafile::CellList{} : cells_.CellsOf(line));
    }
}

// The blocks the header counts, sought over any lines before them, and every
// block that follows them.
void DataFileReader::ReadFlawSetups() {
    for (int k = 0; k < setupCount_ || (lines_.HasCurrent() && datafile::IsFlawSetupTitle(lines_.Current()));
         ++k) {
        if (!(lines_.HasCurrent() && Contains(lines_.Current(), "SETUP,"))) {
            do {
                if (!lines_.Next())
                    return;
            } while (!datafile::IsFlawSetupTitle(lines_.Current()));
        }
        ReadFlawSetupBlock();
    }
}

// One block: "SETUP,<number>" and the KEY,VALUE lines up to the next block.
void DataFileReader::ReadFlawSetupBlock() {
    const std::string_view first = lines_.Current();
    const std::size_t comma = first.find(',');
    const int number =
        crt::Atoi(ascii::Trim(first.substr(comma == std::string_view::npos ? first.size() : comma + 1)));
    auto found = std::find_if(f_.flawSetups.begin(), f_.flawSetups.end(),
                              [&](const FlawSetupBlock& b) { return b.number == number; });
    FlawSetupBlock& block =
        found != f_.flawSetups.end() ? *found : f_.flawSetups.emplace_back(FlawSetupBlock{number, {}, {}});
    const auto addPair = [&](std::string_view line) {
        const std::size_t split = line.find(',');
        if (split == std::string_view::npos || split == 0)
            return;
        const std::string key = ascii::Trim(line.substr(0, split));
        const std::string value = ascii::Trim(line.substr(split + 1));
        if (Contains(key, "VELOCITY"))
            f_.velocity = value;
        block.keys.push_back(key);
        block.values.push_back(value);
    };
    addPair(first);
    while (lines_.Next() && !datafile::IsFlawSetupTitle(lines_.Current()))
        addPair(lines_.Current());
}

// As many lines as the header counts, blank ones among them, and every line
// that follows them in the shape of a note line.
void DataFileReader::ReadNotes() {
    lines_.NextPassingOverBlank();
    if (!lines_.CurrentIsBlank())
        f_.noteNames = cells_.CellsOf(lines_.Current());
    for (int k = 0; lines_.Next() && (k < noteCount_ || StartsWithNumber(lines_.Current())); ++k)
        f_.noteRows.push_back(lines_.CurrentIsBlank() ? datafile::CellList{}
                                                      : cells_.CellsOf(lines_.Current()));
}

// The designator block replaces the note lines: each entry holds the whole
// line (designator letter, comma, text) as its one element. It begins a block
// of its own (a label "NOTES DESIGNATOR" is a line inside a labels block, an
// ID one inside the table) and holds one line per designator, A to P, so what
// follows it is never a note.
void DataFileReader::ReadFamilyNotes() {
    constexpr int kDesignators = 16;
    f_.noteNames.clear();
    HeadWalk walk{head_};
    do {
        if (!NextOutsideLabels(walk))
            return;
    } while (!(walk.blockStart && datafile::IsNotesDesignatorTitle(walk.lines.Current())));
    datafile::LineCursor& lines = walk.lines;
    f_.noteNames = cells_.CellsOf(lines.Current());
    f_.noteRows.clear();
    // The block ends with P, a blank line or a line that is no note line (the end mark).
    for (int k = 0; k < kDesignators && lines.Next() && lines.Current().find(',') != std::string_view::npos;
         ++k)
        f_.noteRows.push_back(cells_.WholeLine(lines.Current()));
}

} // namespace dataview
