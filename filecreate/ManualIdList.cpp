/*
 * Turns the manual-ID edit text into IDs and finds the first problem. CrLfLines first makes every
 * line break a CR LF. The parser then cuts at each CR LF, stopping at once when there are too many
 * IDs or an ID is too long. Afterwards it checks each ID in turn for bad characters, blankness and
 * duplicates, and reports only the first problem it finds.
 */
#include "filecreate/ManualIdList.h"

#include "core/Ascii.h"
#include "filecreate/ZodTemplate.h"

#include <algorithm>

namespace filecreate {

namespace {

bool IsManualIdChar(char c) {
    // Upper case only: lower-case letters count as bad characters.
    return c == '+' || c == '-' || ascii::IsDigit(c) || ascii::IsUpper(c);
}

} // namespace

std::string CrLfLines(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair is one break, but LF CR is two: "A\n\rB" gives an empty line between A
            // and B.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines += "\r\n";
        } else {
            lines += text[i];
        }
    }
    return lines;
}

ManualIdList ParseManualIdList(std::string_view typed) {
    ManualIdList list;
    std::string text = CrLfLines(typed);
    // Ends the last line so that it is collected. Text that already ends in a break gains nothing,
    // so "A\r\n" gives one ID. Empty text becomes one empty ID and reports Blank.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0)
        text += "\r\n";
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Checked before the push, so the list never holds more than kMaxManualIds IDs; the
            // next line end reports TooMany.
            if (list.ids.size() == kMaxManualIds) {
                list.problem = ManualIdProblem::TooMany;
                return list;
            }
            list.ids.push_back(std::move(current));
            current.clear();
            ++i;
            continue;
        }
        // The 21st character of an ID reports TooLong; exactly kMaxManualIdLength characters is
        // accepted.
        if (current.size() == kMaxManualIdLength) {
            list.problem = ManualIdProblem::TooLong;
            return list;
        }
        current += text[i];
    }
    // For each ID the order is bad character, then blank, then duplicate, and earlier IDs win. So
    // {"A", "a", "A"} reports Duplicate "A" at the first ID before "a" is checked.
    for (std::size_t i = 0; i < list.ids.size(); ++i) {
        const std::string& id = list.ids[i];
        if (!std::all_of(id.begin(), id.end(), IsManualIdChar)) {
            list.problem = ManualIdProblem::BadCharacter;
            list.offendingId = id;
        } else if (id.empty()) {
            list.problem = ManualIdProblem::Blank;
        } else if (std::count(list.ids.begin(), list.ids.end(), id) > 1) {
            list.problem = ManualIdProblem::Duplicate;
            list.offendingId = id;
        }
        if (list.problem != ManualIdProblem::None)
            return list;
    }
    return list;
}

} // namespace filecreate
