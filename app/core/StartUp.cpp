// The start-up sequence: everything the program reads before its main dialog.
#include "app/core/LumaqApp.h"

#include "app/core/SettingsFiles.h"
#include "app/core/TraceLog.h"
#include "core/Folders.h"
#include "core/MessageBox.h"

namespace app {

namespace {

// AppConfig.ini keys of the product display names, in member order.
constexpr const char* kProductKeys[CLumaqAppApp::kProductCount] = {
    "Vevoz Ovevivodi Zadu",
    "Monochrome Corrosion Gage",
    "Color Precision Gage",
    "Monochrome Precision Gage",
    "ZENTA 9",
    "ZENTA 7",
    "ZENTA FD",
    "Magnetic Gage",
};

// The Excel entry names in member order: the magnetic entry comes third.
constexpr const char* kExcelKeys[CLumaqAppApp::kExcelProductCount] = {
    "Corrosion Gage Excel Interface",
    "Precision Gage Excel Interface",
    "Magnetic Gage Excel Interface",
    "FD Excel Interface",
};

// True when there was one to show.
bool WarnIfAny(const CString& warning) {
    // An empty warning means nothing to say: no box is shown, and false lets callers OR the result
    // into a flag.
    if (warning.IsEmpty())
        return false;
    AfxMessageBox(warning, MB_ICONWARNING);
    return true;
}

// A folder AppConfig.ini names that its expansion could not make, as with no
// home folder to put it in.
bool Expanded(const CString& configured, const CString& expanded) {
    // False only for a value that was set but came back empty, e.g. "<My Settings>\Quorix"
    // expanded with no home folder.
    return configured.IsEmpty() || !expanded.IsEmpty();
}

// Empty when both folders could be had.
CString NoHomeFolderMessage(const CLumaqAppApp& app, bool settingsFolder, bool dataFolder) {
    if (settingsFolder && dataFolder)
        return CString();
    // The general sentence comes first, then one sentence for each missing folder after a space:
    // with only the data folder missing, the text is the general one plus the data-folder one.
    CString message = app.GetMessageText("IDS_MSG_NO_HOME_FOLDER", IDS_MSG_NO_HOME_FOLDER);
    if (!settingsFolder)
        message += " " + app.GetMessageText("IDS_MSG_NO_HOME_SETTINGS", IDS_MSG_NO_HOME_SETTINGS);
    if (!dataFolder)
        message += " " + app.GetMessageText("IDS_MSG_NO_HOME_DATA_FOLDER", IDS_MSG_NO_HOME_DATA_FOLDER);
    return message;
}

} // namespace

// Each step relies on the one before: the app folder fixes AppConfig.ini's path, and that file
// gives the settings and data folders. The no-home warning waits until the language strings are
// loaded. The result is always FALSE, after the main dialog, if one is set, has run.
BOOL CLumaqAppApp::InitInstance() {
    StartUpTrace trace;
    trace.Write("Launch first step\n");
    // OLE and ActiveX containment have no counterpart here: nothing can fail.

    const CString startFolder = platform::CurrentDirectory();
    m_hostFolders = HostFolders(startFolder.Str());
    m_strAppFolder = ChooseAppFolder(startFolder, m_strProgramFolder);
    m_strDataFolder.Empty();
    m_nWaitAfterMorvaBootDownload = 0;
    const CString appConfig = AppConfigFilePath(m_strAppFolder);
    CString line;
    line.Format("Before reading config file: %s\n", appConfig.GetString());
    trace.Write(line);

    const ProfileReader ini(appConfig);
    // At most one AppConfig warning. With a known program folder and no AppConfig.ini in the
    // chosen folder, the missing-file message is shown; otherwise the unusable-file check runs. An
    // empty program folder always goes to the second.
    if (!m_strProgramFolder.IsEmpty() && !HoldsAppConfig(m_strAppFolder))
        AfxMessageBox(MissingAppConfigMessage(startFolder, m_strProgramFolder), MB_ICONWARNING);
    else
        WarnIfAny(UnusableAppConfigMessage(appConfig, ini));
    ReadAppConfig(ini);
    line.Format("Read from config file: ExcelInterface=%d\n", m_nExcelInterface);
    trace.Write(line);
    trace.Write("Before OS Version check\n");

    // The platform is always of the newer Windows kind: settings in the settings folder.
    m_bBeforeVista = 0;
    const bool settingsFolder = DecideSettingsFolder(ini);
    line.Format("After Version check - Settings file: %s\n", GetSettingsFilePath().GetString());
    trace.Write(line);

    const bool dataFolder = DecideHostFolders(ini);
    WarnIfAny(UnusableLanguageFileMessage(LanguageFilePath(m_strAppFolder)));
    LoadLanguageStrings();
    WarnIfAny(NoHomeFolderMessage(*this, settingsFolder, dataFolder));
    trace.Write("Before launching app dialog\n");
    // Closed before the dialog; any later trace line goes through AppendTraceLine, which reopens
    // the file for appending.
    trace.Close();

    if (m_runMainDialog)
        m_runMainDialog();
    return FALSE;
}

void CLumaqAppApp::ReadAppConfig(const ProfileReader& ini) {
    m_strGageName = ini.Text("CONFIG", "GageName", "RVK-27", 49);
    m_strAppTitle = ini.Text("CONFIG", "AppTitle", "Quorix", 99);
    // Backslashes become slashes before joining, e.g. "img\logo.bmp" is joined as "img/logo.bmp".
    // An empty key leaves the path empty instead of naming the app folder itself.
    const CString logo = ini.Path("CONFIG", "LogoBitmapFileName", "", 49);
    m_strLogoBitmapPath = logo.IsEmpty() ? CString() : CString(platform::JoinPath(m_strAppFolder, logo));
    m_strGageModel1 = ini.Text("CONFIG", "GageModel1", "RVK-27", 49);
    m_strGageModel2 = ini.Text("CONFIG", "GageModel2", "", 49);
    m_strGageModel3 = ini.Text("CONFIG", "GageModel3", "", 49);
    m_strGageModel4 = ini.Text("CONFIG", "GageModel4", "", 49);
    // Names line up by index with kProductKeys and kExcelKeys, so reordering either table changes
    // which field a key fills.
    for (int i = 0; i < kProductCount; ++i)
        m_strProductNames[i] = ini.Text("CONFIG", kProductKeys[i], "", 49);
    for (int i = 0; i < kExcelProductCount; ++i)
        m_strExcelProductNames[i] = ini.Text("CONFIG", kExcelKeys[i], "", 49);

    // Only Debug comes from [LOG]; every other number is a [CONFIG] key with the default given
    // here.
    m_nDebug = ini.Int("LOG", "Debug", 0);
    m_nShowFileTransferTabOnly = ini.Int("CONFIG", "ShowFileTransferTabOnly", 0);
    m_nUserVelocity = ini.Int("CONFIG", "UserVelocity", 0);
    m_nDataLogger = ini.Int("CONFIG", "DataLogger", 1);
    m_nWaitAfterSendingFileReadCommand = ini.Int("CONFIG", "WaitAfterSendingFileReadCommand", 1000);
    m_nReadTimeout = ini.Int("CONFIG", "ReadTimeout", 1000);
    m_nWaitBetweenReadCommandRetry = ini.Int("CONFIG", "WaitBetweenReadCommandRetry", 1000);
    m_nWaitAfterSendingFileWriteCommand = ini.Int("CONFIG", "WaitAfterSendingFileWriteCommand", 2000);
    m_nWaitMultipleFileTransfer = ini.Int("CONFIG", "WaitMultipleFileTransfer", 1000);
    m_nWaitAfterReceiveOK = ini.Int("CONFIG", "WaitAfterReceiveOK", 0);
    m_nWaitBeforeTerm = ini.Int("CONFIG", "WaitBeforeTerm", 0);
    m_nQVRXFileConvert = ini.Int("CONFIG", "QVRXFileConvert", 0);
    m_nFileCreate = ini.Int("CONFIG", "FileCreate", 0);
    m_nFileMerge = ini.Int("CONFIG", "FileMerge", 0);
    m_nTerminal = ini.Int("CONFIG", "Terminal", 0);
    m_nPreferences = ini.Int("CONFIG", "Preferences", 0);
    m_nExcelInterface = ini.Int("CONFIG", "ExcelInterface", 0);
    m_nFileConverter = ini.Int("CONFIG", "FileConverter", 0);
}

bool CLumaqAppApp::DecideSettingsFolder(const ProfileReader& ini) {
    const CString configured = ini.Path("CONFIG", "DefaultSettingsDirPath", kDefaultSettingsDir, 511);
    m_strSettingsFolder = ExpandMySettingsPath(configured);
    const bool expanded = Expanded(configured, m_strSettingsFolder);
    // Without a folder the start says so (after the language is read).
    m_bSettingsNotSavedTold = WarnIfAny(UnmadeSettingsFolderMessage(m_strSettingsFolder)) || !expanded;
    return expanded;
}

bool CLumaqAppApp::DecideHostFolders(const ProfileReader& ini) {
    // |= keeps the flag from DecideSettingsFolder; a Settings.ini warning, shown before the file
    // is read, also sets it.
    m_bSettingsNotSavedTold |= WarnIfAny(UnusableSettingsMessage(GetSettingsFilePath()));
    const ProfileReader settings(GetSettingsFilePath());
    // Host folder, download folder and media type come from Settings.ini; the boot wait and the
    // default data folder come from AppConfig.ini.
    m_strHostDirPath = settings.Path("CONFIG", "HostDirPath", "", 511);
    m_strDownloadDirPath = settings.Path("CONFIG", "DownloadDirPath", "", 511);
    m_nWaitAfterMorvaBootDownload = ini.Int("CONFIG", "WaitAfterMorvaBootDownload", 10000);

    const CString configured = ini.Path("CONFIG", "DefaultHostDirPath", kDefaultHostDir, 511);
    ExpandMyDocumentsPath(configured);
    WarnIfAny(UnmadeDataFolderMessage(m_strDataFolder));
    // An empty host path, or one still holding the unexpanded default data folder, falls back to
    // the data folder before SetHostDirPath gets it.
    if (m_strHostDirPath.IsEmpty() || IsUnexpandedDefaultHostDir(m_strHostDirPath))
        m_strHostDirPath = m_strDataFolder;
    SetHostDirPath(m_strHostDirPath);
    CreateFolderOfSetting(m_strHostDirPath);
    m_strMediaType = settings.Text("CONFIG", "MediaType", "", 127);
    // False only when a configured default data folder did not expand.
    return Expanded(configured, m_strDataFolder);
}

} // namespace app
