/*
 * Tests the string, container and text helpers. CString clamps positions that fall out of range
 * and compares and changes case only for ASCII. The collections check their bounds. FormatText
 * fills in a limited number of placeholders. The encoding helpers keep valid UTF-8, convert other
 * bytes from Windows-1252 and cut text by characters.
 */
#include "core/CString.h"
#include "core/Collections.h"
#include "core/FormatText.h"
#include "core/TextEncoding.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(CString, PositionsOutOfRangeAreClamped) {
    const CString s = "ABCDEF";
    EXPECT_EQ(s.Left(3), "ABC");
    // Negative counts and starts are clamped to 0: Left(-1) is empty, and Mid(-3, 2) starts at 0
    // and gives "AB".
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "ABCDEF");
    EXPECT_EQ(s.Right(2), "EF");
    EXPECT_EQ(s.Right(99), "ABCDEF");
    EXPECT_EQ(s.Mid(4), "EF");
    EXPECT_EQ(s.Mid(99), "");
    EXPECT_EQ(s.Mid(2, 99), "CDEF");
    EXPECT_EQ(s.Mid(-3, 2), "AB");
    EXPECT_EQ(s.Find('D'), 3);
    // "CD" starts at index 2, before the search start 3, so it is not found.
    EXPECT_EQ(s.Find("CD", 3), -1);
    EXPECT_EQ(s.Find('A', 99), -1);
    EXPECT_EQ(s.ReverseFind('Z'), -1);
}

TEST(CString, EditingOperations) {
    CString s = "  a\\b\\c \t";
    EXPECT_EQ(s.Trim(), "a\\b\\c");
    // Replace returns the number of replacements it made.
    EXPECT_EQ(s.Replace('\\', '/'), 2);
    EXPECT_EQ(s, "a/b/c");
    EXPECT_EQ(s.Replace("/", "--"), 2);
    EXPECT_EQ(s, "a--b--c");
    // An empty search string replaces nothing and returns 0.
    EXPECT_EQ(s.Replace("", "x"), 0);
    // All four '-' characters of "a--b--c" are removed, which leaves "abc".
    EXPECT_EQ(s.Remove('-'), 4);
    CString u = "aZ\xC3\xA9";
    EXPECT_EQ(u.MakeUpper(), "AZ\xC3\xA9"); // ASCII only
    EXPECT_EQ(CString("file.csv").CompareNoCase("FILE.CSV"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
}

TEST(CString, TokenizeSkipsEmptyTokens) {
    const CString s = ",ENU,,DEU,";
    int pos = 0;
    std::vector<std::string> tokens;
    // Tokenize sets pos to -1 once no token is left, so the loop tests pos before using t. The
    // empty fields between the commas yield no tokens.
    for (CString t = s.Tokenize(",", pos); pos >= 0; t = s.Tokenize(",", pos))
        tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<std::string>{"ENU", "DEU"}));
}

TEST(CString, FormatUsesTheCLocale) {
    // old holds the result of switching to a German locale, whose decimal separator is a comma. A
    // null result means the locale is missing and nothing changed, so only a switch that succeeded
    // is undone.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CString s;
    s.Format("%.2f|%s|%d", 3.5, "x", -4);
    EXPECT_EQ(s, "3.50|x|-4");
    if (old)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(Collections, CheckedAccessAndClassLibraryEdges) {
    CStringArray a;
    EXPECT_EQ(a.Add("x"), 0);
    EXPECT_EQ(a.Add("y"), 1);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], "y");
    // Both GetAt and operator[] check the index and throw out_of_range.
    EXPECT_THROW(a.GetAt(2), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);

    CMapStringToString m(10);
    CString value = "unchanged";
    // A failed Lookup leaves the output argument as it was.
    EXPECT_FALSE(m.Lookup("k", value));
    EXPECT_EQ(value, "unchanged");
    m.SetAt("k", "v");
    EXPECT_TRUE(m.Lookup("k", value));
    EXPECT_EQ(value, "v");
    EXPECT_FALSE(m.Lookup("K", value)); // keys keep their case
    // operator[] inserts a missing key with an empty value, which brings the count to 2.
    EXPECT_EQ(m["new"], "");
    EXPECT_EQ(m.GetCount(), 2);
}

// Only the first %s or %1 is replaced; any other % sequence stays as it is.
TEST(FormatText, ReplacesOnlyTheFirstPlaceholder) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Make sure %s is on", "Make sure RVK-27 is on"},
        {"Make sure %1 is on", "Make sure RVK-27 is on"},
        {"%1 and %s and %1", "RVK-27 and %s and %1"},
        {"100% sure: %d %n %x %s", "100% sure: %d %n %x RVK-27"},
        {"no placeholder %", "no placeholder %"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(c.text, "RVK-27"), c.expected) << c.text;
    // the value is put in as it stands
    EXPECT_EQ(FormatText("[%s]", "%s%n"), "[%s%n]");
}

TEST(FormatText, ACountReplacesThatManyPlaceholdersAndNoMore) {
    EXPECT_EQ(FormatText("%s, %1 and %s; %s", "Z9", 3), "Z9, Z9 and Z9; %s");
    EXPECT_EQ(FormatText("only %s here", "Z9", 3), "only Z9 here");
    // The inserted values are not searched again, so two placeholders take two copies of "%s" and
    // nothing more.
    EXPECT_EQ(FormatText("%s%s", "%s", 2), "%s%s"); // values are not scanned again
    EXPECT_EQ(FormatText("none %s", "Z9", 0), "none %s");
}

TEST(TextEncoding, Utf8KeptAndWindows1252Converted) {
    // Text that is already valid UTF-8 is returned unchanged.
    EXPECT_EQ(platform::ToUtf8("Gr\xC3\xB6\xC3\x9F"
                               "e"),
              "Gr\xC3\xB6\xC3\x9F"
              "e");
    EXPECT_EQ(platform::ToUtf8("Gr\xF6\xDF"
                               "e \x80"),
              "Gr\xC3\xB6\xC3\x9F"
              "e \xE2\x82\xAC");
    // overlong forms, surrogates and cut sequences are not UTF-8
    EXPECT_FALSE(platform::IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(platform::IsValidUtf8("\xED\xA0\x80"));
    EXPECT_FALSE(platform::IsValidUtf8("\xE2\x82"));
    EXPECT_TRUE(platform::IsValidUtf8("\xF0\x9F\x98\x80"));
    // The count is in characters, not bytes: the second character takes two bytes, so the result
    // is three bytes long.
    EXPECT_EQ(platform::CutToCharacters("a\xC3\xB6"
                                        "bc",
                                        2),
              "a\xC3\xB6");
    EXPECT_EQ(platform::CutToCharacters("ab", 5), "ab");
}

} // namespace
