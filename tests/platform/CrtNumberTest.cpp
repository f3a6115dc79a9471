/*
 * Checks the C-style number parsers and the byte-wise case helpers. Atoi skips leading whitespace,
 * reads one optional sign and then digits, stops at the first other character and clamps to the
 * int32 range. Strtod reports how many characters it consumed. The case helpers change and compare
 * only ASCII letters.
 */
#include "core/CrtNumber.h"
#include "core/Ascii.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CrtNumber, AtoiSaturatesAndStopsAtTrailingText) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"  42abc", 42},
        {"-17", -17},
        {"+5", 5},
        {"x1", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
        {"\t\n 7", 7},
        {"- 3", 0},
    };
    // "2147483648" is one past INT_MAX and clamps to it, and "- 3" gives 0 because a sign must be
    // followed directly by a digit.
    for (const auto& c : cases)
        EXPECT_EQ(crt::Atoi(c.text), c.value) << c.text;
}

TEST(CrtNumber, AtofUsesTheCLocale) {
    EXPECT_DOUBLE_EQ(crt::Atof("1.25xyz"), 1.25);
    EXPECT_DOUBLE_EQ(crt::Atof("abc"), 0.0);
    std::size_t used = 0;
    // Two blanks plus the six characters of "-3.5e1" make 8; the comma stops the parse and is not
    // counted.
    crt::Strtod("  -3.5e1,", &used);
    EXPECT_EQ(used, 8u);
}

TEST(Ascii, CaseHelpersIgnoreNonAsciiBytes) {
    EXPECT_EQ(ascii::Upper("ab\xe9z"), "AB\xe9Z");
    EXPECT_TRUE(ascii::EqualsNoCase("Data", "dATA"));
    EXPECT_FALSE(ascii::EqualsNoCase("\xe9", "\xc9"));
    EXPECT_TRUE(ascii::EndsWithNoCase("/home/x/data", "/DATA"));
    EXPECT_EQ(ascii::FindNoCase("abcDEF", "def"), 3u);
    EXPECT_LT(ascii::CompareNoCase("a", "B"), 0);
    EXPECT_FALSE(ascii::IsAlpha(char(0xC4)));
}
