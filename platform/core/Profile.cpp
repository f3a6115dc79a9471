/*
 * Parses INI text into an ordered list of sections, each an ordered list of key and value pairs,
 * and answers the Windows profile calls from that parse. Each read call loads and parses the whole
 * file anew through IniFile::Load, so nothing is kept between calls. A write keeps the file as raw
 * lines instead, changes or inserts one line with WithKeySet and writes every line back through
 * textfile::AtomicWriter, so lines the parser skips, such as comments or text before the first
 * header, are kept.
 */
#include "core/Profile.h"

#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/TextFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && ascii::IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && ascii::IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view WithoutBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());
    return text;
}

// "[name]" with blanks allowed around: the trimmed name, or nullopt for a
// line that is no section header (a line without "]" is none).
std::optional<std::string_view> SectionName(std::string_view line) {
    // Blanks before "[" are allowed and anything after the first "]" is ignored: "  [ Main ] x"
    // gives "Main".
    line = TrimView(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return TrimView(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view rawValue;
};

// "key=value": a line without "=" or with an empty name is no key.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = TrimView(line.substr(0, eq));
    // A name starting with ";" marks a comment line such as "; a=b", even though it holds "=". The
    // raw value stays untrimmed for ProfileValue.
    if (key.empty() || key.front() == ';')
        return std::nullopt;
    return KeyLine{key, line.substr(eq + 1)};
}

} // namespace

// The value of a "key=value" line: trimmed, one pair of quotes removed.
std::string ProfileValue(std::string_view raw) {
    std::string_view v = TrimView(raw);
    // Only a matching pair goes: 'a b' gives a b, while "a' and a lone quote are kept as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

IniFile::IniFile(std::string_view text) {
    // Key lines before the first header belong to no section and are dropped. A repeated section
    // is stored again but never reached by Find.
    for (const std::string& line : textfile::SplitLines(WithoutBom(text))) {
        if (const auto name = SectionName(line))
            sections_.push_back({std::string(*name), {}});
        else if (!sections_.empty())
            if (const auto kv = ParseKeyLine(line))
                sections_.back().keys.emplace_back(std::string(kv->key), ProfileValue(kv->rawValue));
    }
}

IniFile IniFile::Load(const std::string& path) {
    const auto text = textfile::ReadAll(path, kMaxIniFileBytes);
    return text ? IniFile(*text) : IniFile();
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    section = TrimView(section);
    key = TrimView(key);
    // Only the first section of a name is searched, and in it the first key.
    for (const Section& s : sections_) {
        if (!ascii::EqualsNoCase(s.name, section))
            continue;
        for (const auto& [k, v] : s.keys)
            if (ascii::EqualsNoCase(k, key))
                return v;
        return std::nullopt;
    }
    return std::nullopt;
}

bool IniFile::HasSection(std::string_view section) const {
    section = TrimView(section);
    for (const Section& s : sections_)
        if (ascii::EqualsNoCase(s.name, section))
            return true;
    return false;
}

std::string ProfileString(const IniFile& ini, std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::size_t bufferSize) {
    // With no room even for the 0 byte the answer is empty; a bufferSize of 4 cuts "hello" to
    // "hel".
    if (bufferSize == 0)
        return std::string();
    const auto value = ini.Find(section, key);
    // Windows trims the trailing blanks of a default as well.
    std::string text = value ? *value : std::string(TrimView(defaultValue));
    if (text.size() > bufferSize - 1)
        text.resize(bufferSize - 1);
    return text;
}

int ProfileInt(const IniFile& ini, std::string_view section, std::string_view key, int defaultValue) {
    const auto value = ini.Find(section, key);
    // An empty value counts as missing, so "n=" gives the default and not Atoi's 0.
    if (!value || value->empty())
        return defaultValue;
    return crt::Atoi(*value);
}

} // namespace platform

