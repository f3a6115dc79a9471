#pragma once
// The desktop program's one application object: the configuration from
// AppConfig.ini, the per-user state from Settings.ini, the folders decided at
// start-up, the language tables, and the shared validators and utilities.
// Pages reach it through LumaqApp() and read its members directly; they write
// Settings.ini only through the settings writers below.
#include "app/core/HostFolder.h"
#include "app/core/StringIds.h"
#include "app/core/UiTexts.h"
#include "core/CString.h"
#include "core/Collections.h"
#include "core/WinApp.h"

#include <cstdint>
#include <functional>

namespace app {

class ProfileReader;

class CLumaqAppApp : public CWinApp {
  public:
    // Constructing the object makes it the current application object (see
    // CWinApp). The members hold the defaults that a start-up without any
    // INI file gives; the start-up sequence sets every value.
    CLumaqAppApp();

    // The start-up sequence: trace file, AppConfig.ini, folders, Settings.ini,
    // language tables, then the main dialog when a runner is installed.
    // Always FALSE, which ends the program.
    BOOL InitInstance() override;

    // The window layer installs what runs the main dialog after the start-up.
    void SetMainDialogRunner(std::function<void()> runner) { m_runMainDialog = std::move(runner); }

    // --- AppConfig.ini [CONFIG] and [LOG] ---
    CString m_strGageName = "RVK-27";
    CString m_strAppTitle = "Quorix";
    CString m_strLogoBitmapPath; // application folder, "/", LogoBitmapFileName; "" without one
    CString m_strGageModel1 = "RVK-27";
    CString m_strGageModel2;
    CString m_strGageModel3;
    CString m_strGageModel4;
    // "Vevoz Ovevivodi Zadu", "Monochrome Corrosion Gage", "Color Precision Gage",
    // "Monochrome Precision Gage", "ZENTA 9", "ZENTA 7", "ZENTA FD", "Magnetic Gage".
    static constexpr int kProductCount = 8;
    CString m_strProductNames[kProductCount];
    // "Corrosion Gage Excel Interface", "Precision Gage Excel Interface",
    // "Magnetic Gage Excel Interface", "FD Excel Interface".
    static constexpr int kExcelProductCount = 4;
    CString m_strExcelProductNames[kExcelProductCount];
    int m_nDebug = 0;
    int m_nShowFileTransferTabOnly = 0;
    int m_nWaitAfterSendingFileReadCommand = 1000; // ms
    int m_nReadTimeout = 1000;                     // ms
    int m_nQVRXFileConvert = 0;
    int m_nWaitAfterSendingFileWriteCommand = 2000; // ms
    int m_nWaitMultipleFileTransfer = 1000;         // ms
    int m_nWaitBetweenReadCommandRetry = 1000;      // ms
    int m_nWaitAfterReceiveOK = 0;                  // microseconds; 0 or less = no wait
    int m_nWaitBeforeTerm = 0;                      // microseconds
    int m_nFileCreate = 0;
    int m_nFileMerge = 0;
    int m_nTerminal = 0;
    int m_nPreferences = 0;
    int m_nExcelInterface = 0;
    int m_nFileConverter = 0;

    // --- folders and languages ---
    CString m_strAppFolder;            // where AppConfig.ini and Language.ini are read
    CString m_strProgramFolder;        // the program file's folder; empty when not known
    HostFolders m_hostFolders;         // the start-up folder: every relative host folder hangs here
    CString m_strLanguageCode = "ENU"; // Settings.ini [Language] Default
    CString m_strSupportedLanguages;   // Language.ini [Language] Supported as read
    CStringArray m_arrLanguageNames;   // display names in the order of Supported
    // The interface-text table, parallel to UiTextEntries(); read with GetUiText.
    CStringArray m_strUiText;
    int m_nUserVelocity = 0;
    int m_nDataLogger = 1;
    CString m_strHostDirPath;                  // Settings.ini [CONFIG] HostDirPath
    CString m_strSettingsFolder;               // expanded DefaultSettingsDirPath
    int m_bBeforeVista = 0;                    // always 0 on this platform
    CString m_strDownloadDirPath;              // Settings.ini [CONFIG] DownloadDirPath
    CString m_strMediaType;                    // Settings.ini [CONFIG] MediaType
    CString m_strDataFolder;                   // expanded DefaultHostDirPath
    int m_nWaitAfterMorvaBootDownload = 10000; // ms
    CMapStringToString m_mapLanguageNames{10}; // language code -> display name
    CMapStringToString m_mapMessages{10};      // "IDS_..." key -> text of the current language

