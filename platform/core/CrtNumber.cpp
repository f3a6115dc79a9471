/*
 * Reads integers and floating point numbers the way the Windows C runtime does, on top of
 * std::from_chars and strtod_l. Integers go through one saturating template parser, while floating
 * point copies the text so it is terminated and parses it in a C locale made once.
 */
#include "core/CrtNumber.h"

#include "core/Ascii.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <system_error>

namespace crt {

namespace {

template <typename Int> Int ParseSaturating(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && ascii::IsSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    using U = std::make_unsigned_t<Int>;
    // The negative limit is one above the maximum: for int32 it is 2147483648, so "-2147483648" is
    // read exactly and "-2147483649" saturates to INT32_MIN.
    const U limit = negative ? U(std::numeric_limits<Int>::max()) + 1u : U(std::numeric_limits<Int>::max());
    U value = 0;
    // Digits only: the sign is read above, and no digit reads 0.
    const std::errc error = std::from_chars(s.data() + i, s.data() + s.size(), value).ec;
    if (error == std::errc::invalid_argument)
        return 0;
    if (error == std::errc::result_out_of_range || value > limit)
        return negative ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
    if (negative)
        return value == limit ? std::numeric_limits<Int>::min() : Int(-Int(value));
    return Int(value);
}

locale_t CLocale() {
    // Made on first use and kept for the life of the process.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

} // namespace

std::int32_t Atoi(std::string_view text) {
    return ParseSaturating<std::int32_t>(text);
}

double Strtod(std::string_view text, std::size_t* consumed) {
    const std::string copy(text); // strtod needs a terminated string
    char* end = nullptr;
    const double v = strtod_l(copy.c_str(), &end, CLocale());
    if (consumed)
        *consumed = std::size_t(end - copy.c_str());
    return v;
}

double Atof(std::string_view text) {
    return Strtod(text, nullptr);
}

} // namespace crt