namespace {

using platform::IniFile;

bool BreaksLine(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool IsHeaderFor(std::string_view line, std::string_view section) {
    const auto name = platform::SectionName(line);
    return name && ascii::EqualsNoCase(*name, section);
}

bool IsBlank(std::string_view line) {
    return platform::TrimView(line).empty();
}

// The lines with the key set; the first line may carry a byte-order mark.
std::vector<std::string> WithKeySet(std::vector<std::string> lines, std::string_view section,
                                    std::string_view key, std::string_view value) {
    const std::string newLine = std::string(key) + "=" + std::string(value);
    auto parsed = [&](std::size_t i) {
        // Only the first line can carry the byte-order mark, so only it is stripped to find a
        // header; the mark stays in the line written back.
        return i == 0 ? platform::WithoutBom(lines[0]) : std::string_view(lines[i]);
    };
    std::size_t header = 0;
    while (header < lines.size() && !IsHeaderFor(parsed(header), section))
        ++header;
    // No such header: a new section holding just this key is appended at the end of the file.
    if (header == lines.size()) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(newLine);
        return lines;
    }
    std::size_t lastFilled = header;
    // The section ends at the next header or at the end. The first key of the name, compared
    // without case, is replaced as a whole line, so its old spacing and quotes go.
    for (std::size_t i = header + 1; i < lines.size() && !platform::SectionName(lines[i]); ++i) {
        if (const auto kv = platform::ParseKeyLine(lines[i]); kv && ascii::EqualsNoCase(kv->key, key)) {
            lines[i] = newLine;
            return lines;
        }
        if (!IsBlank(lines[i]))
            lastFilled = i;
    }
    // A new key goes after the section's last non-blank line, so blank lines between sections
    // stay: [A], x=1, blank, [B] with y=2 becomes [A], x=1, y=2, blank, [B].
    lines.insert(lines.begin() + std::ptrdiff_t(lastFilled + 1), newLine);
    return lines;
}

} // namespace

DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName) {
    if (!buffer || size == 0)
        return 0;
    // The text is at most size - 1 bytes, so the 0 byte after it fits; the count returned leaves
    // that byte out.
    const CString text = GetPrivateProfileString(section, key, defaultValue, size, fileName);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return DWORD(text.size());
}

CString GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, DWORD bufferSize,
                                LPCTSTR fileName) {
    // A null section, key or file name skips the file, so the default is returned, cut like any
    // value.
    const IniFile ini = (section && key && fileName) ? IniFile::Load(fileName) : IniFile();
    return CString(platform::ProfileString(ini, section ? section : "", key ? key : "",
                                           defaultValue ? defaultValue : "", bufferSize));
}

UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR fileName) {
    // The default is converted to UINT just as a found value is.
    if (!section || !key || !fileName)
        return UINT(defaultValue);
    return UINT(platform::ProfileInt(IniFile::Load(fileName), section, key, defaultValue));
}

BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName) {
    if (!section || !key || !value || !fileName)
        return FALSE;
    const std::string_view s = platform::TrimView(section);
    const std::string_view k = platform::TrimView(key);
    // Names are checked after trimming, as reads compare them. The value is written untrimmed;
    // reads trim it again.
    if (s.empty() || k.empty() || BreaksLine(s) || s.find(']') != std::string_view::npos || BreaksLine(k) ||
        k.find('=') != std::string_view::npos || k.front() == '[' || k.front() == ';' || BreaksLine(value)) {
        errno = EINVAL;
        return FALSE;
    }
    std::vector<std::string> lines;
    // ReadAll fails alike for a missing, unreadable or oversized file. lstat tells a missing file,
    // which starts empty and gets created, from one that exists and must be kept. As lstat does
    // not follow links, a link at the name is no regular file and gives EINVAL.
    if (const auto text = textfile::ReadAll(fileName, platform::kMaxIniFileBytes)) {
        lines = textfile::SplitLines(*text);
    } else if (struct stat info{}; ::lstat(fileName, &info) == 0) {
        // There but unreadable (a dangling link too): never replace it with one key.
        errno = S_ISREG(info.st_mode) && std::size_t(info.st_size) > platform::kMaxIniFileBytes ? EFBIG
                : S_ISREG(info.st_mode)                                                         ? EACCES
                                                                                                : EINVAL;
        return FALSE;
    }
    lines = WithKeySet(std::move(lines), s, k, value);
    textfile::AtomicWriter writer(fileName);
    if (writer.Open()) {
        for (const std::string& line : lines)
            writer.WriteLine(line);
        if (writer.Commit())
            return TRUE;
    }
    // The writer's errno covers a failed Open, line write or Commit alike.
    errno = writer.ErrorNumber();
    return FALSE;
}
