/*
 * Implements CString on top of std::string. Int positions and counts pass through Clamp, so
 * negatives become 0 and overlong ones stop at the end. Blank trimming and case use the ASCII
 * helpers, and character sets for trimming and tokenizing are tested with InSet. Every
 * printf-style format runs with the thread switched to the C locale for that call. Modifying
 * methods work in place and return *this, so calls chain.
 */
#include "core/CString.h"

#include "core/Ascii.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

// Negative values become 0 and large ones the limit: Mid(2, 100) on "hello" clamps the count to
// the 3 characters left and gives "llo".
std::size_t Clamp(int value, std::size_t limit) {
    if (value < 0)
        return 0;
    return std::min(std::size_t(value), limit);
}

bool InSet(char c, const char* set) {
    // The NUL test keeps strchr from matching the set's own terminator; a null set matches
    // nothing, so trimming with it removes nothing.
    return set && c != '\0' && std::strchr(set, c) != nullptr;
}

// Numbers are formatted in the C locale whatever locale the window toolkit set.
class CLocaleScope {
  public:
    // uselocale changes only the calling thread's locale, and the destructor puts back whatever
    // was set before, so other threads never see the switch; the C locale object is made once and
    // kept.
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }

  private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t previous_;
};

} // namespace

CString CString::Left(int count) const {
    return CString(substr(0, Clamp(count, size())));
}

CString CString::Right(int count) const {
    const std::size_t n = Clamp(count, size());
    return CString(substr(size() - n));
}

CString CString::Mid(int first) const {
    return CString(substr(Clamp(first, size())));
}

CString CString::Mid(int first, int count) const {
    const std::size_t start = Clamp(first, size());
    return CString(substr(start, Clamp(count, size() - start)));
}

int CString::Find(char c, int start) const {
    if (start < 0 || std::size_t(start) > size())
        return -1;
    const std::size_t pos = find(c, std::size_t(start));
    return pos == npos ? -1 : int(pos);
}

int CString::Find(const char* sub, int start) const {
    if (!sub || start < 0 || std::size_t(start) > size())
        return -1;
    const std::size_t pos = find(sub, std::size_t(start));
    return pos == npos ? -1 : int(pos);
}

int CString::ReverseFind(char c) const {
    const std::size_t pos = rfind(c);
    return pos == npos ? -1 : int(pos);
}

int CString::Compare(const char* other) const {
    const int r = std::strcmp(c_str(), other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
    return ascii::CompareNoCase(std::string_view(c_str()), other ? other : "");
}

CString& CString::MakeUpper() {
    for (char& c : *this)
        c = ascii::ToUpper(c);
    return *this;
}

CString& CString::TrimLeft() {
    std::size_t n = 0;
    while (n < size() && ascii::IsSpace((*this)[n]))
        ++n;
    erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    std::size_t n = size();
    while (n > 0 && ascii::IsSpace((*this)[n - 1]))
        --n;
    erase(n);
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft(const char* set) {
    std::size_t n = 0;
    while (n < size() && InSet((*this)[n], set))
        ++n;
    erase(0, n);
    return *this;
}

CString& CString::TrimRight(const char* set) {
    std::size_t n = size();
    while (n > 0 && InSet((*this)[n - 1], set))
        --n;
    erase(n);
    return *this;
}

CString& CString::Trim(const char* set) {
    return TrimRight(set).TrimLeft(set);
}

CString& CString::TrimLeft(char c) {
    const char set[2] = {c, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimRight(char c) {
    const char set[2] = {c, '\0'};
    return TrimRight(set);
}

CString& CString::Trim(char c) {
    return TrimRight(c).TrimLeft(c);
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (char& c : *this)
        if (c == from) {
            c = to;
            ++count;
        }
    return count;
}

int CString::Replace(const char* from, const char* to) {
    // An empty pattern would match at every position without advancing, so it replaces nothing; a
    // null replacement deletes each match.
    if (!from || !*from)
        return 0;
    const std::string_view f(from);
    const std::string_view t(to ? to : "");
    int count = 0;
    std::string out;
    std::size_t pos = 0;
    // Scanning resumes after each match, so inserted text is never searched and matches do not
    // overlap: "aaa" with "aa" to "b" becomes "ba" and returns 1.
    for (std::size_t hit; (hit = find(f, pos)) != npos; pos = hit + f.size()) {
        out.append(*this, pos, hit - pos);
        out.append(t);
        ++count;
    }
    if (count == 0)
        return 0;
    out.append(*this, pos);
    assign(std::move(out));
    return count;
}

int CString::Remove(char c) {
    const std::size_t before = size();
    erase(std::remove(begin(), end(), c), end());
    return int(before - size());
}

CString CString::Tokenize(const char* tokens, int& start) const {
    if (start < 0)
        return CString();
    std::size_t pos = std::size_t(start);
    while (pos < size() && InSet((*this)[pos], tokens))
        ++pos;
    if (pos >= size()) {
        start = -1;
        return CString();
    }
    std::size_t end = pos;
    while (end < size() && !InSet((*this)[end], tokens))
        ++end;
    // start steps past the delimiter that ended the token: on "a,,b" with "," the calls give "a"
    // (start 2), "b" (start 4), then an empty string with start -1.
    start = int(std::min(end + 1, size()));
    return CString(substr(pos, end - pos));
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    clear();
    AppendFormatV(format, args);
}

void CString::AppendFormatV(const char* format, va_list args) {
    CLocaleScope cLocale;
    va_list measure;
    // vsnprintf consumes its va_list, so the length is measured on a copy and args stays intact
    // for the real write.
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n <= 0)
        return;
    const std::size_t old = size();
    // One extra byte holds the NUL vsnprintf writes; the second resize drops it, so "%d" with 42
    // grows the string by 3, then settles at 2.
    resize(old + std::size_t(n) + 1);
    std::vsnprintf(data() + old, std::size_t(n) + 1, format, args);
    resize(old + std::size_t(n));
}
