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

} // namespace

bool DataFileReader::ReadSetups() {
    if (!(lines_.HasCurrent() && Contains(lines_.Current(), "SETUP,"))) {
        lines_.Next();
        if (lines_.HasCurrent() && lines_.Current().empty())
            lines_.Next();
    }
    if (!f_.flawDetector)
        f_.setupNames = cells_.CellsOf(lines_.Current());

    // Every loop ends with the file, whatever count the header gave.
    for (int k = 0; k < setupCount_; ++k) {
        if (f_.flawDetector) {
            if (!(lines_.HasCurrent() && Contains(lines_.Current(), "SETUP,"))) {
                do {
                    if (!lines_.Next())
                        return true;
                } while (!lines_.Current().starts_with("SETUP,"));
            }
            ReadFlawSetupBlock();
            continue;
        }
        if (!lines_.Next())
            return true;
        const std::string_view line = lines_.Current();
        if (ascii::StartsWithNoCase(line, "NOTE #"))
            return false;
        // A blank line counts as a setup line and stores an empty entry.
        if (f_.setupRows.size() < Capacity(cap_.setupLines))
            f_.setupRows.push_back(cells_.CellsOf(line));
    }
    return true;
}

// One block: "SETUP,<number>" and the KEY,VALUE lines up to the next block.
void DataFileReader::ReadFlawSetupBlock() {
    const std::string_view first = lines_.Current();
    const std::size_t comma = first.find(',');
    const int number =
        crt::Atoi(ascii::Trim(first.substr(comma == std::string_view::npos ? first.size() : comma + 1)));
    const bool stored = number >= 0 && static_cast<std::size_t>(number) < Capacity(cap_.setupNumbers);
    if (stored && f_.setupKeys.size() <= static_cast<std::size_t>(number)) {
        f_.setupKeys.resize(static_cast<std::size_t>(number) + 1);
        f_.setupValues.resize(static_cast<std::size_t>(number) + 1);
    }
    const auto addPair = [&](std::string_view line) {
        const std::size_t split = line.find(',');
        if (split == std::string_view::npos || split == 0)
            return;
        const std::string key = ascii::Trim(line.substr(0, split));
        const std::string value = ascii::Trim(line.substr(split + 1));
        if (Contains(key, "VELOCITY"))
            f_.velocity = value;
        if (!stored)
            return;
        f_.setupKeys[static_cast<std::size_t>(number)].push_back(key);
        f_.setupValues[static_cast<std::size_t>(number)].push_back(value);
    };
    addPair(first);
    while (lines_.Next() && !lines_.Current().starts_with("SETUP,"))
        addPair(lines_.Current());
}

void DataFileReader::ReadNotes() {
    lines_.Next();
    if (lines_.HasCurrent() && lines_.Current().empty())
        lines_.Next();
    if (!lines_.CurrentIsBlank())
        f_.noteNames = cells_.CellsOf(lines_.Current());
    for (int k = 0; k < noteCount_; ++k) {
        if (!lines_.Next())
            return;
        if (f_.noteRows.size() >= Capacity(cap_.noteLines))
            continue;
        f_.noteRows.push_back(lines_.Current().empty() ? datafile::CellList{}
                                                       : cells_.CellsOf(lines_.Current()));
    }
}

// The designator block replaces the note lines: each entry holds the whole
// line (designator letter, comma, text) as its one element. The block holds
// one line per designator, A to P, so what follows it is never a note.
void DataFileReader::ReadFamilyNotes() {
    constexpr int kDesignators = 16;
    lines_.Rewind();
    f_.noteNames.clear();
    do {
        if (!lines_.Next())
            return;
    } while (!lines_.Current().starts_with("NOTES DESIGNATOR"));
    f_.noteNames = cells_.CellsOf(lines_.Current());
    f_.noteRows.clear();
    const int lines = std::min({noteCount_, kDesignators, static_cast<int>(Capacity(cap_.noteLines))});
    for (int k = 0; k < lines; ++k) {
        if (!lines_.Next())
            return;
        const std::string_view line = lines_.Current();
        f_.noteRows.push_back(line.find(',') != std::string_view::npos ? cells_.WholeLine(line)
                                                                       : datafile::CellList{});
    }
}

} // namespace dataview
