/*
 * Checks what the user typed on the create-file pages. Template names are checked against the
 * app's validator for their name rule and then character by character. Custom point text and note
 * lines are checked as well.
 */
#include "filecreate/CreateFileChecks.h"

#include "app/core/LumaqApp.h"
#include "core/Ascii.h"
#include "filecreate/NotesFile.h"

namespace filecreate {

namespace {

// Classic leaves the switch and falls through to the 16-character CSV check.
BOOL PassesValidator(const CString& name, NameRule rule) {
    switch (rule) {
    case NameRule::Zod:
        return CLumaqAppApp::IsValidCsvFileNameUpper(name, 32);
    case NameRule::Notes16:
        return CLumaqAppApp::IsValidTxtFileName(name, 16);
    case NameRule::Notes32:
        return CLumaqAppApp::IsValidTxtFileName(name, 32);
    case NameRule::Classic:
        break;
    }
    return CLumaqAppApp::IsValidCsvFileName(name, 16);
}

} // namespace

bool IsAcceptableTemplateName(std::string_view typedName, NameRule rule) {
    const CString name(typedName);
    const bool zod = rule == NameRule::Zod;
    // The empty check comes before name[0] is read, and a leading dot is refused.
    if (!PassesValidator(name, rule) || name.empty() || name[0] == '.')
        return false;
    // For Zod the characters are checked after upper-casing, so a lower-case name passes when its
    // upper-case form does.
    const std::string whole = zod ? ascii::Upper(name) : name.Str();
    for (const char c : whole)
        if (!CLumaqAppApp::IsFileNameCharOrDot(c))
            return false;
    return true;
}

// Only spaces, plus, minus, digits and capital letters are allowed; empty text passes.
bool IsCustomPointText(std::string_view text) {
    for (const char c : text)
        if (!(c == ' ' || c == '+' || c == '-' || ascii::IsDigit(c) || ascii::IsUpper(c)))
            return false;
    return true;
}

// Index of the first note line that IsSafeNoteLine rejects, or nullopt when every line passes or
// there are none.
std::optional<std::size_t> FirstUnsafeNoteLine(const std::vector<std::string>& notes) {
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (!IsSafeNoteLine(notes[i]))
            return i;
    return std::nullopt;
}

} // namespace filecreate
