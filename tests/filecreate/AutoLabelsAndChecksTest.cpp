// The auto labeller's counting, and the checks the dialogs make before a
// writer runs: whole file names, custom point texts, note lines.
#include "filecreate/AutoLabels.h"
#include "filecreate/CreateFileChecks.h"

#include <gtest/gtest.h>

namespace filecreate {
namespace {

// Each case adds the step to a decimal label and checks the text. Leading zeros keep the width
// until a carry needs one more digit: "099" + 1 gives "100", and "9" + 1 grows to "10". The last
// case, 18446744073709551615 + 2147483647 = 18446744075857035262, goes past 64 bits, so the sum
// has to be worked out on the digit string.
TEST(AutoLabels, DecimalValuesKeepTheirWidthAndGrowPastIt) {
    const struct {
        const char* value;
        std::uint64_t step;
        const char* next;
    } cases[] = {{"007", 1, "008"},
                 {"099", 1, "100"},
                 {"0099", 1, "0100"},
                 {"9", 1, "10"},
                 {"000", 1, "001"},
                 {"01", 5, "06"},
                 {"95", 10, "105"},
                 // Far beyond 32 and 64 bits, on the digit string.
                 {"99999999999999999999", 1, "100000000000000000000"},
                 {"18446744073709551615", 2147483647, "18446744075857035262"}};
    for (const auto& c : cases) {
        std::string value = c.value;
        EXPECT_TRUE(AdvanceLabelValue(value, c.step)) << c.value;
        EXPECT_EQ(value, c.next) << c.value;
    }
}

// Letter places run A to Z and digit places run 0 to 9, and each place carries into the one on its
// left: "AZ" + 1 gives "BA" and "1Z" + 1 gives "2A". A carry out of the leftmost place fails, as
// with "Z9" + 1, or "A" + 26 going past Z. "A00" + 260 splits as 2·100 + 6·10 + 0, which gives
// "C60".
TEST(AutoLabels, LetterAndDigitValuesCountLikeAnOdometer) {
    const struct {
        const char* value;
        std::uint64_t step;
        const char* next; // nullptr: out of range, value unchanged
    } cases[] = {{"A8", 1, "A9"},     {"A9", 1, "B0"},
                 {"AZ", 1, "BA"},     {"1Z", 1, "2A"},
                 {"Z9", 1, nullptr},  {"A", 25, "Z"},
                 {"A", 26, nullptr},  {"A0", 10, "B0"},
                 {"A00", 260, "C60"}, {"B", 4000000000u, nullptr}};
    for (const auto& c : cases) {
        std::string value = c.value;
        EXPECT_EQ(AdvanceLabelValue(value, c.step), c.next != nullptr) << c.value;
        // A failed advance must leave the input exactly as it was, so the expected text falls back
        // to the original value.
        EXPECT_EQ(value, c.next ? c.next : c.value) << c.value;
    }
}

// The expected lists show that the first argument goes before each value and the third after it,
// with the value stepped once per location: "01" with step 5 gives 01, 06, 11. A step or count of
// zero gives no labels. Running out of range gives no labels at all, with rangeOverflow set: 27
// labels from A overflow, while 26 end at Z.
TEST(AutoLabels, OneLabelPerLocationOrNoneAtAll) {
    EXPECT_EQ(GenerateAutoLabels("P-", "1", "", 5, 1).labels,
              (std::vector<std::string>{"P-1", "P-2", "P-3", "P-4", "P-5"}));
    EXPECT_EQ(GenerateAutoLabels("", "01", "X", 3, 5).labels,
              (std::vector<std::string>{"01X", "06X", "11X"}));
    EXPECT_TRUE(GenerateAutoLabels("", "1", "", 4, 0).labels.empty());
    EXPECT_TRUE(GenerateAutoLabels("", "1", "", 0, 1).labels.empty());
    const AutoLabels outOfLetters = GenerateAutoLabels("", "A", "", 27, 1);
    EXPECT_TRUE(outOfLetters.rangeOverflow);
    EXPECT_TRUE(outOfLetters.labels.empty());
    EXPECT_EQ(GenerateAutoLabels("", "A", "", 26, 1).labels.back(), "Z");
    // The largest increment over many locations stays exact.
    const AutoLabels big = GenerateAutoLabels("", "0", "", 100, 2147483647);
    EXPECT_FALSE(big.rangeOverflow);
    EXPECT_EQ(big.labels.back(), "212600881053");
}

// Under the Classic rule a 16-letter name passes and a 17-letter one does not, and lower case and
// "RUN.2" fail. Zod takes both. Neither rule accepts a slash or backslash, "..", a leading dot, a
// comma, a control byte or a byte outside ASCII.
TEST(CreateFileChecks, AWholeNameOfTheNameClassWithoutALeadingDot) {
    const struct {
        const char* name;
        bool classic, zod;
    } cases[] = {
        {"GRID1", true, true},
        {"GRID1.CSV", true, true},
        {"RUN.2", false, true},
        {"run.2", false, true},
        {"A (1)+-", true, true},
        {"ABCDEFGHIJKLMNOP", true, true},
        {"ABCDEFGHIJKLMNOPQ", false, true},
        {"A.CSV/../X", false, false},
        {"A.CSV\\X", false, false},
        {"../A", false, false},
        {".CSV", false, false},
        {".HIDDEN", false, false},
        {"A.CSV,X", false, false},
        {"A.CSV\x01", false, false},
        {"A.CSV\xC9", false, false},
        {"abc", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAcceptableTemplateName(c.name, NameRule::Classic), c.classic) << c.name;
        EXPECT_EQ(IsAcceptableTemplateName(c.name, NameRule::Zod), c.zod) << c.name;
    }
}

// Notes16 allows a name of up to 16 letters and Notes32 one of up to 32 (17 and 33 fail). After
// the name may come ".TXT" and then ".CSV". Lower case, "RUN.2", path parts, a lone ".TXT" and a
// comma fail under both rules.
TEST(CreateFileChecks, ANotesNameBeforeAnOptionalTxtOfTheModelsLength) {
    const struct {
        const char* name;
        bool notes16, notes32;
    } cases[] = {
        {"TANK1", true, true},
        {"TANK1.TXT", true, true},
        {"TANK1.TXT.CSV", true, true},
        {"NNNNNNNNNNNNNNNNN", false, true},
        {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", false, false},
        {"RUN.2", false, false},
        {"tank", false, false},
        {"A.TXT/../B", false, false},
        {".TXT", false, false},
        {"A.TXT,B", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAcceptableTemplateName(c.name, NameRule::Notes16), c.notes16) << c.name;
        EXPECT_EQ(IsAcceptableTemplateName(c.name, NameRule::Notes32), c.notes32) << c.name;
    }
}

TEST(CreateFileChecks, CustomPointTextsAndNoteLines) {
    for (const char* good : {"", "   ", "0", "+90", "LEFT-1", "A B"})
        EXPECT_TRUE(IsCustomPointText(good)) << good;
    for (const char* bad : {"a", "A/B", "1.5", "A,B", "\xC9", "\t"})
        EXPECT_FALSE(IsCustomPointText(bad)) << bad;
    EXPECT_EQ(FirstUnsafeNoteLine({"A,INLET", "B,", "C"}), std::nullopt);
    EXPECT_EQ(FirstUnsafeNoteLine({"A,INLET", "B,ONE,TWO", "C,\x01"}), std::optional<std::size_t>(1));
    EXPECT_EQ(FirstUnsafeNoteLine({"A,caf\xE9"}), std::optional<std::size_t>(0));
    // The gauge's notes hold 30 characters, with or without the comma.
    EXPECT_EQ(FirstUnsafeNoteLine({"A," + std::string(30, 'X'), "B" + std::string(30, 'Y')}), std::nullopt);
    EXPECT_EQ(FirstUnsafeNoteLine({"A,", "B," + std::string(31, 'X')}), std::optional<std::size_t>(1));
    EXPECT_EQ(FirstUnsafeNoteLine({"C" + std::string(600, 'Z')}), std::optional<std::size_t>(0));
}

} // namespace
} // namespace filecreate
