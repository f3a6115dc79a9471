#pragma once
// The desktop's own names for the user's folders, as its settings tool writes
// them into user-dirs.dirs (in the settings base folder): lines such as
// XDG_DOCUMENTS_DIR="$HOME/Dokumente", the value in double quotes (a
// backslash takes the next character as it stands) or a bare word, below the
// home folder ("$HOME" or "${HOME}" first) or absolute. "#" starts a comment
// line; the last line naming a folder counts, as when the shell reads the
// file.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder that text of a user-dirs.dirs gives the variable (such as
// "XDG_DOCUMENTS_DIR"), home taking the place of $HOME; nullopt when no line
// gives it one, or only a relative folder or one below another variable.
std::optional<std::string> UserDirFromText(std::string_view text, std::string_view variable,
                                           const std::string& home);

} // namespace platform
