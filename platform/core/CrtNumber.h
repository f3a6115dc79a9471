#pragma once
// Number reading as the Windows C runtime does it: leading blanks, an optional
// sign, then digits; integers saturate on overflow instead of wrapping, and
// floating point is always read in the C locale.
#include <cstdint>
#include <string_view>

namespace crt {

// atoi / atol (long is 32 bits on Windows): saturates at INT32_MIN / INT32_MAX.
std::int32_t Atoi(std::string_view text);
// atof in the C locale; 0.0 when nothing is a number.
double Atof(std::string_view text);
// strtod in the C locale; *consumed receives the number of characters read (0 = none).
double Strtod(std::string_view text, std::size_t* consumed);

} // namespace crt
