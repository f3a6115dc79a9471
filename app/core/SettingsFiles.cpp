#include "app/core/SettingsFiles.h"

#include "app/core/LumaqApp.h"
#include "core/Folders.h"

CString AppConfigFilePath(const CString& appFolder) {
    return CString(platform::JoinPath(appFolder, "AppConfig.ini"));
}

CString LanguageFilePath(const CString& appFolder) {
    return CString(platform::JoinPath(appFolder, "Language.ini"));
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
