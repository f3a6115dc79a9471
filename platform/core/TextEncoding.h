#pragma once
// Text is 8-bit bytes in UTF-8. Texts from a language file that are not
// valid UTF-8 are taken as Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

bool IsValidUtf8(std::string_view text);
std::string Windows1252ToUtf8(std::string_view text);
// The text as UTF-8: unchanged when it is valid UTF-8, else read as Windows-1252.
std::string ToUtf8(std::string_view text);
// The first count characters of a UTF-8 text (a character never split).
std::string CutToCharacters(std::string_view utf8, std::size_t count);

} // namespace platform
