/*
 * Builds auto-labeller labels by advancing a start value once per location. AdvanceLabelValue
 * picks the counter by whether the app's numeric-text check accepts the value. A digit-only value
 * is added in decimal on the string itself and grows to the left. A mixed value is added position
 * by position, radix 26 for capital letters and 10 for anything else, and fails rather than widen.
 */
#include "filecreate/AutoLabels.h"

#include "app/core/LumaqApp.h"
#include "core/Ascii.h"

namespace filecreate {

namespace {

// Adds from the right end: "999" + 2 -> "1001", with a '0' inserted when the carry passes the left
// end.
void AdvanceDecimal(std::string& value, std::uint64_t step) {
    std::size_t pos = value.size();
    std::uint64_t carry = step;
    while (carry != 0) {
        if (pos == 0) {
            value.insert(value.begin(), '0');
            pos = 1;
        }
        --pos;
        const std::uint64_t sum = std::uint64_t(value[pos] - '0') + carry % 10;
        value[pos] = char('0' + sum % 10);
        carry = carry / 10 + sum / 10;
    }
}

bool AdvanceMixed(std::string& value, std::uint64_t step) {
    std::string next = value;
    std::uint64_t carry = 0;
    // Works on a copy so that an overflowing value stays unchanged. "A9" + 3: position 1 gives 9 +
    // 3 = 12, so '2' carry 1; position 0 takes the remaining 0 plus the carry, so A -> B, giving
    // "B2".
    for (std::size_t i = next.size(); i-- > 0;) {
        const bool letter = ascii::IsUpper(next[i]);
        const std::uint64_t radix = letter ? 26 : 10;
        const char first = letter ? 'A' : '0';
        // The leftmost position takes whatever is left of the step.
        const std::uint64_t digit = i == 0 ? step : step % radix;
        step = i == 0 ? 0 : step / radix;
        const std::uint64_t current = std::uint64_t(next[i] - first);
        // The leftmost position cannot carry out, so "Z9" + 1 fails, as does any step too large
        // for the width.
        if (i == 0 && (digit >= radix || current + digit + carry >= radix))
            return false;
        const std::uint64_t sum = current + digit + carry;
        next[i] = char(first + sum % radix);
        carry = sum / radix;
    }
    value = next;
    return true;
}

} // namespace

bool AdvanceLabelValue(std::string& value, std::uint64_t step) {
    if (!app::CLumaqAppApp::IsNumericText(CString(value)))
        return AdvanceMixed(value, step);
    AdvanceDecimal(value, step);
    return true;
}

AutoLabels GenerateAutoLabels(std::string_view prefix, std::string_view startValue, std::string_view suffix,
                              std::int64_t locations, std::int64_t increment) {
    AutoLabels out;
    // Zero or negative counts give no labels and leave rangeOverflow false.
    if (locations < 1 || increment < 1)
        return out;
    std::string value(startValue);
    for (std::int64_t k = 0; k < locations; ++k) {
        // The first label uses the start value as given; on any overflow, every label made so far
        // is dropped.
        if (k > 0 && !AdvanceLabelValue(value, std::uint64_t(increment))) {
            out.labels.clear();
            out.rangeOverflow = true;
            return out;
        }
        out.labels.push_back(std::string(prefix) + value + std::string(suffix));
    }
    return out;
}

} // namespace filecreate
