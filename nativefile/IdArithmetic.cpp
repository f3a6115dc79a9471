/*
 * Adds and subtracts grid IDs position by position in their mixed radix, and converts them to
 * numbers. Both operations first require matching shapes and at most 20 characters. They work only
 * on the numeric part and keep the fixed part of one operand. Finally they convert the result with
 * IdToNumber, failing when it exceeds the maximum value.
 */
#include "IdArithmetic.h"

#include <vector>

namespace nativefile {

namespace {

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
int BaseOf(char c) {
    return IsLetter(c) ? 26 : 10;
}
int ValueOf(char c) {
    return IsLetter(c) ? c - 'A' : c - '0';
}

// The text with its leading "0" and "A" characters skipped.
std::string_view SkipLeadingZeroCharacters(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == '0' || text[i] == 'A'))
        ++i;
    return text.substr(i);
}

// Lends one unit to position p from the positions to its left (values held
// as numbers so that a position may briefly exceed its base).
bool BorrowIdPosition(std::vector<int>& values, const std::vector<int>& bases, std::size_t p) {
    // Borrows recursively from further left: for digits 1,0,0 and p = 2 the values become 0,9,10.
    // Reaching position 0 means x is below y.
    if (p == 0)
        return false;
    if (values[p - 1] == 0 && !BorrowIdPosition(values, bases, p - 1))
        return false;
    values[p - 1] -= 1;
    values[p] += bases[p];
    return true;
}

} // namespace

// Letters must face letters and digits face digits; any other character must be a '-' in both
// texts, and the text may not end with one. Lowercase letters count as neither, so they fail.
bool IdsMatchShape(std::string_view a, std::string_view b) {
    if (a.empty() || a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char ca = a[i];
        char cb = b[i];
        if (IsLetter(ca) || IsDigit(ca)) {
            if (IsLetter(ca) != IsLetter(cb) || IsDigit(ca) != IsDigit(cb))
                return false;
        } else if (ca != '-' || cb != '-') {
            return false;
        }
    }
    return a.back() != '-';
}

std::optional<std::uint64_t> IdToNumber(std::string_view text) {
    std::uint64_t sum = 0;
    std::uint64_t weight = 1;
    // Right to left, each position's weight is the product of the bases to its right: "B3" is 1 x
    // 10 + 3 = 13.
    for (std::size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (!IsLetter(c) && !IsDigit(c))
            return std::nullopt;
        std::uint64_t value = static_cast<std::uint64_t>(ValueOf(c));
        // Zero characters skip the check, so leading zeros never fail it however long the text is.
        if (value != 0) {
            if (weight > kMaxIdValue)
                return std::nullopt;
            sum += value * weight;
            if (sum > kMaxIdValue)
                return std::nullopt;
        }
        // Saturate: any non-zero character further left overflows anyway.
        weight = weight > kMaxIdValue ? weight : weight * static_cast<std::uint64_t>(BaseOf(c));
    }
    return sum;
}

std::string_view IdNumericPart(std::string_view id) {
    std::size_t dash = id.rfind('-');
    return dash == std::string_view::npos ? id : id.substr(dash + 1);
}

std::string_view IdFixedPart(std::string_view id) {
    std::size_t dash = id.rfind('-');
    return dash == std::string_view::npos ? std::string_view{} : id.substr(0, dash + 1);
}

std::optional<IdSum> AddIds(std::string_view a, std::string_view b) {
    if (a.size() > kMaxIdLength || b.size() > kMaxIdLength || !IdsMatchShape(a, b))
        return std::nullopt;
    std::string_view fixed = IdFixedPart(a);
    // Only the numeric parts are added and b's fixed part is ignored. "A-9Z" + "A-1B" gives "A-1A"
    // with a carry: Z + B = 26 wraps to A, then 9 + 1 + 1 = 11 leaves 1.
    std::string sum(a.substr(fixed.size()));
    std::string_view bn = b.substr(fixed.size());
    int carry = 0;
    for (std::size_t i = sum.size(); i-- > 0;) {
        int s = ValueOf(sum[i]) + ValueOf(bn[i]) + carry;
        if (IsDigit(sum[i])) {
            sum[i] = static_cast<char>('0' + s % 10);
            carry = s > 9;
        } else {
            sum[i] = static_cast<char>('A' + s % 26);
            carry = s > 25;
        }
    }
    // The value covers only the numeric part; above the maximum the whole sum fails.
    auto value = IdToNumber(SkipLeadingZeroCharacters(sum));
    if (!value)
        return std::nullopt;
    return IdSum{std::string(fixed) + sum, *value, carry != 0};
}

std::optional<IdDifference> SubtractIds(std::string_view x, std::string_view y) {
    if (x.size() > kMaxIdLength || y.size() > kMaxIdLength || !IdsMatchShape(x, y))
        return std::nullopt;
    // The result takes y's fixed part and y's letter or digit kinds; x's fixed part is ignored.
    std::string_view fixed = IdFixedPart(y);
    std::string_view xn = x.substr(fixed.size());
    std::string_view yn = y.substr(fixed.size());
    std::vector<int> values(xn.size());
    std::vector<int> bases(xn.size());
    for (std::size_t i = 0; i < xn.size(); ++i) {
        values[i] = ValueOf(xn[i]);
        bases[i] = BaseOf(xn[i]);
    }
    std::string result(xn.size(), '0');
    for (std::size_t i = xn.size(); i-- > 0;) {
        int subtrahend = ValueOf(yn[i]);
        // For "10" - "03" the last 0 borrows to become 10, leaving 7 and then 0, so "07" with
        // value 7.
        if (values[i] < subtrahend && !BorrowIdPosition(values, bases, i))
            return std::nullopt;
        int difference = values[i] - subtrahend;
        result[i] = static_cast<char>(IsLetter(yn[i]) ? 'A' + difference : '0' + difference);
    }
    auto value = IdToNumber(SkipLeadingZeroCharacters(result));
    if (!value)
        return std::nullopt;
    return IdDifference{std::string(fixed) + result, *value};
}

} // namespace nativefile
