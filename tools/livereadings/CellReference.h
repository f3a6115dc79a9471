#pragma once
// Cell references of the page: the 100 column names "A" to "CV" and rows
// 1 to 50000.
#include <optional>
#include <string>

namespace tools::livereadings {

constexpr int kMaxColumns = 100;
constexpr int kMaxRows = 50000;

// "A" for 1, "AA" for 27, "CV" for 100.
std::string ColumnName(int column);
// "B12"; none outside the addressable columns and rows.
std::optional<std::string> CellReference(int row, int column);
// The row and column of "B12"; none for anything else.
std::optional<std::pair<int, int>> ParseCellReference(const std::string& reference);
// A row or column number as the office's replies and the page's boxes give
// it: the whole number the text begins with (after blanks); none when it
// begins with none or the number does not fit an int.
std::optional<int> ParseRowOrColumn(const std::string& text);

} // namespace tools::livereadings
