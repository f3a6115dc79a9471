/*
 * Checks how the application object loads its language tables from Language.ini in the program's
 * folder, and how GetUiText and GetMessageText fall back to the built-in English texts. Each test
 * writes a Language.ini through the fixture, builds a fresh CLumaqAppApp and calls Load. Load
 * points both the program and settings folders at the fixture's program folder before
 * LoadLanguageStrings, so a language code written to Settings.ini lands beside Language.ini. The
 * shipped-file test compares the resource Language.ini with the built-in tables key by key, and
 * the last test pins a few built-in strings by id.
 */
#include "AppFixture.h"

#include <map>

#include "app/core/OpenFailureMessage.h"
#include "app/core/StringTable.h"
#include "core/FormatText.h"
#include "core/Profile.h"

namespace {

class LanguageTables : public AppFixture {
  protected:
    // Loads with the language code given in Settings.ini (none: the default).
    void Load(app::CLumaqAppApp& app, const char* code = nullptr) {
        // Both folders are set by hand rather than through InitInstance, so no AppConfig.ini is
        // needed and the Settings.ini written below is the one GetSettingsFilePath names in the
        // program's folder.
        app.m_strAppFolder = appFolder;
        app.m_strSettingsFolder = appFolder;
        // With no code, Settings.ini is never written, so the language stays the default, which
        // the first test expects to be ENU.
        if (code)
            WritePrivateProfileString("Language", "Default", code, app.GetSettingsFilePath());
        app.LoadLanguageStrings();
    }
    // Copies the loaded names into a std::vector so that EXPECT_EQ can compare them with a braced
    // list and print both on failure.
    static std::vector<std::string> Names(const app::CLumaqAppApp& app) {
        return std::vector<std::string>(app.m_arrLanguageNames.begin(), app.m_arrLanguageNames.end());
    }
};

// With no Language.ini, the name list and the name map stay empty and every lookup comes from the
// built-in tables.
TEST_F(LanguageTables, WithoutLanguageIniEverythingIsEnglish) {
    app::CLumaqAppApp app;
    Load(app);
    EXPECT_EQ(app.m_strLanguageCode, "ENU");
    EXPECT_EQ(app.m_arrLanguageNames.GetSize(), 0);
    EXPECT_EQ(app.m_mapLanguageNames.GetCount(), 0);
    // GetUiText looks a key up within the given group: IDC_BTN_DATAVIEW is an entry of the
    // transfer page, so the data view's group gives an empty text for it.
    EXPECT_EQ(app.GetUiText(app::UiGroup::DataView, "IDC_BTN_DATAVIEW"), ""); // not an entry of that group
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileTransfer, "IDC_BTN_DATAVIEW"), "Data &View");
    EXPECT_EQ(app.GetUiText(app::UiGroup::DataView, "IDC_BTN_DATAVIEW_CLOSE"), "&Close");
    EXPECT_EQ(app.GetUiText(app::UiGroup::FolderPicker, "IDOK"), "OK");
    EXPECT_EQ(app.GetUiText(app::UiGroup::CheckMessages, "IDS_MSG_FILECREATE_VALUE_STEP"),
              "Valid Step value 1-100");
    // every message key is stored, empty, and looks up its built-in text
    EXPECT_EQ(app.m_mapMessages.GetCount(), int(app::MessageKeys().size()));
    // Seeded with "x" so that the check below proves Lookup overwrote it with the stored empty
    // text.
    CString stored = "x";
    EXPECT_TRUE(app.m_mapMessages.Lookup("IDS_ERR_FILEOPEN", stored));
    EXPECT_EQ(stored, "");
    EXPECT_EQ(app.GetMessageText("IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN), "Error opening file");
    // This key's built-in text is empty, so with no language file its lookup gives an empty
    // string.
    EXPECT_EQ(app.GetMessageText("IDS_ERR_USBOPEN_TIP", app::IDS_ERR_USBOPEN_TIP), "");
}

// A DEU table that sets some keys, leaves some empty and omits the rest. An empty interface text
// stays empty, while an empty message falls back to English.
TEST_F(LanguageTables, MissingTextsFallBackToEnglishPerKey) {
    // Lines end in \r\n here; the supported-list test uses bare \n, so both endings are covered.
    WriteAppFile("Language.ini", "[Language]\r\nSupported=ENU,DEU\r\n"
                                 "[Language Definition]\r\nENU=English\r\nDEU=Deutsch\r\n"
                                 "[DEU]\r\n"
                                 "IDC_BTN_EXPORT=E&xportieren\r\n"
                                 "IDC_BTN_IMPORT=\r\n"
                                 "IDOK=&Schliessen\r\n"
                                 "IDS_ERR_FILEOPEN=\r\n"
                                 "IDS_MSG_FILEEXISTS=Datei existiert. Ersetzen?\r\n"
                                 "IDS_ERR_USBOPEN_TIP=Ist %s an?\r\n"
                                 "IDS_MSG_ID_CANNOT_BE_BLANK=\r\n"
                                 "IDS_MSG_ID_DUPLICATE_STRING=Doppelte Id\r\n");
    app::CLumaqAppApp app;
    Load(app, "DEU");
    EXPECT_EQ(app.m_strLanguageCode, "DEU");
    // Names follow the order of Supported, each code mapped through [Language Definition].
    EXPECT_EQ(Names(app), (std::vector<std::string>{"English", "Deutsch"}));
    // a missing interface text is English, an empty one stays empty
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileTransfer, "IDC_BTN_DATAVIEW"), "Data &View");
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileTransfer, "IDC_BTN_EXPORT"), "E&xportieren");
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileTransfer, "IDC_BTN_IMPORT"), "");
    // the folder picker's IDOK is no longer the data view's Close
    EXPECT_EQ(app.GetUiText(app::UiGroup::FolderPicker, "IDOK"), "&Schliessen");
    EXPECT_EQ(app.GetUiText(app::UiGroup::DataView, "IDC_BTN_DATAVIEW_CLOSE"), "&Close");
    // The same key can carry a different built-in text in each group: the merge page's
    // IDC_BTN_HOST_DIR has no mnemonic, the transfer page's has one.
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileMerge, "IDC_BTN_HOST_DIR"), "Select Directory");
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileTransfer, "IDC_BTN_HOST_DIR"), "Select &Directory");
    // an empty or missing message is the built-in English one
    EXPECT_EQ(app.GetMessageText("IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN), "Error opening file");
    EXPECT_EQ(app.GetMessageText("IDS_STR_FILEOPENTITLE", app::IDS_STR_FILEOPENTITLE), "Select File to Open");
    EXPECT_EQ(app.GetMessageText("IDS_MSG_FILEEXISTS", app::IDS_MSG_FILEEXISTS),
              "Datei existiert. Ersetzen?");
    EXPECT_EQ(app.GetMessageText("IDS_ERR_USBOPEN_TIP", app::IDS_ERR_USBOPEN_TIP), "Ist %s an?");
    // Check messages are read through GetUiText, yet an empty entry still falls back to English,
    // as a message does, while a non-empty one is taken as given.
    EXPECT_EQ(app.GetUiText(app::UiGroup::CheckMessages, "IDS_MSG_ID_CANNOT_BE_BLANK"), "Id cannot be blank");
    EXPECT_EQ(app.GetUiText(app::UiGroup::CheckMessages, "IDS_MSG_ID_DUPLICATE_STRING"), "Doppelte Id");
    // a key that is not loaded always gives its built-in text
    EXPECT_EQ(
        app.GetMessageText("IDS_MSG_STARTING_NUMERICALPHA_ERROR", app::IDS_MSG_STARTING_NUMERICALPHA_ERROR),
        "Starting Numeric / Alpha cannot be empty");
}

// Supported is split at commas without trimming. Empty items are dropped, a repeated code stays in
// the name list but shares one map entry, and a code with no definition is named UNKNOWN.
TEST_F(LanguageTables, SupportedListTakesItemsAsWrittenAndSkipsEmptyOnes) {
    struct Case {
        const char* supported;
        std::vector<std::string> names;
        // The number of distinct codes in the name map: for "ENU,ENU" the list holds two names but
        // the map holds one key.
        int mapped;
    } cases[] = {
        {"ENU", {"English"}, 1},
        {"DEU,ENU,FRA", {"Deutsch", "English", "UNKNOWN"}, 3},
        {",ENU,,DEU,", {"English", "Deutsch"}, 2},
        {"ENU,ENU", {"English", "English"}, 1},
        {"", {}, 0},
    };
    // Each case rewrites Language.ini and loads it into a new object, so no case sees another
    // case's tables.
    for (const auto& c : cases) {
        WriteAppFile("Language.ini", std::string("[Language]\nSupported=") + c.supported +
                                         "\n[Language Definition]\nENU=English\nDEU=Deutsch\n");
        app::CLumaqAppApp app;
        Load(app);
        EXPECT_EQ(Names(app), c.names) << c.supported;
        EXPECT_EQ(app.m_mapLanguageNames.GetCount(), c.mapped) << c.supported;
    }
    // A separate case checks the map keys themselves, which the counts above cannot show.
    app::CLumaqAppApp app;
    WriteAppFile("Language.ini",
                 "[Language]\nSupported=ENU, DEU\n[Language Definition]\nENU=English\nDEU=Deutsch\n");
    Load(app);
    CString name;
    EXPECT_TRUE(app.m_mapLanguageNames.Lookup(" DEU", name)); // the code as written
    EXPECT_EQ(name, "Deutsch");
}

// Long values are cut, bytes that are not UTF-8 come back as the UTF-8 given in the checks, and
// control bytes and format directives are kept as text. The file opens with a UTF-8 byte order
// mark and ends in a broken section header followed by 100000 0xFF bytes, and loading must still
// give every entry before it.
TEST_F(LanguageTables, TextsAreCutDecodedAndOutsideInputIsHarmless) {
    WriteAppFile("Language.ini", "\xEF\xBB\xBF[ENU]\r\n"
                                 "IDC_BTN_EXPORT=" +
                                     std::string(300, 'e') +
                                     "\r\n"
                                     "IDS_ERR_FILEOPEN=" +
                                     std::string(600, 'm') +
                                     "\r\n"
                                     "IDS_MSG_ARRAY_SIZE_TOO_LARGE=" +
                                     std::string(600, 'a') +
                                     "\r\n"
                                     "IDC_BTN_IMPORT=Gr\xF6\xDF"
                                     "e\r\n"
                                     "IDC_BTN_PRINT=Gr\xC3\xB6\xC3\x9F"
                                     "e\r\n"
                                     "IDC_BTN_MIN=\x01\x02%n%s\r\n"
                                     "[broken\r\n" +
                                     std::string(100000, '\xFF'));
    app::CLumaqAppApp app;
    Load(app);
    // The 300 'e's come back as 254: the limit for an interface text.
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileTransfer, "IDC_BTN_EXPORT"), std::string(254, 'e'));
    // The 600 'm's come back as 511 for a message. A check message is cut the same way although it
    // is read through GetUiText.
    EXPECT_EQ(app.GetMessageText("IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN), std::string(511, 'm'));
    EXPECT_EQ(app.GetUiText(app::UiGroup::CheckMessages, "IDS_MSG_ARRAY_SIZE_TOO_LARGE"),
              std::string(511, 'a'));
    // The non-UTF-8 spelling and the UTF-8 spelling on IDC_BTN_PRINT load to the same bytes.
    EXPECT_EQ(app.GetUiText(app::UiGroup::FileTransfer, "IDC_BTN_IMPORT"), "Gr\xC3\xB6\xC3\x9F"
                                                                           "e");
    EXPECT_EQ(app.GetUiText(app::UiGroup::DataView, "IDC_BTN_PRINT"), "Gr\xC3\xB6\xC3\x9F"
                                                                      "e");
    // %n and %s arrive unchanged: the text is stored, not formatted, when it is loaded.
    EXPECT_EQ(app.GetUiText(app::UiGroup::DataView, "IDC_BTN_MIN"), "\x01\x02%n%s");
}

TEST_F(LanguageTables, ShippedLanguageFileGivesTheBuiltInEnglish) {
    // The shipped file and the built-in tables must say the same, and the
    // file names every key, so that a copy of [ENU] leaves nothing in English.
    const auto shipped = textfile::ReadAll(std::string(QUORIX_RESOURCES_DIR) + "/Language.ini");
    ASSERT_TRUE(shipped);
    WriteAppFile("Language.ini", *shipped);
    // True when [ENU] holds the key. The default "\x01" comes back only for an absent key, so an
    // empty entry still counts as present.
    const auto inEnu = [&](std::string_view key) {
        return GetPrivateProfileString("ENU", std::string(key).c_str(), "\x01", 4096,
                                       (appFolder + "/Language.ini").c_str()) != "\x01";
    };
    app::CLumaqAppApp english; // the constructor's defaults
    app::CLumaqAppApp app;
    Load(app);
    // A key two pages share holds one text for both: the transfer page's.
    const std::map<std::string, std::string> shared = {{"IDC_BTN_HOST_DIR", "Select &Directory"},
                                                       {"IDC_BTN_HOST_DIR_REFRESH", "&Refresh Directory"}};
    // m_strUiText is indexed in the order of UiTextEntries, so index i names the same entry in
    // both objects.
    const auto entries = app::UiTextEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string key(entries[i].key);
        const auto it = shared.find(key);
        // For a shared key the loaded text is the transfer page's. The merge page's entry, built
        // in as "Select Directory", reads "Select &Directory" once the shipped file is loaded.
        EXPECT_EQ(app.m_strUiText[int(i)], it == shared.end() ? english.m_strUiText[int(i)] : it->second)
            << key;
        EXPECT_TRUE(inEnu(key)) << key << " is missing from [ENU]";
    }
    // Every message the program can show: each built-in string has its key
    // in the message map (or among the check messages), and [ENU] names it.
    std::map<int, std::string> keyOfId;
    // Records the key of each built-in id for the completeness sweep at the end.
    for (const app::MessageKey& m : app::MessageKeys()) {
        keyOfId[m.builtInId] = m.key;
        EXPECT_TRUE(inEnu(m.key)) << m.key << " is missing from [ENU]";
        // The USB tip has no built-in text but a shipped one, so the two USB keys are not compared
        // one by one; the joined message is checked below instead.
        if (m.key != "IDS_ERR_USBOPEN" && m.key != "IDS_ERR_USBOPEN_TIP") {
            EXPECT_EQ(app.GetMessageText(CString(m.key), m.builtInId), app::LoadBuiltInString(m.builtInId))
                << m.key;
        }
    }
    // The no-gauge message is [ENU]'s two texts joined, a translator's to
    // translate, and says what the built-in text says.
    EXPECT_FALSE(app.GetMessageText("IDS_ERR_USBOPEN_TIP", app::IDS_ERR_USBOPEN_TIP).IsEmpty());
    // Set just before the call, so the expected text has its %1 filled with the same gauge name.
    app.m_strGageName = "RVK-27";
    EXPECT_EQ(app::UsbOpenFailureMessage(),
              FormatText(app::LoadBuiltInString(app::IDS_ERR_USBOPEN), "RVK-27"));
    // An interface text with a built-in string also counts as keyed; kNoBuiltInString marks the
    // entries without one.
    for (const app::UiTextEntry& entry : entries)
        if (entry.builtInId != app::kNoBuiltInString)
            keyOfId[entry.builtInId] = entry.key;
    // Sweeps ids 1 to 999: a non-empty built-in string with no key in either table could never be
    // translated.
    for (int id = 1; id < 1000; ++id) {
        if (!app::LoadBuiltInString(id).IsEmpty()) {
            EXPECT_TRUE(keyOfId.count(id)) << "built-in string " << id << " ("
                                           << app::LoadBuiltInString(id).Str() << ") has no message key";
        }
    }
    // With the shipped file, the language list holds English alone.
    EXPECT_EQ(Names(app), (std::vector<std::string>{"English"}));
}

// Pins sample built-in strings by id. An id with no string, 108 here, and kNoBuiltInString both
// give an empty text.
TEST_F(LanguageTables, BuiltInStrings) {
    EXPECT_EQ(app::LoadBuiltInString(app::IDS_ABOUTBOX), "&About LumaqApp...");
    // rfind(..., 0) == 0 checks only how the long text begins, so the rest of it can change
    // without breaking this check.
    EXPECT_EQ(app::LoadBuiltInString(app::IDS_ERR_USBOPEN)
                  .rfind("Error in initializing USB device.\n\nMake sure that %1 is ON", 0),
              0u);
    EXPECT_EQ(
        app::LoadBuiltInString(app::IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THKASCAN),
        "(EndElev - StartElev + 1) * (EndCol - StartCol + 1) * (EndRow - StartRow + 1) cannot be more than "
        "160 for Save Mode THK+ASCAN");
    EXPECT_EQ(app::LoadBuiltInString(app::IDS_MSG_FILECREATE_VALUE_ZENTA_ID),
              "Valid ID supported characters A-Z, 0-9, - ");
    EXPECT_EQ(app::LoadBuiltInString(108), "");
    EXPECT_EQ(app::LoadBuiltInString(app::kNoBuiltInString), "");
}

} // namespace
