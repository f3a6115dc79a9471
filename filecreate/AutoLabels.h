#pragma once
// The labels of the auto labeller: a common prefix, a counting value and a
// common suffix. A value of digits only counts in decimal on its digit
// string (so no count overflows); a value with a letter counts like an
// odometer, each position keeping its kind (A-Z or 0-9) and the width fixed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace filecreate {

// Advances the value by step in place; false when a letter-and-digit value
// runs out of its width (the value is then unchanged).
bool AdvanceLabelValue(std::string& value, std::uint64_t step);

struct AutoLabels {
    std::vector<std::string> labels;
    bool rangeOverflow = false; // the value ran out of its width
};

// One label per location, the first with the start value, each next one
// advanced by the increment. No labels when locations times increment is
// below 1; no labels and rangeOverflow when the value runs out.
AutoLabels GenerateAutoLabels(std::string_view prefix, std::string_view startValue, std::string_view suffix,
                              std::int64_t locations, std::int64_t increment);

} // namespace filecreate
