#pragma once
// Case and character-class helpers that ignore the locale: every
// case-insensitive comparison of the system is ASCII-only.
#include <string>
#include <string_view>

namespace ascii {

constexpr char ToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
constexpr char ToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool IsAlpha(char c) {
    return IsUpper(c) || IsLower(c);
}
// Blank as the C runtime's isspace in the C locale.
constexpr bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// Control bytes 0x00-0x1F and 0x7F.
constexpr bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

std::string Upper(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
// <0, 0, >0 as _stricmp.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);
// Position of needle in hay ignoring case, or npos.
std::size_t FindNoCase(std::string_view hay, std::string_view needle, std::size_t from = 0);
// Removes leading and trailing IsSpace characters.
std::string Trim(std::string_view s);

} // namespace ascii
