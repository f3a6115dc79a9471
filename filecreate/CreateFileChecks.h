#pragma once
// The checks the file-type dialogs make before a writer runs, beyond the
// shared validators of the application object: whole file names, custom
// point texts and the note lines taken from a notes file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace filecreate {

// The classic dialogs take 16 characters without a dot, the ZOD dialogs 32
// with dots (upper-cased first). The notes dialog takes 16 (32 for the
// "ZENTA 9" and "ZENTA 7") before an optional ".TXT".
enum class NameRule { Classic, Zod, Notes16, Notes32 };

// The validator of the rule, and then the whole name: every character of
// the name class or ".", and no leading "." (a hidden file, and no name for
// the gauge). So no "/" or "\" can lead the file out of its folder.
bool IsAcceptableTemplateName(std::string_view typedName, NameRule rule);

// Empty, or only blanks, "+", "-", digits and capitals.
bool IsCustomPointText(std::string_view text);
// A note of the notes dialog takes the same characters.
inline bool IsNoteText(std::string_view text) {
    return IsCustomPointText(text);
}

// The index of the first note line that a template cannot hold as two cells.
std::optional<std::size_t> FirstUnsafeNoteLine(const std::vector<std::string>& notes);

} // namespace filecreate
