// Where the reading table goes on after a line it did not expect: the
// shapes that tell a row from a section's line, and the lines passed over
// on the way to the next reading, which the load counts as unread.
#include <algorithm>

#include "core/Ascii.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/DataFileReader.h"

namespace dataview {

bool DataFileReader::GoOnAfterSection(SectionEnd end) {
    if (end == SectionEnd::EndOfFile)
        return false;
    datafile::LineCursor ahead = lines_;
    bool afterNoText = end == SectionEnd::Whole && datafile::HoldsNoText(lines_.Current());
    if (end == SectionEnd::Whole) {
        // The table ends on the last line without text before the next
        // line, where the reader of the setups begins.
        while (ahead.Next() && datafile::HoldsNoText(ahead.Current())) {
            lines_ = ahead;
            afterNoText = true;
        }
        if (!ahead.HasCurrent())
            return false;
    }
    const std::string_view line = ahead.Current();
    if (EndsTable(line))
        return false;
    // A thickness gauge's setup line where the setups' first line is gone.
    if (afterNoText && IsSetupLineShaped(line))
        return false;
    lines_ = ahead;
    if (datafile::IsColumnLine(line))
        return true;
    if (IsRowShaped(line) && !NamesTheColumns(line)) {
        rowIsCurrent_ = true; // the column line is missing
        return true;
    }
    return PassOverToNextReading();
}

bool DataFileReader::PassOverToNextReading() {
    NoteUnread(lines_);
    if (NamesTheColumns(lines_.Current()))
        return true;
    for (datafile::LineCursor ahead = lines_; ahead.Next(); lines_ = ahead) {
        const std::string_view line = ahead.Current();
        if (EndsTable(line))
            return false;
        if (IsTheColumnLine(line) || IsRowShaped(line)) {
            rowIsCurrent_ = !IsTheColumnLine(line);
            lines_ = ahead;
            return true;
        }
        if (!datafile::HoldsNoText(line))
            NoteUnread(ahead);
    }
    return false;
}

void DataFileReader::NoteUnread(const datafile::LineCursor& at) {
    UnreadLines& unread = f_.unreadLines;
    if (unread.count++ == 0) {
        unread.firstLineNumber = static_cast<int>(at.LineNumber());
        unread.firstLine = std::string(at.Current());
    }
}

// A row ends without a comma: an empty last cell is no cell. A position
// without reading writes its ID and up to two cells fewer than the columns
// (the flaw detector's), the last of them empty.
constexpr std::size_t kFewerCellsOfARow = 1;
constexpr std::size_t kFewerCellsOfAnEmptyRow = 2;
// An ID may hold commas; a thickness gauge's setup line has two cells or
// more beyond a row's (its last may be empty).
constexpr std::size_t kCommasOfAnId = 2;
constexpr std::size_t kSetupLineCellsBeyondARow = 2;

bool DataFileReader::EndsTable(std::string_view line) const {
    if (datafile::BeginsNotes(line))
        return true;
    if (!datafile::BeginsSetups(line, f_.flawDetector))
        return false;
    // A flaw detector's setup block begins "SETUP,3"; a reading whose ID
    // reads "SETUP" has a row's cells. A line wider than a row is the
    // block's, as a spreadsheet writes every line as wide as the widest.
    return !f_.flawDetector || !IsRowShaped(line) || datafile::CellCount(line) > f_.columnNames.size();
}

bool DataFileReader::IsRowShaped(std::string_view line) const {
    const bool withId = !datafile::FirstCellTrimmed(line).empty();
    const std::size_t columns = f_.columnNames.size();
    return datafile::CellCount(line) + (withId ? kFewerCellsOfAnEmptyRow : kFewerCellsOfARow) >= columns &&
           datafile::CellsWithText(line) <= columns + kCommasOfAnId && !datafile::HoldsNoText(line) &&
           !(!withId && datafile::IsSettingsLine(line));
}

bool DataFileReader::IsSetupLineShaped(std::string_view line) const {
    const std::string_view number = datafile::FirstCellTrimmed(line);
    return !f_.flawDetector && !number.empty() && std::all_of(number.begin(), number.end(), ascii::IsDigit) &&
           datafile::CellCount(line) >= f_.columnNames.size() + kSetupLineCellsBeyondARow;
}

bool DataFileReader::IsSectionShaped(std::string_view line) const {
    return datafile::FirstCellTrimmed(line).empty() && !datafile::HoldsNoText(line) &&
           datafile::CellCount(line) + 1 < f_.columnNames.size();
}

bool DataFileReader::IsTheColumnLine(std::string_view line) const {
    return datafile::IsColumnLine(line) && NamesTheColumns(line);
}

bool DataFileReader::NamesTheColumns(std::string_view line) const {
    const datafile::CellList& names = f_.columnNames;
    std::size_t i = 0;
    bool named = true;
    datafile::ForEachCell(line, [&](std::string_view cell) {
        named = named &&
                (i == 0 || (i < names.size() ? ascii::EqualsNoCase(ascii::Trim(cell), ascii::Trim(names[i]))
                                             : ascii::Trim(cell).empty()));
        ++i;
    });
    return named && i >= names.size() && names.size() > 1;
}

} // namespace dataview
