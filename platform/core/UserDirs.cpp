#include "core/UserDirs.h"

#include "core/TextFile.h"

namespace platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The value at the start of rest, quotes and backslashes taken away.
std::string Unquoted(std::string_view rest) {
    std::string value;
    const bool quoted = !rest.empty() && rest.front() == '"';
    for (std::size_t i = quoted ? 1 : 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (quoted ? c == '"' : IsBlank(c))
            break;
        if (c == '\\' && i + 1 < rest.size())
            value += rest[++i];
        else
            value += c;
    }
    return value;
}

// The value as a folder: below home, absolute, or none.
std::optional<std::string> Folder(const std::string& value, const std::string& home) {
    for (std::string_view variable : {"$HOME", "${HOME}"}) {
        if (value.starts_with(variable) && (value.size() == variable.size() || value[variable.size()] == '/'))
            return home + value.substr(variable.size());
    }
    if (value.starts_with('/'))
        return value;
    return std::nullopt;
}

} // namespace

std::optional<std::string> UserDirFromText(std::string_view text, std::string_view variable,
                                           const std::string& home) {
    std::optional<std::string> folder;
    // CR LF lines too, as a file edited on Windows has them.
    for (const std::string& whole : textfile::SplitLines(text)) {
        std::string_view line = whole;
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        if (!line.starts_with(variable) || line.substr(variable.size(), 1) != "=")
            continue;
        if (auto named = Folder(Unquoted(line.substr(variable.size() + 1)), home))
            folder = std::move(named);
    }
    return folder;
}

} // namespace platform
