/*
 * Builds the paths of AppConfig.ini and Language.ini, picks the application folder, and composes
 * the start-up warnings for settings files and folders that cannot be used. It also holds
 * ProfileReader's typed reads and the placeholder helpers. ExpandPlaceholder substitutes a known
 * folder or empties a path it cannot expand, and CreateFolderOfSetting then refuses to make any
 * folder whose path still holds a placeholder. Every message builder returns an empty CString when
 * nothing is wrong, so callers warn only for non-empty text.
 */
#include "app/core/SettingsFiles.h"

#include "app/core/LumaqApp.h"
#include "app/core/OverwriteAndOutcome.h"
#include "core/Folders.h"

#include <cerrno>
#include <cstring>

namespace app {

CString AppConfigFilePath(const CString& appFolder) {
    return CString(platform::JoinPath(appFolder, "AppConfig.ini"));
}

CString LanguageFilePath(const CString& appFolder) {
    return CString(platform::JoinPath(appFolder, "Language.ini"));
}

namespace {

// "<path> (<what stands there>) is <what>. <consequence>", what stands there
// named as the writers name it, for anything at the name but a regular file;
// empty for a regular file or nothing.
CString NotRegularFileMessage(const CString& path, const char* what, const char* consequence) {
    const platform::EntryKind kind = platform::EntryAt(path.Str()).kind;
    // A regular file or a missing entry gives no message; only another kind, such as a folder
    // standing at the name, does.
    if (kind == platform::EntryKind::File || kind == platform::EntryKind::None)
        return CString();
    return NotAFileSubject(path.Str()) + " is " + what + ". " + consequence;
}

bool HoldsPlaceholder(const CString& path) {
    // A placeholder still in the path means it was never expanded, so the text is no real folder.
    return path.Find(kMyDocuments) >= 0 || path.Find(kMySettings) >= 0;
}

// "The <which> <folder> cannot be made: <why>. <consequence>"; empty when it
// stands, is empty or holds a placeholder.
CString UnmadeFolderMessage(const CString& folder, const char* which, const char* consequence) {
    if (folder.IsEmpty() || HoldsPlaceholder(folder))
        return CString();
    // No value means the folder now stands. Otherwise the result names the level where making
    // stopped and its errno.
    const std::optional<platform::FolderNotMade> notMade = platform::MakeFolderPath(folder.Str());
    if (!notMade)
        return CString();
    const platform::EntryKind inTheWay = platform::EntryAt(notMade->level).kind;
    std::string why;
    // EEXIST with a regular file at the level reads "/home/u/data (file) is in its way". Another
    // kind is named through NotAFileSubject, and any other error gives the system text.
    if (notMade->error == EEXIST && inTheWay == platform::EntryKind::File)
        why = notMade->level + " (file) is in its way";
    else if (notMade->error == EEXIST && inTheWay != platform::EntryKind::None)
        why = NotAFileSubject(notMade->level) + " is in its way";
    else
        why = std::strerror(notMade->error);
    return CString("The ") + which + " " + folder + " cannot be made: " + why + ". " + consequence;
}

} // namespace

bool HoldsAppConfig(const CString& folder) {
    // Any kind of entry named AppConfig.ini counts, so a folder of that name also marks the folder
    // as holding it.
    return !folder.IsEmpty() &&
           platform::EntryAt(AppConfigFilePath(folder).Str()).kind != platform::EntryKind::None;
}

CString ChooseAppFolder(const CString& startFolder, const CString& programFolder) {
    // The program folder wins only when the start folder lacks AppConfig.ini and the program
    // folder has it. When neither has it, the start folder is kept.
    return !HoldsAppConfig(startFolder) && HoldsAppConfig(programFolder) ? programFolder : startFolder;
}

CString MissingAppConfigMessage(const CString& startFolder, const CString& programFolder) {
    return "AppConfig.ini and Language.ini were found neither in the start-up folder " + startFolder +
           " nor in the program's folder " + programFolder +
           ". The program runs with its built-in settings and English texts.";
}

CString UnusableAppConfigMessage(const CString& path, const ProfileReader& ini) {
    // A non-file entry is reported first. Then an existing file without a [CONFIG] section is
    // reported, and a missing file gives no message here.
    if (CString message =
            NotRegularFileMessage(path, "not read", "The program runs with its built-in settings.");
        !message.IsEmpty())
        return message;
    if (platform::EntryAt(path.Str()).kind == platform::EntryKind::File && !ini.HasSection("CONFIG"))
        return path + " holds no [CONFIG] section: it is damaged or no settings file. The program runs with "
                      "its built-in settings.";
    return CString();
}

CString UnusableSettingsMessage(const CString& path) {
    return NotRegularFileMessage(path, "neither read nor written",
                                 "The program runs with its default folders and language.");
}

CString UnmadeSettingsFolderMessage(const CString& folder) {
    return UnmadeFolderMessage(folder, "settings folder",
                               "Settings.ini is neither read nor written. The program runs with its default "
                               "folders and language.");
}

CString UnmadeDataFolderMessage(const CString& folder) {
    return UnmadeFolderMessage(folder, "data folder", "Nothing can be saved in it.");
}

CString UnusableLanguageFileMessage(const CString& path) {
    return NotRegularFileMessage(path, "not read", "The program shows its English texts.");
}

CString ProfileReader::Text(const char* section, const char* key, const char* defaultValue,
                            int longest) const {
    // The size passed is one more than longest, a buffer size that leaves room for the terminator.
    return CString(platform::ProfileString(ini_, section, key, defaultValue, std::size_t(longest) + 1));
}

CString ProfileReader::Path(const char* section, const char* key, const char* defaultValue,
                            int longest) const {
    CString path = Text(section, key, defaultValue, longest);
    // Backslashes become slashes, so "<My Documents>\Quorix\data" reads as "<My
    // Documents>/Quorix/data".
    path.Replace('\\', '/');
    return path;
}

int ProfileReader::Int(const char* section, const char* key, int defaultValue) const {
    return platform::ProfileInt(ini_, section, key, defaultValue);
}

bool IsUnexpandedDefaultHostDir(const CString& path) {
    // Both separators are tested because the path may have been read as written or through Path.
    return path.Find("<My Documents>\\Quorix\\data") >= 0 || path.Find("<My Documents>/Quorix/data") >= 0;
}

void CreateFolderOfSetting(const CString& path) {
    if (HoldsPlaceholder(path))
        return;
    CLumaqAppApp::CreateDirectoryPath(path);
}

CString ExpandPlaceholder(const CString& path, const char* placeholder,
                          const std::optional<std::string>& folder) {
    CString result = path;
    // With a known folder every occurrence is replaced. Without one, a path holding the
    // placeholder becomes empty, so "<My Settings>/Quorix" gives "", while a path without it is
    // returned unchanged.
    if (folder)
        result.Replace(placeholder, folder->c_str());
    else if (result.Find(placeholder) >= 0)
        result.Empty();
    return result;
}

} // namespace app