    // --- settings ---
    // The settings folder, "/", "Settings.ini"; built afresh for every use.
    // Empty without a settings folder (no home folder to put it in).
    CString GetSettingsFilePath() const;
    // The data folder the pages' file dialogs open in: the host folder, or
    // while none is set the "data" sub-folder of the current directory.
    CString FileDialogFolder() const;
    // Sets m_strHostDirPath to the folder made absolute by m_hostFolders, as
    // every path is built from it.
    void SetHostDirPath(const CString& path);
    // Each writes one Settings.ini key at once, then sets the member (also
    // when the write failed). True when Settings.ini holds the value
    // afterwards (written, or held already); a value it cannot take is lost
    // at the end of the session, which the first such loss of a session says
    // in a warning naming the file and why (unless the start warned of
    // Settings.ini or its folder). The host folder is made absolute first
    // (SetHostDirPath), and written so.
    bool SaveHostDirPath(const CString& path);
    // Writes [CONFIG] HostDirPath only, made absolute, and leaves
    // m_strHostDirPath as it is: a folder typed on the transfer page is that
    // page's until it is picked, and the next start's.
    bool SaveNextHostDirPath(const CString& path);
    bool SaveMediaType(const CString& mediaType);
    bool SaveDownloadDirPath(const CString& path);
    // Writes [Language] Default only: the language in use changes at the next start.
    bool SaveLanguage(const CString& code);
    // Replaces every "<My Documents>" by the documents folder, stores the
    // result in m_strDataFolder, creates it and returns it. Without a
    // documents folder (no home folder) a path with the placeholder is "".
    CString ExpandMyDocumentsPath(const CString& path);
    // Replaces every "<My Settings>" by the settings base folder, creates the
    // folder and returns it; "" as above.
    CString ExpandMySettingsPath(const CString& path);

    // --- language tables and message lookup ---
    // Loads the language list, the interface texts and the messages from
    // Language.ini for the language of Settings.ini.
    void LoadLanguageStrings();
    // The text of a message key in the current language; the built-in English
    // string of builtInId when the stored text is empty or the key is missing.
    CString GetMessageText(const CString& key, int builtInId) const;
    // An entry of the interface-text table; empty for an unknown entry.
    const CString& GetUiText(UiGroup group, std::string_view key) const;

    // --- input validators ---
    // Every byte a digit, "." or blank; the empty (or null) text counts as numeric.
    static BOOL IsNumericText(const char* text);
    static BOOL IsNumericText(const CString& text);
    // 1 for A, 26 for Z, 27 for AA, 702 for ZZ; numeric text by its decimal value.
    static int LabelToNumber(const CString& text);
    static BOOL IsFileNameChar(char c);
    static BOOL IsFileNameCharOrDot(char c);
    static BOOL IsIdChar(char c);
    // The file-name checks only answer; the caller shows the message.
    static BOOL IsValidCsvFileName(const CString& name, int maxLength);
    static BOOL IsValidCsvFileNameUpper(const CString& name, int maxLength);
    static BOOL IsValidTxtFileName(const CString& name, int maxLength);
    // The largest row or column number ValidateStartEndValue accepts.
    static constexpr int kLargestStartEndValue = 5000;
    // These show their own message box when they answer FALSE.
    BOOL ValidateStartEndValue(const CString& value, const CString& product) const;
    BOOL ValidateGaugeId(const CString& text) const;
    BOOL ValidateLocationLabel(const CString& text) const;
    BOOL ValidateFieldText(const CString& text) const;
    BOOL ValidateManualId(const CString& text) const;
    BOOL ValidateStepValue(const CString& text) const;
    // Dimension ID checks: 0 when valid, else the code of the first failed
    // test (first dimension 1-5, second 6-10, third 11-15); the caller shows
    // the matching CheckMessages entry. prefix and the end IDs may be null.
    static int CheckFirstDimensionIds(const char* prefix, const char* startId, const char* endId);
    static int CheckSecondDimensionIds(const char* prefix, const char* firstStartId, const char* firstEndId,
                                       const char* secondStartId, const char* secondEndId);
    static int CheckSecondDimensionIdsEx(const char* prefix, const char* firstStartId, const char* firstEndId,
                                         const char* secondStartId, const char* secondEndId,
                                         unsigned extraLength);
    static int CheckThirdDimensionIds(const char* prefix, const char* firstStartId, const char* firstEndId,
                                      const char* secondStartId, const char* secondEndId,
                                      const char* thirdStartId, const char* thirdEndId);

    // --- timing and folders ---
    // Busy-waits at least that many microseconds on the replaceable clock
    // (at most kLongestWaitMicroseconds, about 146,000 years).
    static constexpr std::uint64_t kLongestWaitMicroseconds = std::uint64_t(INT64_MAX) / 2000;
    static void WaitMicroseconds(std::uint64_t microseconds);
    // Creates every missing level of the path; TRUE when the path is then a folder.
    static BOOL CreateDirectoryPath(const CString& path);

  private:
    // Writes one Settings.ini key for the Save members, as they say.
    bool SaveSetting(const char* section, const char* key, const CString& value);

    void ReadAppConfig(const ProfileReader& appConfig);
    // Each false when the folder AppConfig.ini names cannot be had for want
    // of a home folder.
    bool DecideSettingsFolder(const ProfileReader& appConfig);
    bool DecideHostFolders(const ProfileReader& appConfig);

    std::function<void()> m_runMainDialog;
    // The user has been told this session that Settings.ini takes no value.
    bool m_bSettingsNotSavedTold = false;
};

// The current application object (the newest CLumaqAppApp alive). When none
// exists, a process-wide one with the defaults is made, so callers never
// meet a null object.
CLumaqAppApp& LumaqApp();

// The high-resolution counter in microseconds; only differences mean anything.
std::int64_t GetMicroseconds();

} // namespace app
