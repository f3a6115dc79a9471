#pragma once
// INI files with the rules of the Windows profile functions: section and key
// names compared without regard to (ASCII) case, blanks around names and
// values trimmed, one pair of surrounding quotes removed, the first section
// and the first key of a name count. A value is the default only when its
// key is missing. Writes replace one key in place, create the file and the
// section when missing, and keep every other line. An INI file is outside
// input: any bytes, long lines or a missing "]" are read without harm.
#include "core/CString.h"
#include "core/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Settings and language files are far smaller; a longer one is read as
// missing (and never rewritten), so a file that grows without end costs nothing.
inline constexpr std::size_t kMaxIniFileBytes = std::size_t(4) << 20;

// An INI text parsed once, for many reads.
class IniFile {
  public:
    IniFile() = default;
    explicit IniFile(std::string_view text);
    // Empty when the file is missing, cannot be read or is longer than kMaxIniFileBytes.
    static IniFile Load(const std::string& path);

    // The value (trimmed, one pair of quotes removed), or nullopt when the
    // section or key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;

  private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys; // key, value
    };
    std::vector<Section> sections_;
};

// GetPrivateProfileString on a parsed file: the value, or the default
// (trailing blanks trimmed) for a missing key, cut to bufferSize - 1 bytes.
std::string ProfileString(const IniFile& ini, std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::size_t bufferSize);
// GetPrivateProfileInt on a parsed file: leading blanks, an optional sign and
// the leading digits, saturating on overflow; text without digits gives 0;
// the default for a missing key or an empty value.
int ProfileInt(const IniFile& ini, std::string_view section, std::string_view key, int defaultValue);

} // namespace platform

// Copies the value (or the default) cut to size - 1 bytes with a 0 byte
// after it; returns the number of bytes copied.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName);
// The same, as a string: the value cut to bufferSize - 1 bytes.
CString GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, DWORD bufferSize,
                                LPCTSTR fileName);
// The value as an integer; the default when the key is missing or its value empty.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR fileName);
// Writes key=value into the section. FALSE when the file cannot be written
// or a name or the value would break the line structure (a line break, or
// "=" and a leading "[" in a key); errno then says why, as the system's last
// error would (EINVAL for such a name or value).
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName);
