#pragma once
// Grid IDs are mixed-radix numbers: a letter position counts in base 26
// ("A" = 0 .. "Z" = 25), a digit position in base 10. The part after the last
// "-" is the numeric part; the part up to and including it is fixed.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace nativefile {

inline constexpr std::size_t kMaxIdLength = 20;
inline constexpr std::uint64_t kMaxIdValue = 500000000;

// a x b, the largest value when the product overflows.
inline std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::uint64_t>::max() : product;
}

bool IdsMatchShape(std::string_view a, std::string_view b);
// The mixed-radix value; none when a character is not a capital letter or a
// digit, or when the value exceeds 500,000,000. The empty text is 0.
std::optional<std::uint64_t> IdToNumber(std::string_view text);

struct IdSum {
    std::string text;
    std::uint64_t value = 0;
    bool carry = false;
};
struct IdDifference {
    std::string text;
    std::uint64_t value = 0;
};

// a + b, in a's shape; the final carry does not extend the text.
std::optional<IdSum> AddIds(std::string_view a, std::string_view b);
// x - y, the distance from y up to x; fails when x is below y.
std::optional<IdDifference> SubtractIds(std::string_view x, std::string_view y);

// The numeric part of an ID (after its last "-"), and the fixed part before it.
std::string_view IdNumericPart(std::string_view id);
std::string_view IdFixedPart(std::string_view id);

} // namespace nativefile
