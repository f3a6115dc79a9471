/*
 * ASCII-only string helpers built on the header's character tests: case-folded copies, three-way
 * and equality comparison, prefix, suffix and substring search, and blank trimming. The prefix,
 * suffix and search functions rest on EqualsNoCase, which rests on CompareNoCase, so all fold case
 * alike.
 */
#include "core/Ascii.h"

namespace ascii {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = ToUpper(c);
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Comparing as unsigned char orders bytes 0x80 and above after every ASCII byte rather
        // than before it.
        const auto ca = static_cast<unsigned char>(ToLower(a[i]));
        const auto cb = static_cast<unsigned char>(ToLower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With a common prefix the shorter string sorts first: "ab" against "ABC" gives -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

std::size_t FindNoCase(std::string_view hay, std::string_view needle, std::size_t from) {
    if (needle.size() > hay.size())
        return std::string_view::npos;
    // An empty needle matches at from itself, as long as from is not past the end.
    if (needle.empty())
        return from <= hay.size() ? from : std::string_view::npos;
    // Most positions fail on their first letter: test it before the whole word.
    const char first = ToLower(needle[0]);
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i)
        if (ToLower(hay[i]) == first && EqualsNoCase(hay.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b]))
        ++b;
    while (e > b && IsSpace(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

} // namespace ascii
