#include "app/core/SettingsFiles.h"

#include "app/core/LumaqApp.h"
#include "core/Folders.h"

#include <filesystem>

namespace app {

CString AppConfigFilePath(const CString& appFolder) {
    return CString(platform::JoinPath(appFolder, "AppConfig.ini"));
}

CString LanguageFilePath(const CString& appFolder) {
    return CString(platform::JoinPath(appFolder, "Language.ini"));
}

namespace {

std::filesystem::file_type TypeAt(const CString& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path.Str(), ec).type();
}

// "<path> is a symbolic link and is <what>. <consequence>" for anything at
// the name but a regular file; empty for a regular file or nothing.
CString NotRegularFileMessage(const CString& path, const char* what, const char* consequence) {
    const auto type = TypeAt(path);
    if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found ||
        type == std::filesystem::file_type::none)
        return CString();
    const char* kind = type == std::filesystem::file_type::symlink ? "a symbolic link" : "not a regular file";
    return path + " is " + kind + " and is " + what + ". " + consequence;
}

} // namespace

bool HoldsAppConfig(const CString& folder) {
    const auto type = TypeAt(AppConfigFilePath(folder));
    return !folder.IsEmpty() && type != std::filesystem::file_type::not_found &&
           type != std::filesystem::file_type::none;
}

CString ChooseAppFolder(const CString& startFolder, const CString& programFolder) {
    return !HoldsAppConfig(startFolder) && HoldsAppConfig(programFolder) ? programFolder : startFolder;
}

CString MissingAppConfigMessage(const CString& startFolder, const CString& programFolder) {
    return "AppConfig.ini and Language.ini were found neither in the start-up folder " + startFolder +
           " nor in the program's folder " + programFolder +
           ". The program runs with its built-in settings and English texts.";
}

CString UnusableAppConfigMessage(const CString& path, const ProfileReader& ini) {
    if (CString message =
            NotRegularFileMessage(path, "not read", "The program runs with its built-in settings.");
        !message.IsEmpty())
        return message;
    if (TypeAt(path) == std::filesystem::file_type::regular && !ini.HasSection("CONFIG"))
        return path + " holds no [CONFIG] section: it is damaged or no settings file. The program runs with "
                      "its built-in settings.";
    return CString();
}

CString UnusableSettingsMessage(const CString& path) {
    return NotRegularFileMessage(path, "neither read nor written",
                                 "The program runs with its default folders and language.");
}

CString UnusableLanguageFileMessage(const CString& path) {
    return NotRegularFileMessage(path, "not read", "The program shows its English texts.");
}

CString ProfileReader::Text(const char* section, const char* key, const char* defaultValue,
                            int longest) const {
    return CString(platform::ProfileString(ini_, section, key, defaultValue, std::size_t(longest) + 1));
}

CString ProfileReader::Path(const char* section, const char* key, const char* defaultValue,
                            int longest) const {
    CString path = Text(section, key, defaultValue, longest);
    path.Replace('\\', '/');
    return path;
}

int ProfileReader::Int(const char* section, const char* key, int defaultValue) const {
    return platform::ProfileInt(ini_, section, key, defaultValue);
}

bool IsUnexpandedDefaultHostDir(const CString& path) {
    return path.Find("<My Documents>\\Quorix\\data") >= 0 || path.Find("<My Documents>/Quorix/data") >= 0;
}

void CreateFolderOfSetting(const CString& path) {
    if (path.Find(kMyDocuments) >= 0 || path.Find(kMySettings) >= 0)
        return;
    CLumaqAppApp::CreateDirectoryPath(path);
}

CString ExpandPlaceholder(const CString& path, const char* placeholder,
                          const std::optional<std::string>& folder) {
    CString result = path;
    if (folder)
        result.Replace(placeholder, folder->c_str());
    return result;
}

} // namespace app
