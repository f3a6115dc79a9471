// The settings writers and the folder placeholders.
#include "app/core/LumaqApp.h"

#include "app/core/HostFolder.h"
#include "app/core/OverwriteAndOutcome.h"
#include "app/core/SettingsFiles.h"
#include "app/core/StringIds.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/Profile.h"

#include <cerrno>
#include <cstring>

namespace app {

CString CLumaqAppApp::GetSettingsFilePath() const {
    // With m_bBeforeVista set, Settings.ini lives in the application folder rather than in the
    // settings folder.
    const CString& folder = m_bBeforeVista ? m_strAppFolder : m_strSettingsFolder;
    // No folder is no file: never a relative name, which would follow the current directory.
    return folder.IsEmpty() ? CString() : CString(platform::JoinPath(folder, "Settings.ini"));
}

CString CLumaqAppApp::FileDialogFolder() const {
    // Without a host folder, the path is built from the current directory at each call, so it
    // follows any later directory change.
    return m_strHostDirPath.IsEmpty() ? CString(platform::JoinPath(platform::CurrentDirectory(), "data"))
                                      : m_strHostDirPath;
}

void CLumaqAppApp::SetHostDirPath(const CString& path) {
    m_strHostDirPath = m_hostFolders.Absolute(path.Str());
}

bool CLumaqAppApp::SaveHostDirPath(const CString& path) {
    // The member is set first and passed on. Being absolute already, it comes through the second
    // Absolute call unchanged.
    SetHostDirPath(path);
    return SaveNextHostDirPath(m_strHostDirPath);
}

bool CLumaqAppApp::SaveNextHostDirPath(const CString& path) {
    // Only the file is written; m_strHostDirPath keeps its value.
    return SaveSetting("CONFIG", "HostDirPath", m_hostFolders.Absolute(path.Str()));
}

bool CLumaqAppApp::SaveMediaType(const CString& mediaType) {
    // The member is set after the write whatever its outcome, so the session uses the new value
    // either way.
    const bool saved = SaveSetting("CONFIG", "MediaType", mediaType);
    m_strMediaType = mediaType;
    return saved;
}

bool CLumaqAppApp::SaveDownloadDirPath(const CString& path) {
    const bool saved = SaveSetting("CONFIG", "DownloadDirPath", path);
    m_strDownloadDirPath = path;
    return saved;
}

bool CLumaqAppApp::SaveLanguage(const CString& code) {
    // m_strLanguageCode is not touched, so the tables stay in the current language for this
    // session.
    return SaveSetting("Language", "Default", code);
}

bool CLumaqAppApp::SaveSetting(const char* section, const char* key, const CString& value) {
    const CString path = GetSettingsFilePath();
    // Returns false without a box here.
    if (path.IsEmpty())
        return false; // no settings folder (the start warned when for want of a home)
    if (WritePrivateProfileString(section, key, value, path))
        return true;
    // errno is captured straight after the failed write, before the read-back and the message
    // lookups can overwrite it.
    const int error = errno;
    // Far past any value the settings hold: only an equal text compares equal.
    constexpr int kLongestStored = 1 << 16;
    // A failed write still counts as saved when reading the key back gives the same text, as with
    // a read-only file that already holds the value.
    if (ProfileReader(path).Text(section, key, "", kLongestStored) == value)
        return true; // nothing to lose: the file holds the value already
    // The flag is set before the box, so only the first lost value of a session warns.
    if (!m_bSettingsNotSavedTold) {
        m_bSettingsNotSavedTold = true;
        const platform::EntryKind kind = platform::EntryAt(path.Str()).kind;
        // For a regular file or nothing at the path the reason is the system error text; for
        // another kind it is that kind's name, such as "folder".
        const std::string why = kind == platform::EntryKind::File || kind == platform::EntryKind::None
                                    ? std::string(std::strerror(error))
                                    : EntryKindName(kind);
        AfxMessageBox(GetMessageText("IDS_MSG_SETTINGS_NOT_SAVED", IDS_MSG_SETTINGS_NOT_SAVED) + " " + path +
                          " (" + why + ")",
                      MB_ICONWARNING);
    }
    return false;
}

CString CLumaqAppApp::ExpandMyDocumentsPath(const CString& path) {
    // m_strDataFolder is set even when the result is empty, that is, when the placeholder could
    // not be expanded.
    const CString result =
        path.IsEmpty() ? CString() : ExpandPlaceholder(path, kMyDocuments, platform::DocumentsFolder());
    m_strDataFolder = result;
    CreateFolderOfSetting(result);
    return result;
}

CString CLumaqAppApp::ExpandMySettingsPath(const CString& path) {
    // Unlike the documents variant, no member is set.
    const CString result = ExpandPlaceholder(path, kMySettings, platform::SettingsBaseFolder());
    CreateFolderOfSetting(result);
    return result;
}

} // namespace app
