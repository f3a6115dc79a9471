#pragma once
// The class library's 8-bit string: a std::string with the class library's
// operations. Positions and lengths are int, as there; positions out of range
// are clamped instead of failing. Case operations are ASCII-only.
// Because a CString converts to const char*, a transparent comparator
// (std::less<>) would compare addresses: order CStrings with std::less<CString>.
#include "core/WinTypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

class CString : public std::string {
  public:
    using std::string::string;
    CString() = default;
    CString(const char* text) : std::string(text ? text : "") {}
    CString(const std::string& text) : std::string(text) {}
    CString(std::string&& text) : std::string(std::move(text)) {}
    explicit CString(std::string_view text) : std::string(text) {}
    explicit CString(char c, int repeat = 1) : std::string(repeat > 0 ? std::size_t(repeat) : 0, c) {}

    // The class library lets a string stand wherever a C string is taken.
    operator const char*() const { return c_str(); }
    const char* GetString() const { return c_str(); }
    const std::string& Str() const { return *this; }

    int GetLength() const { return int(size()); }
    BOOL IsEmpty() const { return empty(); }
    void Empty() { clear(); }
    char GetAt(int index) const { return at(std::size_t(index)); }
    void SetAt(int index, char c) { at(std::size_t(index)) = c; }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // -1 when not found.
    int Find(char c, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char c) const;

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    CString& MakeUpper();

    // Blanks as isspace in the C locale, or the characters given.
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char c);
    CString& TrimLeft(char c);
    CString& TrimRight(char c);
    CString& Trim(const char* set);
    CString& TrimLeft(const char* set);
    CString& TrimRight(const char* set);

    // Each returns the number of replacements or removals.
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char c);
    // Each returns the new length.

    // The next token after start, delimited by any of the characters in
    // tokens; start moves past it and becomes -1 when none is left.
    CString Tokenize(const char* tokens, int& start) const;

    // printf formatting in the C locale. The format must be the program's own
    // literal: a text from a language file goes through FormatText instead.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    void AppendFormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
};
