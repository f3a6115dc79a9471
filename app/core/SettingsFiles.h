#pragma once
// Where the program's INI files are and how their values are read: text
// values cut to their longest length, path values with "\" turned into "/"
// so Windows-style settings and the shipped defaults work.
#include "core/CString.h"
#include "core/Profile.h"

namespace app {

constexpr const char* kDefaultSettingsDir = "<My Settings>\\Quorix";
constexpr const char* kDefaultHostDir = "<My Documents>\\Quorix\\data";
constexpr const char* kMyDocuments = "<My Documents>";
constexpr const char* kMySettings = "<My Settings>";

CString AppConfigFilePath(const CString& appFolder);
CString LanguageFilePath(const CString& appFolder);

// Anything stands at the folder's AppConfig.ini name, a regular file or not
// (what is no regular file is then reported, not passed over).
bool HoldsAppConfig(const CString& folder);
// The folder of AppConfig.ini, Language.ini and the logo: the start-up
// folder, unless only the program's own folder holds AppConfig.ini.
CString ChooseAppFolder(const CString& startFolder, const CString& programFolder);
// The warning when neither folder holds AppConfig.ini.
CString MissingAppConfigMessage(const CString& startFolder, const CString& programFolder);

// One INI file, parsed once, read with the profile rules.
class ProfileReader {
  public:
    explicit ProfileReader(const CString& path) : ini_(platform::IniFile::Load(path)) {}
    bool HasSection(const char* section) const { return ini_.HasSection(section); }
    // At most longest bytes.
    CString Text(const char* section, const char* key, const char* defaultValue, int longest) const;
    // Text with every "\" turned into "/".
    CString Path(const char* section, const char* key, const char* defaultValue, int longest) const;
    int Int(const char* section, const char* key, int defaultValue) const;

  private:
    platform::IniFile ini_;
};

// The warnings for a settings file the program cannot use; empty when there
// is nothing to say. A symbolic link (never followed, dangling or not), a
// FIFO, a folder or a device at the file's name is named as such, as the
// writers name it (NotAFileSubject): it is not read, and Settings.ini not
// written either.
// AppConfig.ini (path, as parsed into ini): also a file that holds no
// [CONFIG] section (damaged).
CString UnusableAppConfigMessage(const CString& path, const ProfileReader& ini);
CString UnusableSettingsMessage(const CString& path);
CString UnusableLanguageFileMessage(const CString& path);

// The warnings for a folder of the program that does not stand after its
// expansion made it: the settings folder, the data folder. They name what
// is in its way (a file, FIFO or link at its name or at a folder above it)
// or the system's reason (a name too long, no permission). Each makes the
// folder when it is missing; empty when it stands, and for a folder that
// still holds a placeholder (no home folder to expand it into).
CString UnmadeSettingsFolderMessage(const CString& folder);
CString UnmadeDataFolderMessage(const CString& folder);

// The host folder still holds the unexpanded default data folder.
bool IsUnexpandedDefaultHostDir(const CString& path);
// Creates the folder of a setting; a path that still holds a placeholder
// (no home folder to expand it into) is left alone.
void CreateFolderOfSetting(const CString& path);
// Every occurrence of the placeholder replaced by the folder. A path that
// holds it names no folder while the folder is unknown (no home folder):
// empty, never a path with the placeholder in it.
CString ExpandPlaceholder(const CString& path, const char* placeholder,
                          const std::optional<std::string>& folder);

} // namespace app
