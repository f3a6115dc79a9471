/*
 * Turns reading text into cell values and steps the target cells: ParseReading picks the value by
 * gauge kind, AdvanceGrid moves the grid counters, and AdvanceSingleSend moves the single-send
 * cell.
 */
#include "tools/livereadings/ReadingPlacement.h"

#include "core/Ascii.h"

#include <algorithm>

namespace tools::livereadings {

std::string ParseReading(const std::string& reading, ReadingKind kind) {
    if (kind == ReadingKind::None)
        return {};
    if (ascii::EqualsNoCase(reading, "thickness unavailable"))
        return {};
    if (reading == "UFLO")
        return "UFLO";
    // A flaw detector's value follows the first comma, up to the next blank, with every '%'
    // removed: "A,80% FSH" gives "80", and a text with no comma gives "".
    if (kind == ReadingKind::FlawDetector) {
        const auto comma = reading.find(',');
        std::string rest =
            comma == std::string::npos ? std::string() : ascii::Trim(reading.substr(comma + 1));
        const auto blank = rest.find(' ');
        if (blank != std::string::npos)
            rest = ascii::Trim(rest.substr(0, blank));
        rest.erase(std::remove(rest.begin(), rest.end(), '%'), rest.end());
        return rest;
    }
    // Other kinds keep the first word, and only when a blank follows it.
    const std::string trimmed = ascii::Trim(reading);
    const auto blank = trimmed.find(' ');
    return blank == std::string::npos ? std::string() : trimmed.substr(0, blank);
}

GridCounters AdvanceGrid(const PlacementSettings& settings, GridCounters c) {
    if (settings.direction == GridDirection::Row) {
        // With startRow 1 and number 3, row goes 1, 2, 3; then row returns to 1, and column and
        // columnHeading each rise by one.
        if (c.row < settings.startRow + settings.number - 1) {
            ++c.row;
        } else {
            c.row = settings.startRow;
            ++c.column;
            ++c.columnHeading;
        }
    } else {
        if (c.column < settings.startColumn + settings.number - 1) {
            ++c.column;
        } else {
            c.column = settings.startColumn;
            ++c.row;
            ++c.rowHeading;
        }
    }
    return c;
}

void AdvanceSingleSend(const PlacementSettings& settings, int& row, int& column) {
    if (settings.step == SingleSendStep::ByRow)
        ++row;
    else if (settings.step == SingleSendStep::ByColumn)
        ++column;
}

} // namespace tools::livereadings
