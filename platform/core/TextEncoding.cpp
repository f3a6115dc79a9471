/*
 * Checks text for well-formed UTF-8 one sequence at a time, converts Windows-1252 bytes to UTF-8
 * and cuts UTF-8 to a number of characters. ToUtf8 joins the first two: text that passes
 * IsValidUtf8 is kept, any other text is read as Windows-1252.
 */
#include "core/TextEncoding.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at the start of s, 0 when it is not one.
std::size_t SequenceLength(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80)
        return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // Lead bytes 0xC0, 0xC1 and from 0xF5, and bare continuation bytes, fall to the final else and
    // give 0.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        if (c == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else
        return 0;
    // The size check comes before any later byte is read; only the second byte has a narrowed
    // range, the rest just need the continuation form.
    if (s.size() < n || b(1) < low || b(1) > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (!IsContinuation(b(i)))
            return 0;
    return n;
}

void AppendUtf8(std::string& out, unsigned cp) {
    // Callers pass only a byte value or a kHigh entry, both below 0x10000, so three bytes are the
    // most needed.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// 0x80-0x9F of Windows-1252; the five unassigned bytes map as their C1 controls.
constexpr unsigned short kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = SequenceLength(text);
        if (n == 0)
            return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Other bytes keep their value as code point: 0xE9 becomes C3 A9.
        AppendUtf8(out, (c >= 0x80 && c <= 0x9F) ? kHigh[c - 0x80] : c);
    }
    return out;
}

std::string ToUtf8(std::string_view text) {
    // Valid UTF-8 comes back unchanged, so a second call changes nothing.
    return IsValidUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

std::string CutToCharacters(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    // Each byte that is no continuation byte starts a character: "a" then C3 A9 cut to 1 gives
    // "a", and a count of 0 gives an empty string.
    for (std::size_t chars = 0; pos < utf8.size() && chars < count; ++chars) {
        ++pos;
        while (pos < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[pos])))
            ++pos;
    }
    return std::string(utf8.substr(0, pos));
}

} // namespace platform
