/*
 * Pins the static validators and parsers of CLumaqAppApp, and the validators that report failures
 * through message boxes. LabelToNumber turns numeric text into its integer value and letter labels
 * into counts in base 26. The file-name checks take a maximum length. The dimension-ID checks
 * return numbered codes, with 0 meaning accepted. The speaking validators run under
 * ScriptedMessageBoxes so that every box they raise can be counted and inspected. Their texts come
 * from m_mapMessages.
 */
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using App = app::CLumaqAppApp;

// Letters count from A as 1, so "ZZ" is 26*26+26=702, "AZ" is 1*26+26=52 and "a" is 97-64=33.
// Leading spaces are skipped, the fraction is dropped, and a numeric overflow clamps to INT_MAX.
TEST(Validators, LabelToNumber) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {"7", 7},
        {"12.7", 12},
        {"A", 1},
        {"ZZ", 702},
        {"ABC", 1},
        {"AZ", 52},
        {"a", 33},
        {" ", 0},
        {"  42", 42},
        // bytes above 127 are signed values
        {"\xC1", -127},
        {"\xC3\xA9", (-61 - 64) * 26 + (-87 - 64)},
        // numeric text too large for an int saturates
        {"99999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::LabelToNumber(c.text), c.value) << c.text;
    // IsNumericText accepts empty and null input, spaces and dots. A minus sign makes it fail.
    EXPECT_TRUE(App::IsNumericText(""));
    EXPECT_TRUE(App::IsNumericText(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(App::IsNumericText(CString("1 2.3")));
    EXPECT_FALSE(App::IsNumericText("-1"));
}

// A max of -1 rejects even a short name. With a limit of 16, a 16-character name with no extension
// passes, but a 17-character stem before ".CSV" fails. Text after ".CSV" is tolerated.
TEST(Validators, FileNames) {
    struct Case {
        std::function<BOOL(const CString&, int)> check;
        const char* name;
        int max;
        // IsValidCsvFileName needs uppercase and a single dot. The Upper variant also takes
        // lowercase and extra dots. Neither variant allows an underscore.
        BOOL valid;
    } cases[] = {
        {App::IsValidCsvFileName, "", 16, TRUE},
        {App::IsValidCsvFileName, "FILE1.CSV", 16, TRUE},
        {App::IsValidCsvFileName, "file1.csv", 16, FALSE},
        {App::IsValidCsvFileName, "FILE.1.CSV", 16, FALSE},
        {App::IsValidCsvFileName, "ABCDEFGHIJKLMNOPQ.CSV", 16, FALSE},
        {App::IsValidCsvFileName, "ABCDEFGHIJKLMNOP", 16, TRUE},
        {App::IsValidCsvFileName, "A (1)+-.CSVjunk", 16, TRUE},
        {App::IsValidCsvFileName, "A_B.CSV", 16, FALSE},
        {App::IsValidCsvFileName, "\xC3\x84.CSV", 16, FALSE},
        {App::IsValidCsvFileName, "A.CSV", -1, FALSE},
        {App::IsValidCsvFileName, ".CSV", 16, FALSE}, // nothing before ".CSV": a hidden file
        {App::IsValidCsvFileName, ".CSV.CSV", 16, FALSE},
        {App::IsValidCsvFileNameUpper, ".csv", 32, FALSE},
        {App::IsValidTxtFileName, ".TXT", 32, FALSE},
        {App::IsValidCsvFileNameUpper, "file.1.csv", 16, TRUE},
        {App::IsValidCsvFileNameUpper, "file_1.csv", 16, FALSE},
        {App::IsValidTxtFileName, "NOTES 1.TXT", 32, TRUE},
        {App::IsValidTxtFileName, "NOTES.CSV", 32, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.check(c.name, c.max), c.valid) << c.name;
}

// Each speaking check: its answers and exactly one box per FALSE.
TEST(Validators, SpeakingChecksShowOneMessagePerRefusal) {
    // The speaking validators are instance members, so this test needs a live App.
    App app;
    struct Case {
        std::function<BOOL(const CString&)> check;
        const char* input;
        BOOL valid;
        const char* message;
        unsigned icon;
    };
    const char* range = "Enter value as 1-5000 or A-ZZ";
    const char* id = "Valid ID supported characters A-Z, 0-9, - ";
    // The gauge-type string picks the rule. "ZENTA FD" takes a range of 1-5000 or a label from A
    // to ZZ, while "zenta 9" takes ID characters. So "12.5" passes FD by truncating to 12, but
    // fails the ID check because of the dot.
    auto fd = [&](const CString& v) { return app.ValidateStartEndValue(v, "ZENTA FD"); };
    auto z9 = [&](const CString& v) { return app.ValidateStartEndValue(v, "zenta 9"); };
    auto gaugeId = [&](const CString& v) { return app.ValidateGaugeId(v); };
    auto field = [&](const CString& v) { return app.ValidateFieldText(v); };
    auto label = [&](const CString& v) { return app.ValidateLocationLabel(v); };
    auto manual = [&](const CString& v) { return app.ValidateManualId(v); };
    // Only the step check raises MB_ICONERROR. Every other refusal uses MB_ICONWARNING.
    auto step = [&](const CString& v) { return app.ValidateStepValue(v); };
    const Case cases[] = {
        {fd, "5000", TRUE, nullptr, 0},
        {fd, "5001", FALSE, range, MB_ICONWARNING},
        {fd, "0", FALSE, range, MB_ICONWARNING},
        {fd, "ZZ", TRUE, nullptr, 0},
        {fd, "A1", TRUE, nullptr, 0}, // 1 * 26 + 49 - 64 = 11
        {fd, "AAA", FALSE, range, MB_ICONWARNING},
        {fd, "12A", FALSE, range, MB_ICONWARNING},
        {fd, "", FALSE, range, MB_ICONWARNING},
        {fd, "12.5", TRUE, nullptr, 0},
        {fd, "99999999999", FALSE, range, MB_ICONWARNING},
        {fd, "\xC3\xA9", FALSE, range, MB_ICONWARNING},
        {z9, "AB-1", TRUE, nullptr, 0},
        {z9, "12.5", FALSE, id, MB_ICONWARNING},
        {gaugeId, "", FALSE, id, MB_ICONWARNING},
        {gaugeId, "A-9", TRUE, nullptr, 0},
        {gaugeId, "a", FALSE, id, MB_ICONWARNING},
        {field, "", TRUE, nullptr, 0},
        {field, "AB 1-2", TRUE, nullptr, 0},
        {field, "ab", FALSE, "Valid supported characters A-Z, 0-9, -, space", MB_ICONWARNING},
        {label, "+A-1", TRUE, nullptr, 0},
        {label, "A 1", FALSE, "Valid supported characters A-Z, 0-9, -, +", MB_ICONWARNING},
        {manual, "", TRUE, nullptr, 0},
        {manual, "A+\xFF", FALSE, "Valid Id supported characters A-Z, 0-9, -, +", MB_ICONWARNING},
        {step, "100", TRUE, nullptr, 0},
        {step, "101", FALSE, "Valid Step value 1-100", MB_ICONERROR},
        {step, "", FALSE, "Valid Step value 1-100", MB_ICONERROR},
        {step, "1.9", TRUE, nullptr, 0},
        {step, "A", FALSE, "Valid Step value 1-100", MB_ICONERROR},
        {step, "99999999999", FALSE, "Valid Step value 1-100", MB_ICONERROR},
    };
    for (const Case& c : cases) {
        // A fresh recorder in each iteration means Calls() holds only the boxes from the current
        // case. Any valid input must raise no box at all.
        platform::ScriptedMessageBoxes boxes;
        EXPECT_EQ(c.check(c.input), c.valid) << c.input;
        const auto calls = boxes.Calls();
        if (c.valid) {
            EXPECT_TRUE(calls.empty()) << c.input;
        } else {
            ASSERT_EQ(calls.size(), 1u) << c.input;
            EXPECT_EQ(calls[0].text, c.message) << c.input;
            EXPECT_EQ(calls[0].Icon(), c.icon) << c.input;
            EXPECT_EQ(calls[0].Buttons(), MB_OK) << c.input;
            // The caption is checked for every refusal, whatever the validator.
            EXPECT_EQ(calls[0].caption, "QuorixS");
        }
    }
}

TEST(Validators, DimensionIds) {
    // The 15-character prefix plus the 6-character start gives code 2, but a 20-character start ID
    // alone is accepted. The length rule therefore looks at prefix and ID together.
    const std::string prefix15(15, 'P'), start6 = "A00001", start20(20, 'A');
    // Each row stores the code the call returned, paired with the code expected. The calls run
    // while the array is built, so each row pins one input shape to one code. For the Ex variant,
    // the same ten-character IDs give 0 when the last argument is 0, and 7 when it is 1 or all
    // ones.
    struct Case {
        int code;
        int expected;
    } cases[] = {
        {App::CheckFirstDimensionIds(nullptr, "A01", "B99"), 0},
        {App::CheckFirstDimensionIds(nullptr, "A01", "1B9"), 5},
        {App::CheckFirstDimensionIds("PFX", "A01", "A1"), 4},
        {App::CheckFirstDimensionIds(prefix15.c_str(), start6.c_str(), "B00001"), 2},
        {App::CheckFirstDimensionIds(nullptr, start20.c_str(), nullptr), 0},
        {App::CheckFirstDimensionIds("", "", "A"), 1},
        {App::CheckFirstDimensionIds("P", nullptr, "A"), 1}, // an absent start ID counts as empty
        {App::CheckFirstDimensionIds("P", "A", nullptr), 0},
        {App::CheckFirstDimensionIds("P", "A", ""), 3},
        {App::CheckSecondDimensionIds(nullptr, "A", nullptr, "", "1"), 6},
        {App::CheckSecondDimensionIds("PPPPPPPPPP", "AAAAA", "ignored", "111111", "222222"), 7},
        {App::CheckSecondDimensionIds(nullptr, "A", nullptr, "1", ""), 8},
        {App::CheckSecondDimensionIds(nullptr, "A", nullptr, "1", "22"), 9},
        {App::CheckSecondDimensionIds(nullptr, "A", nullptr, "1A", "2B"), 0},
        {App::CheckSecondDimensionIds(nullptr, "A", nullptr, "1A", "B2"), 10},
        {App::CheckSecondDimensionIds(nullptr, "A", nullptr, "1", nullptr), 0},
        {App::CheckSecondDimensionIdsEx(nullptr, "AAAAAAAAAA", nullptr, "1111111111", nullptr, 0), 0},
        {App::CheckSecondDimensionIdsEx(nullptr, "AAAAAAAAAA", nullptr, "1111111111", nullptr, 1), 7},
        {App::CheckSecondDimensionIdsEx(nullptr, "A", nullptr, "1", nullptr, 0xFFFFFFFFu), 7},
        {App::CheckThirdDimensionIds(nullptr, "A", nullptr, "1", nullptr, nullptr, "X"), 11},
        {App::CheckThirdDimensionIds("PPPPPPPP", "AAAA", nullptr, "1111", nullptr, "22222", nullptr), 12},
        {App::CheckThirdDimensionIds(nullptr, "A", nullptr, "1", nullptr, "X", ""), 13},
        {App::CheckThirdDimensionIds(nullptr, "A", nullptr, "1", nullptr, "X", "YY"), 14},
        {App::CheckThirdDimensionIds(nullptr, "A", nullptr, "1", nullptr, "X", "1"), 15},
        {App::CheckThirdDimensionIds(nullptr, "A", nullptr, "1", nullptr, "x9", "Z0"), 0},
    };
    int row = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.code, c.expected) << "row " << row++;
}

TEST(Validators, MessagesComeFromTheCurrentLanguage) {
    // m_mapMessages is filled before validation, so the override must win over the built-in text.
    App app;
    app.m_mapMessages.SetAt("IDS_MSG_FILECREATE_VALUE_ZENTA_ID", "Nur A-Z, 0-9, -");
    platform::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(app.ValidateGaugeId("a"));
    // A single box is shown, and its text is the override taken from m_mapMessages.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Nur A-Z, 0-9, -"}));
}

} // namespace
