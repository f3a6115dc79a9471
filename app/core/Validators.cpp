// The input checks of file creation, location names, auto labelling and upload.
#include "app/core/LumaqApp.h"

#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/MessageBox.h"

#include <cstring>

namespace app {

namespace {

// Every class below builds on this one and takes capitals only, so a lower-case name fails unless
// it is upper-cased first, as IsValidCsvFileNameUpper does.
bool IsCapitalOrDigit(char c) {
    return ascii::IsUpper(c) || ascii::IsDigit(c);
}
// Location labels take capitals, digits, '+' and '-', the same set as manual IDs; field text swaps
// '+' for a space.
bool IsLocationLabelChar(char c) {
    return IsCapitalOrDigit(c) || c == '+' || c == '-';
}
bool IsFieldTextChar(char c) {
    return IsCapitalOrDigit(c) || c == ' ' || c == '-';
}
bool IsManualIdChar(char c) {
    return IsCapitalOrDigit(c) || c == '+' || c == '-';
}

// True for empty text, so each Validate method below that checks only the character class accepts
// an empty entry.
template <class IsMember> bool AllOf(std::string_view text, IsMember isMember) {
    for (const char c : text)
        if (!isMember(c))
            return false;
    return true;
}

// The base before the first extension mark (appended when missing) must be of
// the class and at most maxLength bytes; what follows the mark is ignored. A
// name that is its mark alone (".CSV") would be a hidden file without a name.
// The empty name passes: the callers ask for a name first.
template <class IsMember>
BOOL IsValidFileName(std::string_view name, std::string_view extension, int maxLength, IsMember isMember) {
    // "A.CSV.CSV" gives base "A". The match is case-sensitive, so "DATA.csv" has no mark and its
    // '.' then fails IsFileNameChar.
    const std::size_t mark = name.find(extension);
    const std::string_view base = mark == std::string_view::npos ? name : name.substr(0, mark);
    if (base.empty() && !name.empty())
        return FALSE;
    // A negative limit counts as 0. With a limit of 8, "REPORT01.CSV" passes and "REPORT012.CSV"
    // fails.
    return AllOf(base, isMember) && base.size() <= std::size_t(std::max(maxLength, 0));
}

std::size_t Length(const char* text) {
    return text ? std::strlen(text) : 0;
}
bool IsEmptyText(const char* text) {
    return !text || !*text;
}

// Same length and, position by position, letter against letter.
bool SameShape(const char* a, const char* b) {
    // The loop stops at the end of the shorter text, so callers compare lengths first. Digits, '-'
    // and other non-letters count as one kind, so "A12" matches "B3-" but not "1B2".
    for (; *a && *b; ++a, ++b)
        if (ascii::IsAlpha(*a) != ascii::IsAlpha(*b))
            return false;
    return true;
}

// The tests every dimension shares; codes relative to the dimension's first code.
int CheckDimension(const char* startId, const char* endId, std::size_t idLengthSum, int firstCode) {
    // The first failing test decides. With firstCode 6, an empty start gives 6, a sum over 20
    // bytes gives 7, an empty end gives 8, unequal lengths give 9 and a letter mismatch gives 10;
    // a null end passes with 0.
    if (IsEmptyText(startId))
        return firstCode;
    if (idLengthSum > 20)
        return firstCode + 1;
    if (!endId)
        return 0;
    if (!*endId)
        return firstCode + 2;
    if (std::strlen(endId) != std::strlen(startId))
        return firstCode + 3;
    if (!SameShape(startId, endId))
        return firstCode + 4;
    return 0;
}

// Shows the warning and returns FALSE, so a validator can return its result directly.
BOOL Warn(const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    return FALSE;
}

} // namespace

BOOL CLumaqAppApp::IsFileNameChar(char c) {
    return IsCapitalOrDigit(c) || c == ' ' || c == '(' || c == ')' || c == '+' || c == '-';
}

BOOL CLumaqAppApp::IsFileNameCharOrDot(char c) {
    return IsFileNameChar(c) || c == '.';
}

BOOL CLumaqAppApp::IsIdChar(char c) {
    return IsCapitalOrDigit(c) || c == '-';
}

// Digits, '.' and spaces only, so "1.5" and "1 2" count as numeric, and so does the empty text.
BOOL CLumaqAppApp::IsNumericText(const CString& text) {
    return AllOf(text, [](char c) { return ascii::IsDigit(c) || c == '.' || c == ' '; });
}

BOOL CLumaqAppApp::IsNumericText(const char* text) {
    return IsNumericText(CString(text));
}

// Non-numeric text counts letters from 'A' = 1: "C" gives 67 - 64 = 3, "AB" gives 1 * 26 + 2 = 28
// and "ZZ" gives 702. Longer text uses its first byte only.
int CLumaqAppApp::LabelToNumber(const CString& text) {
    if (text.IsEmpty())
        return 0;
    if (IsNumericText(text))
        return crt::Atoi(text);
    // Bytes are signed 8-bit values, as the gauge's tools read them.
    const int c0 = static_cast<signed char>(text[0]);
    if (text.size() == 2)
        return (c0 - 64) * 26 + (static_cast<signed char>(text[1]) - 64);
    return c0 - 64;
}

BOOL CLumaqAppApp::IsValidCsvFileName(const CString& name, int maxLength) {
    return IsValidFileName(name, ".CSV", maxLength, IsFileNameChar);
}

BOOL CLumaqAppApp::IsValidCsvFileNameUpper(const CString& name, int maxLength) {
    // Upper-casing first lets "data.csv" find its ".CSV" mark, and dots are allowed inside the
    // base, so "V1.2.CSV" passes.
    return IsValidFileName(ascii::Upper(name), ".CSV", maxLength, IsFileNameCharOrDot);
}

BOOL CLumaqAppApp::IsValidTxtFileName(const CString& name, int maxLength) {
    return IsValidFileName(name, ".TXT", maxLength, IsFileNameChar);
}

BOOL CLumaqAppApp::ValidateStartEndValue(const CString& value, const CString& product) const {
    if (product.CompareNoCase("ZENTA 9") == 0 || product.CompareNoCase("ZENTA 7") == 0)
        return ValidateGaugeId(value);
    bool valid = false;
    if (!value.IsEmpty()) {
        if (IsNumericText(value)) {
            const int v = crt::Atoi(value);
            valid = v >= 1 && v <= kLargestStartEndValue;
        } else if (value.size() <= 2 && ascii::IsAlpha(value[0])) {
            const int v = LabelToNumber(value);
            valid = v >= 1 && v <= kLargestStartEndValue;
        }
    }
    if (valid)
        return TRUE;
    return Warn(
        GetMessageText("IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ", IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ));
}

BOOL CLumaqAppApp::ValidateGaugeId(const CString& text) const {
    if (!text.IsEmpty() && AllOf(text, IsIdChar))
        return TRUE;
    return Warn(GetMessageText("IDS_MSG_FILECREATE_VALUE_ZENTA_ID", IDS_MSG_FILECREATE_VALUE_ZENTA_ID));
}

BOOL CLumaqAppApp::ValidateLocationLabel(const CString& text) const {
    if (AllOf(text, IsLocationLabelChar))
        return TRUE;
    return Warn(
        GetMessageText("IDS_MSG_DIM_LOCATION_LABELS_VALID_CHARS", IDS_MSG_DIM_LOCATION_LABELS_VALID_CHARS));
}

BOOL CLumaqAppApp::ValidateFieldText(const CString& text) const {
    if (AllOf(text, IsFieldTextChar))
        return TRUE;
    return Warn(
        GetMessageText("IDS_MSG_FILECREATE_VALUE_ZENTA_FIELDS", IDS_MSG_FILECREATE_VALUE_ZENTA_FIELDS));
}

BOOL CLumaqAppApp::ValidateManualId(const CString& text) const {
    if (AllOf(text, IsManualIdChar))
        return TRUE;
    return Warn(GetMessageText("IDS_MSG_FILECREATE_VALUE_MANUAL_ID", IDS_MSG_FILECREATE_VALUE_MANUAL_ID));
}

// Empty text passes IsNumericText but yields 0 and fails. The error uses the interface texts and
// an error icon rather than Warn.
BOOL CLumaqAppApp::ValidateStepValue(const CString& text) const {
    if (IsNumericText(text)) {
        const int v = LabelToNumber(text);
        if (v >= 1 && v <= 100)
            return TRUE;
    }
    AfxMessageBox(GetUiText(UiGroup::CheckMessages, "IDS_MSG_FILECREATE_VALUE_STEP"), MB_OK | MB_ICONERROR);
    return FALSE;
}

int CLumaqAppApp::CheckFirstDimensionIds(const char* prefix, const char* startId, const char* endId) {
    // Without a prefix the length test does not apply.
    const std::size_t sum = prefix ? Length(prefix) + Length(startId) : 0;
    // With prefix "AB" and start "C001" the sum is 6, well under the 20-byte limit; codes run from
    // 1 to 5.
    return CheckDimension(startId, endId, sum, 1);
}

int CLumaqAppApp::CheckSecondDimensionIds(const char* prefix, const char* firstStartId,
                                          const char* firstEndId, const char* secondStartId,
                                          const char* secondEndId) {
    return CheckSecondDimensionIdsEx(prefix, firstStartId, firstEndId, secondStartId, secondEndId, 0);
}

// The first end ID is not read. extraLength adds further bytes to the sum checked against 20, and
// codes run from 6 to 10.
int CLumaqAppApp::CheckSecondDimensionIdsEx(const char* prefix, const char* firstStartId, const char*,
                                            const char* secondStartId, const char* secondEndId,
                                            unsigned extraLength) {
    const std::size_t sum = Length(prefix) + Length(firstStartId) + Length(secondStartId) + extraLength;
    return CheckDimension(secondStartId, secondEndId, sum, 6);
}

// Only the start IDs count towards the sum, and the first two end IDs go unread; codes run from 11
// to 15.
int CLumaqAppApp::CheckThirdDimensionIds(const char* prefix, const char* firstStartId, const char*,
                                         const char* secondStartId, const char*, const char* thirdStartId,
                                         const char* thirdEndId) {
    const std::size_t sum =
        Length(prefix) + Length(firstStartId) + Length(secondStartId) + Length(thirdStartId);
    return CheckDimension(thirdStartId, thirdEndId, sum, 11);
}

} // namespace app
