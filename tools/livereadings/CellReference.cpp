/*
 * Converts between 1-based row and column numbers and references such as "B12", within kMaxRows
 * and kMaxColumns. ParseCellReference reuses CellReference as its range check.
 */
#include "tools/livereadings/CellReference.h"

#include <cctype>

namespace tools::livereadings {

std::string ColumnName(int column) {
    std::string name;
    // Bijective base 26 with no zero digit: 28 gives 'B' from (28-1)%26, then n=(27)/26=1 gives
    // 'A', so "AB". Zero or below yields "".
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

std::optional<std::string> CellReference(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        return std::nullopt;
    return ColumnName(column) + std::to_string(row);
}

std::optional<std::pair<int, int>> ParseCellReference(const std::string& reference) {
    std::size_t i = 0;
    int column = 0;
    // At most three letters are read, and the row loop stops once row passes kMaxRows, so neither
    // value can overflow.
    while (i < reference.size() && std::isupper(static_cast<unsigned char>(reference[i])) && i < 3)
        column = column * 26 + (reference[i++] - 'A' + 1);
    int row = 0;
    const std::size_t digits = i;
    while (i < reference.size() && std::isdigit(static_cast<unsigned char>(reference[i])) && row <= kMaxRows)
        row = row * 10 + (reference[i++] - '0');
    if (digits == 0 || i == digits || i != reference.size() || !CellReference(row, column))
        return std::nullopt;
    return std::make_pair(row, column);
}

std::optional<int> ParseRowOrColumn(const std::string& text) {
    try {
        // std::stoi skips leading blanks and ignores what follows the number; it throws on no
        // number or overflow.
        return std::stoi(text);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace tools::livereadings
