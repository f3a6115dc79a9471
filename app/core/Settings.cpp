// The settings writers and the folder placeholders.
#include "app/core/LumaqApp.h"

#include "app/core/HostFolder.h"
#include "app/core/SettingsFiles.h"
#include "core/Folders.h"
#include "core/Profile.h"

namespace app {

CString CLumaqAppApp::GetSettingsFilePath() const {
    return CString(platform::JoinPath(m_bBeforeVista ? m_strAppFolder : m_strSettingsFolder, "Settings.ini"));
}

CString CLumaqAppApp::FileDialogFolder() const {
    return m_strHostDirPath.IsEmpty() ? CString(platform::JoinPath(platform::CurrentDirectory(), "data"))
                                      : m_strHostDirPath;
}

void CLumaqAppApp::SetHostDirPath(const CString& path) {
    m_strHostDirPath = m_hostFolders.Absolute(path.Str());
}

void CLumaqAppApp::SaveHostDirPath(const CString& path) {
    SetHostDirPath(path);
    WritePrivateProfileString("CONFIG", "HostDirPath", m_strHostDirPath, GetSettingsFilePath());
}

void CLumaqAppApp::SaveMediaType(const CString& mediaType) {
    WritePrivateProfileString("CONFIG", "MediaType", mediaType, GetSettingsFilePath());
    m_strMediaType = mediaType;
}

void CLumaqAppApp::SaveDownloadDirPath(const CString& path) {
    WritePrivateProfileString("CONFIG", "DownloadDirPath", path, GetSettingsFilePath());
    m_strDownloadDirPath = path;
}

void CLumaqAppApp::SaveLanguage(const CString& code) {
    WritePrivateProfileString("Language", "Default", code, GetSettingsFilePath());
}

CString CLumaqAppApp::ExpandMyDocumentsPath(const CString& path) {
    const CString result =
        path.IsEmpty() ? CString() : ExpandPlaceholder(path, kMyDocuments, platform::DocumentsFolder());
    m_strDataFolder = result;
    CreateFolderOfSetting(result);
    return result;
}

CString CLumaqAppApp::ExpandMySettingsPath(const CString& path) {
    const CString result = ExpandPlaceholder(path, kMySettings, platform::SettingsBaseFolder());
    CreateFolderOfSetting(result);
    return result;
}

} // namespace app
