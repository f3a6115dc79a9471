/*
 * Starts a fresh CLumaqAppApp with InitInstance under the fixture's temporary program and home
 * folders, and checks what the start reads, makes, traces and reports. AppConfig.ini and
 * Language.ini come from the program's folder and Settings.ini from the settings folder. Each Save
 * writer changes one key of Settings.ini and keeps its member for the session even when the write
 * fails. StartElsewhere starts from another current folder, with m_strProgramFolder naming the
 * program's folder. StartWithUnusableFiles records the message boxes, to check which warnings an
 * unusable file or folder brings and that what stands there is left as it was.
 */
#include "AppFixture.h"
#include "FileSizeLimit.h"

#include "app/core/TraceLog.h"
#include "core/MessageBox.h"
#include "core/Profile.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class StartUp : public AppFixture {};

// With no AppConfig.ini, Settings.ini or Language.ini, InitInstance returns false and every member
// keeps its built-in value, yet the settings and data folders are still made below the fixture's
// home.
TEST_F(StartUp, WithoutAnyIniFileTheDefaultsHold) {
    app::CLumaqAppApp app;
    // LumaqApp() gives back the object just constructed, so code that reaches the application
    // through it sees this instance.
    EXPECT_EQ(&app::LumaqApp(), &app);
    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(app.m_strAppFolder, appFolder);
    EXPECT_EQ(app.m_strGageName, "RVK-27");
    EXPECT_EQ(app.m_strAppTitle, "Quorix");
    EXPECT_EQ(app.m_strLogoBitmapPath, "");
    EXPECT_EQ(app.m_strGageModel1, "RVK-27");
    EXPECT_EQ(app.m_strGageModel2 + app.m_strGageModel3 + app.m_strGageModel4, "");
    for (const CString& name : app.m_strProductNames)
        EXPECT_EQ(name, "");
    for (const CString& name : app.m_strExcelProductNames)
        EXPECT_EQ(name, "");
    // the file-transfer page is the only page switched on
    EXPECT_EQ(app.m_nDataLogger, 1);
    for (int page : {app.m_nShowFileTransferTabOnly, app.m_nUserVelocity, app.m_nQVRXFileConvert,
                     app.m_nFileCreate, app.m_nFileMerge, app.m_nTerminal, app.m_nPreferences,
                     app.m_nExcelInterface, app.m_nFileConverter, app.m_nDebug})
        EXPECT_EQ(page, 0);
    EXPECT_EQ(app.m_nWaitAfterSendingFileReadCommand, 1000);
    EXPECT_EQ(app.m_nReadTimeout, 1000);
    EXPECT_EQ(app.m_nWaitBetweenReadCommandRetry, 1000);
    EXPECT_EQ(app.m_nWaitAfterSendingFileWriteCommand, 2000);
    EXPECT_EQ(app.m_nWaitMultipleFileTransfer, 1000);
    EXPECT_EQ(app.m_nWaitAfterReceiveOK, 0);
    EXPECT_EQ(app.m_nWaitBeforeTerm, 0);
    EXPECT_EQ(app.m_nWaitAfterMorvaBootDownload, 10000);
    EXPECT_EQ(app.m_strLanguageCode, "ENU");

    // folders: settings in the settings folder, the data folder created and used as host folder
    EXPECT_EQ(app.m_bBeforeVista, 0);
    EXPECT_EQ(app.m_strSettingsFolder, SettingsFolder());
    EXPECT_EQ(app.GetSettingsFilePath(), SettingsFolder() + "/Settings.ini");
    EXPECT_TRUE(fs::is_directory(SettingsFolder()));
    EXPECT_EQ(app.m_strDataFolder, DataFolder());
    // With no host folder stored, the data folder itself serves as the host folder.
    EXPECT_EQ(app.m_strHostDirPath, DataFolder());
    EXPECT_TRUE(fs::is_directory(DataFolder()));
    // The download folder and the media type have no default: they stay empty until a writer or
    // Settings.ini sets them.
    EXPECT_EQ(app.m_strDownloadDirPath, "");
    EXPECT_EQ(app.m_strMediaType, "");

    // The trace holds one \r\n line per start step, naming the AppConfig.ini path, the
    // ExcelInterface value read and the settings file chosen.
    EXPECT_EQ(textfile::ReadAll(appFolder + "/quorix-trace.log"),
              "Launch first step\r\n"
              "Before reading config file: " +
                  appFolder +
                  "/AppConfig.ini\r\n"
                  "Read from config file: ExcelInterface=0\r\n"
                  "Before OS Version check\r\n"
                  "After Version check - Settings file: " +
                  SettingsFolder() +
                  "/Settings.ini\r\n"
                  "Before launching app dialog\r\n");
    // nothing but the trace lands in the program's folder
    EXPECT_EQ(std::distance(fs::directory_iterator(appFolder), fs::directory_iterator{}), 1);
}

// Each writer stores one key and sets its member, except SaveLanguage: m_strLanguageCode keeps the
// loaded code until a new object starts.
TEST_F(StartUp, SettingsWritersWriteOneKeyAndTheLanguageChangesAtTheNextStart) {
    const std::string host = root / "host";
    const std::string firmware = root / "fw";
    {
        app::CLumaqAppApp app;
        app.InitInstance();
        app.SaveHostDirPath(host);
        app.SaveMediaType("SD");
        app.SaveDownloadDirPath(firmware);
        app.SaveLanguage("DEU");
        EXPECT_EQ(app.m_strHostDirPath, host);
        EXPECT_EQ(app.m_strMediaType, "SD");
        EXPECT_EQ(app.m_strDownloadDirPath, firmware);
        EXPECT_EQ(app.m_strLanguageCode, "ENU");
        // Keys are written in the order the writers ran, the CONFIG keys together and the Language
        // section after them.
        EXPECT_EQ(textfile::ReadAll(SettingsFolder() + "/Settings.ini"),
                  "[CONFIG]\r\nHostDirPath=" + host + "\r\nMediaType=SD\r\nDownloadDirPath=" + firmware +
                      "\r\n[Language]\r\nDefault=DEU\r\n");
    }
    // A second object reads every stored value back, and the host folder exists once its start has
    // run.
    app::CLumaqAppApp next;
    next.InitInstance();
    EXPECT_EQ(next.m_strLanguageCode, "DEU");
    EXPECT_EQ(next.m_strHostDirPath, host);
    EXPECT_TRUE(fs::is_directory(host));
    EXPECT_EQ(next.m_strMediaType, "SD");
    EXPECT_EQ(next.m_strDownloadDirPath, firmware);
}

// The live-readings page it switches on needs a gauge type: without one
// every reading would reach the spreadsheet as an empty cell.
TEST_F(StartUp, TheShippedAppConfigNamesEveryGaugeTypeOfTheLivePage) {
    const auto shipped = textfile::ReadAll(std::string(QUORIX_RESOURCES_DIR) + "/AppConfig.ini");
    ASSERT_TRUE(shipped);
    WriteAppFile("AppConfig.ini", *shipped);
    app::CLumaqAppApp app;
    app.InitInstance();
    // The shipped file switches the live page on, so each of its gauge-type names must be
    // non-empty.
    EXPECT_EQ(app.m_nExcelInterface, 1);
    for (const CString& name : app.m_strExcelProductNames)
        EXPECT_NE(name, "");
}

// A desktop in another language names its documents folder in user-dirs.dirs:
// the data folder is made there, and no folder of the English name beside it.
TEST_F(StartUp, TheDataFolderIsInTheDocumentsFolderTheDesktopNames) {
    // The fixture unsets XDG_DOCUMENTS_DIR, so the documents folder comes from user-dirs.dirs in
    // the home's .config, with $HOME expanded.
    fs::create_directories(home + "/.config");
    ASSERT_TRUE(textfile::WriteFileAtomic(home + "/.config/user-dirs.dirs",
                                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
    app::CLumaqAppApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.m_strDataFolder, home + "/Dokumente/Quorix/data");
    EXPECT_EQ(app.m_strHostDirPath, home + "/Dokumente/Quorix/data");
    EXPECT_TRUE(fs::is_directory(home + "/Dokumente/Quorix/data"));
    EXPECT_FALSE(fs::exists(home + "/Documents"));
}

// The program changes its current directory while it runs: a relative
// settings or documents folder from the environment would make its folders
// below the start-up folder and its settings writes miss. Both are ignored.
TEST_F(StartUp, RelativeXdgFoldersAreIgnored) {
    // Relative values, which the current directory would decide.
    SetEnv("XDG_CONFIG_HOME", "cfg");
    SetEnv("XDG_DOCUMENTS_DIR", "docs");
    app::CLumaqAppApp app;
    app.InitInstance();
    EXPECT_EQ(app.GetSettingsFilePath(), SettingsFolder() + "/Settings.ini");
    EXPECT_EQ(app.m_strDataFolder, DataFolder());
    EXPECT_EQ(app.m_strHostDirPath, DataFolder());
    fs::create_directory(root / "elsewhere");
    platform::SetCurrentDirectory(root / "elsewhere"); // as the transfer page does
    app.SaveLanguage("DEU");
    // The write still reaches the absolute settings file, which holds only this key because
    // nothing else was stored.
    EXPECT_EQ(textfile::ReadAll(SettingsFolder() + "/Settings.ini"), "[Language]\r\nDefault=DEU\r\n");
    // Nothing but the trace in the start-up folder, nothing where the writes went.
    EXPECT_EQ(std::distance(fs::directory_iterator(appFolder), fs::directory_iterator{}), 1);
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

// The settings folder is set to one that does not exist, and InitInstance is never called. The
// write fails, yet the member is updated and no folder is made for it.
TEST_F(StartUp, AWriterWhoseFileCannotBeWrittenStillSetsTheMember) {
    app::CLumaqAppApp app;
    app.m_strSettingsFolder = root / "missing";
    app.SaveMediaType("INT");
    EXPECT_EQ(app.m_strMediaType, "INT");
    EXPECT_FALSE(fs::exists(root / "missing"));
}

// Value parsing in AppConfig.ini: spaces around a key or value are trimmed, the logo name is cut,
// a number is read up to its first non-digit, a negative value is kept, an empty value gives the
// default, and the placeholders are replaced by the XDG folders.
TEST_F(StartUp, AppConfigValuesCutsAndPaths) {
    const std::string docs = root / "docs";
    SetEnv("XDG_DOCUMENTS_DIR", docs.c_str());
    SetEnv("XDG_CONFIG_HOME", (root / "cfg").c_str());
    WriteAppFile("AppConfig.ini", "[CONFIG]\r\n"
                                  "GageName = ZX-9 \r\n"
                                  "LogoBitmapFileName=" +
                                      std::string(60, 'L') +
                                      "\r\n"
                                      "ZENTA FD=Zenta FD\r\n"
                                      "Magnetic Gage Excel Interface=Magnetic\r\n"
                                      "FD Excel Interface=FD\r\n"
                                      "ReadTimeout=250ms\r\n"
                                      "ExcelInterface=1\r\n"
                                      "WaitAfterReceiveOK=-5\r\n"
                                      "WaitAfterMorvaBootDownload=\r\n"
                                      "DefaultSettingsDirPath=<My Settings>\\Quorix\\cfg\r\n"
                                      "DefaultHostDirPath=<My Documents>\\a\\<My Documents>\r\n"
                                      "[log]\r\nDEBUG=1\r\n");
    app::CLumaqAppApp app;
    app.InitInstance();
    EXPECT_EQ(app.m_strGageName, "ZX-9");
    // The 60 'L's become 49, and the logo name is taken against the program's folder.
    EXPECT_EQ(app.m_strLogoBitmapPath, appFolder + "/" + std::string(49, 'L'));
    EXPECT_EQ(app.m_strProductNames[6], "Zenta FD");
    EXPECT_EQ(app.m_strExcelProductNames[2], "Magnetic");
    EXPECT_EQ(app.m_strExcelProductNames[3], "FD");
    // "250ms" reads as 250: the letters after the digits are ignored.
    EXPECT_EQ(app.m_nReadTimeout, 250);
    EXPECT_EQ(app.m_nExcelInterface, 1);
    EXPECT_EQ(app.m_nWaitAfterReceiveOK, -5);
    // An empty value is not 0 but the built-in 10000.
    EXPECT_EQ(app.m_nWaitAfterMorvaBootDownload, 10000);
    // DEBUG comes from its own [log] section.
    EXPECT_EQ(app.m_nDebug, 1);
    // <My Settings> becomes XDG_CONFIG_HOME, root/cfg, so the folder is root/cfg/Quorix/cfg, and
    // it is made.
    EXPECT_EQ(app.m_strSettingsFolder, root / "cfg/Quorix/cfg");
    EXPECT_TRUE(fs::is_directory(app.m_strSettingsFolder.Str()));
    // both placeholders replaced, backslashes become slashes
    EXPECT_EQ(app.m_strDataFolder, docs + "/a/" + docs);
    // the host folder takes it without the doubled "/"
    EXPECT_EQ(app.m_strHostDirPath, docs + "/a" + docs);
    EXPECT_TRUE(fs::is_directory(app.m_strDataFolder.Str()));
    // ExcelInterface=1 in the trace shows that the line gives the value read, not the default.
    const auto trace = textfile::ReadAll(appFolder + "/quorix-trace.log");
    EXPECT_NE(trace->find("Read from config file: ExcelInterface=1\r\n"), std::string::npos);
}

// A stored host folder gives way to the data folder only when it is empty or still holds <My
// Documents> literally. The match is case-sensitive, may be anywhere in the value and works with
// either slash.
TEST_F(StartUp, HostFolderReplacedOnlyWhenEmptyOrTheUnexpandedDefault) {
    struct Case {
        std::string stored;
        bool replaced;
    } cases[] = {
        {"", true},
        {"<My Documents>\\Quorix\\data", true},
        {"<My Documents>/Quorix/data", true},
        {"x<My Documents>\\Quorix\\data\\sub", true},
        {"<my documents>\\Quorix\\data", false},
        {root / "own\\host", false},
    };
    // Each case rewrites HostDirPath and starts a new object.
    for (const auto& c : cases) {
        fs::create_directories(SettingsFolder());
        WritePrivateProfileString("CONFIG", "HostDirPath", c.stored.c_str(),
                                  (SettingsFolder() + "/Settings.ini").c_str());
        app::CLumaqAppApp app;
        app.InitInstance();
        if (c.replaced) {
            EXPECT_EQ(app.m_strHostDirPath, DataFolder()) << c.stored;
        } else {
            // The value the start should keep: backslashes turned into slashes, and a relative
            // path taken against the program's folder.
            CString expected = c.stored;
            expected.Replace('\\', '/');
            if (expected[0] != '/') // a relative folder is taken against the start-up folder
                expected = appFolder + "/" + expected;
            EXPECT_EQ(app.m_strHostDirPath, expected) << c.stored;
            // an own host folder is created when missing
            if (expected[0] == '/') {
                EXPECT_TRUE(fs::is_directory(expected.Str())) << c.stored;
            }
        }
    }
}

// An empty DefaultHostDirPath leaves no data folder, and so no host folder either.
TEST_F(StartUp, EmptyDefaultHostFolderGivesNoDataFolder) {
    WriteAppFile("AppConfig.ini", "[CONFIG]\nDefaultHostDirPath=\n");
    app::CLumaqAppApp app;
    app.InitInstance();
    EXPECT_EQ(app.m_strDataFolder, "");
    EXPECT_EQ(app.m_strHostDirPath, "");
}

// A service or an "env -i" start: HOME unset, empty or relative. The home is
// the one the password database names; without one the start says what
// cannot be used, and no placeholder ever stands as a path.
TEST_F(StartUp, WithoutAHomeTheAccountsHomeIsTakenElseTheStartSaysSo) {
    // Three unusable HOME values: unset, empty and relative.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "home"}) {
        SCOPED_TRACE(unusable ? unusable : "(unset)");
        SetEnv("HOME", unusable);
        fs::remove_all(home);
        fs::create_directory(home);
        // accountHome sets the home the password database names for this user: the first half of
        // each case gives it, the second takes it away.
        accountHome.Set(home);
        {
            app::CLumaqAppApp app;
            app.InitInstance();
            EXPECT_EQ(app.GetSettingsFilePath(), SettingsFolder() + "/Settings.ini");
            EXPECT_EQ(app.m_strHostDirPath, DataFolder());
            EXPECT_TRUE(fs::is_directory(DataFolder()));
        }
        // The home is emptied again so that the is_empty check at the end shows nothing was made
        // in it.
        fs::remove_all(home);
        fs::create_directory(home);
        accountHome.Set(nullptr);
        // Records each box shown, so their texts and their count can be checked.
        platform::ScriptedMessageBoxes boxes;
        app::CLumaqAppApp app;
        app.InitInstance();
        // With no home and no XDG folder, each folder is empty, never a path with a placeholder
        // left in it.
        EXPECT_EQ(app.m_strSettingsFolder, "");
        EXPECT_EQ(app.GetSettingsFilePath(), "");
        EXPECT_EQ(app.m_strDataFolder, "");
        EXPECT_EQ(app.m_strHostDirPath, ""); // the transfer page's "data" of the start-up folder
        EXPECT_EQ(
            boxes.Texts(),
            std::vector<std::string>{
                "No home folder is known: HOME is empty or not an absolute path, and the password "
                "database names none for this user. Settings are neither read nor saved: what is set in "
                "this session is lost at its end. The data folder in the documents folder cannot be used."});
        // No settings file beside the program, nothing named after a
        // placeholder anywhere, and no box for each lost setting.
        EXPECT_FALSE(app.SaveLanguage("DEU"));
        // The writers return false and show no further box: the start's one warning covers every
        // lost setting.
        EXPECT_FALSE(app.SaveHostDirPath(root / "other"));
        EXPECT_EQ(boxes.Calls().size(), 1u);
        // Only the trace remains in the program's folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(appFolder), fs::directory_iterator{}), 1);
        EXPECT_TRUE(fs::is_empty(home));
    }
}

// Known folders from the environment need no home.
TEST_F(StartUp, WithoutAHomeTheXdgFoldersStillServe) {
    // Only the home is missing. XDG_CONFIG_HOME alone gives the settings file, so the warning
    // leaves out its sentence on settings and keeps the one on the data folder.
    SetEnv("HOME", nullptr);
    SetEnv("XDG_CONFIG_HOME", (root / "cfg").c_str());
    platform::ScriptedMessageBoxes boxes;
    app::CLumaqAppApp app;
    app.InitInstance();
    EXPECT_EQ(app.GetSettingsFilePath(), root / "cfg/Quorix/Settings.ini");
    EXPECT_EQ(app.m_strDataFolder, "");
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].find("Settings are"), std::string::npos) << boxes.Texts()[0];
    EXPECT_NE(boxes.Texts()[0].find("The data folder in the documents folder cannot be used."),
              std::string::npos);
}

// A trace from an earlier run is cut when the start begins, and lines written after the start are
// appended after its last line.
TEST_F(StartUp, SecondRunTruncatesTheTraceAndLaterLinesAreAppended) {
    WriteAppFile("quorix-trace.log", std::string(5000, '#'));
    app::CLumaqAppApp app;
    // The runner takes the place of the main dialog and only adds a trace line, whose \n is
    // expected to come out as \r\n after "Before launching app dialog".
    app.SetMainDialogRunner([] { app::AppendTraceLine("After dlg class constructor\n"); });
    app.InitInstance();
    const auto trace = textfile::ReadAll(appFolder + "/quorix-trace.log");
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->rfind("Launch first step\r\n", 0), 0u);
    EXPECT_EQ(trace->find('#'), std::string::npos);
    EXPECT_TRUE(trace->ends_with("Before launching app dialog\r\nAfter dlg class constructor\r\n"));
}

// A link at the trace's name is neither followed nor replaced, and a FIFO there does not block the
// start.
TEST_F(StartUp, TraceNeverFollowsALinkNorOpensWhatIsNoFile) {
    const std::string victim = root / "victim.txt";
    ASSERT_TRUE(textfile::WriteFileAtomic(victim, "keep"));
    fs::create_symlink(victim, appFolder + "/quorix-trace.log");
    {
        app::CLumaqAppApp app;
        app.InitInstance();
        app::AppendTraceLine("later\n");
    }
    // The link's target keeps its text, and the link itself is left in place.
    EXPECT_EQ(textfile::ReadAll(victim), "keep");
    EXPECT_TRUE(fs::is_symlink(appFolder + "/quorix-trace.log"));

    fs::remove(appFolder + "/quorix-trace.log");
    ASSERT_EQ(::mkfifo((appFolder + "/quorix-trace.log").c_str(), 0644), 0);
    app::CLumaqAppApp app;
    app.InitInstance(); // must not block on the fifo
    app::AppendTraceLine("later\n");
    EXPECT_EQ(app.m_strGageName, "RVK-27");
}

// A read-only program folder gets no trace file, yet the start goes on and makes the data folder
// as usual.
TEST_F(StartUp, AFolderThatCannotBeWrittenLeavesNoTrace) {
    // Root passes every permission check, so the chmod below would not stop the write.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every folder";
    ::chmod(appFolder.c_str(), 0555);
    app::CLumaqAppApp app;
    app.InitInstance();
    ::chmod(appFolder.c_str(), 0755);
    EXPECT_FALSE(fs::exists(appFolder + "/quorix-trace.log"));
    EXPECT_EQ(app.m_strHostDirPath, DataFolder());
}

} // namespace

namespace {

// Starts from a separate folder beside the program's folder, with the boxes recorded, so that the
// two folders can be told apart in what the start reads and writes.
class StartElsewhere : public AppFixture {
  protected:
    StartElsewhere() {
        std::filesystem::create_directory(root.path / "elsewhere");
        elsewhere = std::filesystem::canonical(root.path / "elsewhere").string();
        // Only the current directory moves; HOME and the XDG variables stay as AppFixture set
        // them.
        platform::SetCurrentDirectory(elsewhere);
    }
    std::string elsewhere;
    platform::ScriptedMessageBoxes boxes;
};

} // namespace

// The start-up folder has no AppConfig.ini, so the program's folder supplies it, the language file
// and the logo's folder, and no box is shown.
TEST_F(StartElsewhere, TheProgramsFolderServesWhenTheStartUpFolderLacksAppConfig) {
    WriteAppFile("AppConfig.ini", "[CONFIG]\r\nAppTitle=From the program\r\nLogoBitmapFileName=Logo.bmp\r\n");
    WriteAppFile("Language.ini", "[Language]\r\nSupported=ENU\r\n");
    app::CLumaqAppApp app;
    // Set before InitInstance, so that the second folder is known when the start looks for
    // AppConfig.ini.
    app.m_strProgramFolder = appFolder;
    app.InitInstance();
    EXPECT_EQ(app.m_strAppFolder, appFolder);
    EXPECT_EQ(app.m_strAppTitle, "From the program");
    EXPECT_EQ(app.m_strSupportedLanguages, "ENU");
    EXPECT_EQ(app.m_strLogoBitmapPath, appFolder + "/Logo.bmp");
    EXPECT_TRUE(boxes.Calls().empty());
    // The trace stays in the start-up folder.
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/quorix-trace.log"));
}

// A relative host folder is taken against the start-up folder and keeps that base after the
// current directory changes, for the stored setting, m_hostFolders and SetHostDirPath alike.
TEST_F(StartElsewhere, ARelativeHostFolderHangsBelowTheStartUpFolderNotTheProgramsFolder) {
    WriteAppFile("AppConfig.ini", "[CONFIG]\r\nAppTitle=From the program\r\n");
    std::filesystem::create_directories(SettingsFolder());
    WritePrivateProfileString("CONFIG", "HostDirPath", "foo", (SettingsFolder() + "/Settings.ini").c_str());
    app::CLumaqAppApp app;
    app.m_strProgramFolder = appFolder;
    app.InitInstance();
    ASSERT_EQ(app.m_strAppFolder, appFolder);
    // The setting, a folder typed on a page and the writers' folder: one base.
    EXPECT_EQ(app.m_strHostDirPath, elsewhere + "/foo");
    // Moving into the program's folder shows that the base is the start-up folder, not the current
    // directory.
    platform::SetCurrentDirectory(appFolder);
    EXPECT_EQ(app.m_hostFolders.Absolute("foo"), elsewhere + "/foo");
    EXPECT_EQ(app.m_hostFolders.DataFolder("foo"), elsewhere + "/foo/data");
    app.SetHostDirPath("Survey");
    EXPECT_EQ(app.m_strHostDirPath, elsewhere + "/Survey");
}

// When both folders hold AppConfig.ini, the start-up folder's is used and becomes m_strAppFolder.
TEST_F(StartElsewhere, AnAppConfigInTheStartUpFolderWins) {
    WriteAppFile("AppConfig.ini", "[CONFIG]\r\nAppTitle=From the program\r\n");
    ASSERT_TRUE(textfile::WriteFileAtomic(elsewhere + "/AppConfig.ini", "[CONFIG]\r\nAppTitle=Here\r\n"));
    app::CLumaqAppApp app;
    app.m_strProgramFolder = appFolder;
    app.InitInstance();
    EXPECT_EQ(app.m_strAppFolder, elsewhere);
    EXPECT_EQ(app.m_strAppTitle, "Here");
}

// Neither folder has AppConfig.ini: one box names both, and the built-in settings stay.
TEST_F(StartElsewhere, NeitherFolderHoldingAppConfigIsToldNamingBoth) {
    app::CLumaqAppApp app;
    app.m_strProgramFolder = appFolder;
    app.InitInstance();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::string text = boxes.Calls()[0].text;
    EXPECT_NE(text.find(elsewhere), std::string::npos) << text;
    EXPECT_NE(text.find(appFolder), std::string::npos) << text;
    EXPECT_EQ(app.m_strAppTitle, "Quorix"); // the built-in settings
}

namespace {

class StartWithUnusableFiles : public AppFixture {
  protected:
    platform::ScriptedMessageBoxes boxes;
    // The one warning shown, which must name path.
    void ExpectOneWarningNaming(const std::string& path) {
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_NE(boxes.Calls()[0].text.find(path), std::string::npos) << boxes.Calls()[0].text;
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONWARNING);
    }
};

// 3000 bytes from a linear congruential step with a fixed seed give the same unreadable file on
// every run. The start warns once, naming the file, and keeps every built-in setting.
TEST_F(StartWithUnusableFiles, ADamagedAppConfigIsReportedAndTheBuiltInSettingsServe) {
    std::string noise;
    unsigned seed = 34;
    for (int i = 0; i < 3000; ++i)
        noise += char((seed = seed * 1103515245u + 12345u) >> 16);
    WriteAppFile("AppConfig.ini", noise);
    app::CLumaqAppApp app;
    app.m_strProgramFolder = appFolder;
    app.InitInstance();
    ExpectOneWarningNaming(appFolder + "/AppConfig.ini");
    EXPECT_EQ(app.m_strAppTitle, "Quorix");
    EXPECT_EQ(app.m_nFileMerge, 0);
}

// A link as AppConfig.ini is refused even though its target is readable: the title stays built in,
// so the target's AppTitle was never used.
TEST_F(StartWithUnusableFiles, ALinkAsAppConfigIsRefusedNamingIt) {
    WriteAppFile("real.ini", "[CONFIG]\r\nAppTitle=Through the link\r\n");
    fs::create_symlink(appFolder + "/real.ini", appFolder + "/AppConfig.ini");
    app::CLumaqAppApp app;
    app.InitInstance();
    ExpectOneWarningNaming(appFolder + "/AppConfig.ini");
    EXPECT_EQ(app.m_strAppTitle, "Quorix");
}

// A link as Settings.ini is refused at start, and later writes go neither through it nor over it.
TEST_F(StartWithUnusableFiles, ALinkAsSettingsIsRefusedNamingItAndNeverWrittenThrough) {
    fs::create_directories(SettingsFolder());
    const std::string target = home + "/elsewhere.ini";
    ASSERT_TRUE(textfile::WriteFileAtomic(target, "[CONFIG]\r\nHostDirPath=/srv/through\r\n"));
    fs::create_symlink(target, SettingsFolder() + "/Settings.ini");
    app::CLumaqAppApp app;
    app.InitInstance();
    ExpectOneWarningNaming(SettingsFolder() + "/Settings.ini");
    // The target's HostDirPath, /srv/through, is not taken: the default data folder serves.
    EXPECT_EQ(app.m_strHostDirPath, DataFolder());
    app.SaveHostDirPath("/srv/other");
    EXPECT_EQ(textfile::ReadAll(target), "[CONFIG]\r\nHostDirPath=/srv/through\r\n");
    EXPECT_TRUE(fs::is_symlink(SettingsFolder() + "/Settings.ini"));
}

// A value the user set that Settings.ini cannot take is lost at the end of
// the session: the first such loss of a session is said once, naming the
// file and why; a write that would keep what the file holds loses nothing.
TEST_F(StartWithUnusableFiles, ASettingThatCannotBeSavedIsSaidOnceASession) {
    const std::string settings = SettingsFolder() + "/Settings.ini";
    const std::string stored = "[CONFIG]\r\nMediaType=SD\r\n[Language]\r\nDefault=ENU\r\n";
    // Two ways a write fails: a read-only file, refused with EACCES, and a file size limit of 0,
    // refused with EFBIG.
    const struct {
        const char* what;
        bool writeProtected; // else a full disk
        std::string why;
    } cases[] = {
        {"a write-protected file", true, std::strerror(EACCES)},
        {"a full disk", false, std::strerror(EFBIG)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(SettingsFolder());
        fs::remove(settings);
        ASSERT_TRUE(textfile::WriteFileAtomic(settings, stored));
        // Only the file loses its write bits; the settings folder stays writable.
        if (c.writeProtected)
            fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Two sessions in each case show that the warning comes once per session, not once ever.
        for (int session = 0; session < 2; ++session) {
            boxes.Clear();
            app::CLumaqAppApp app;
            app.InitInstance();
            EXPECT_TRUE(boxes.Calls().empty());
            {
                // A limit of 0 is in force inside this block for the full-disk case; RLIM_INFINITY
                // leaves the write-protected case unlimited.
                const ScopedFileSizeLimit full(c.writeProtected ? RLIM_INFINITY : 0);
                EXPECT_TRUE(app.SaveLanguage("ENU")); // what the file holds: nothing lost
                // "SD" is also what the file holds, so no box is shown yet.
                app.SaveMediaType("SD");
                EXPECT_TRUE(boxes.Calls().empty());
                // DEU differs from the stored ENU: this first loss returns false and shows the
                // session's one box, and the writes after it add none.
                EXPECT_FALSE(app.SaveLanguage("DEU"));
                app.SaveHostDirPath(root / "other");
                app.SaveDownloadDirPath(root / "fw");
            }
            EXPECT_EQ(app.m_strHostDirPath, root / "other"); // kept for this session
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, "Settings are kept only until the program ends, as the settings "
                                             "file cannot be written: " +
                                                 settings + " (" + c.why + ")");
            EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONWARNING);
        }
        // After both sessions the file holds exactly what was stored.
        EXPECT_EQ(textfile::ReadAll(settings), stored);
        EXPECT_EQ(std::distance(fs::directory_iterator(SettingsFolder()), {}), 1); // no temporary left
    }
    // A warning at start about Settings.ini is all that is said of it.
    fs::remove(settings);
    // A folder at Settings.ini brings the warning at start, and a failed save after it adds no
    // second box.
    fs::create_directory(settings);
    boxes.Clear();
    app::CLumaqAppApp app;
    app.InitInstance();
    ExpectOneWarningNaming(settings);
    EXPECT_FALSE(app.SaveLanguage("DEU"));
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

} // namespace

namespace {

// A settings or data folder that cannot be made is named in the one warning,
// with what is in its way or the system's reason; what is in its way stays.
TEST_F(StartWithUnusableFiles, AFolderThatCannotBeMadeIsNamedWithWhy) {
    // One 300-character name component is longer than the file system takes, so making the folder
    // fails with ENAMETOOLONG.
    const std::string tooLong = home + "/" + std::string(300, 'd');
    struct Case {
        const char* what;
        std::string inTheWay; // made a FIFO, else a file; none: the name is too long
        bool fifo;
        std::string folder;
        std::string why;
    } cases[] = {
        {"a FIFO as the settings folder", SettingsFolder(), true, SettingsFolder(),
         SettingsFolder() + " (FIFO) is in its way"},
        {"a file above the settings folder", home + "/.config", false, SettingsFolder(),
         home + "/.config (file) is in its way"},
        {"a file above the data folder", home + "/Documents/Quorix", false, DataFolder(),
         home + "/Documents/Quorix (file) is in its way"},
        {"a FIFO as the data folder", DataFolder(), true, DataFolder(),
         DataFolder() + " (FIFO) is in its way"},
        {"a settings folder's name too long", "", false, tooLong + "/Quorix", std::strerror(ENAMETOOLONG)},
        {"a documents folder's name too long", "", false, tooLong + "/Quorix/data",
         std::strerror(ENAMETOOLONG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        fs::create_directories(home);
        SetEnv("XDG_CONFIG_HOME", nullptr);
        SetEnv("XDG_DOCUMENTS_DIR", nullptr);
        // In a too-long case the long folder is given through the XDG variable of the folder under
        // test, chosen by whether its path ends in /data.
        if (c.inTheWay.empty())
            SetEnv(c.folder.ends_with("/data") ? "XDG_DOCUMENTS_DIR" : "XDG_CONFIG_HOME", tooLong.c_str());
        else {
            // Otherwise a FIFO or a file is put where the folder, or one of its parents, has to
            // go.
            fs::create_directories(fs::path(c.inTheWay).parent_path());
            if (c.fifo)
                ASSERT_EQ(::mkfifo(c.inTheWay.c_str(), 0600), 0);
            else
                ASSERT_TRUE(textfile::WriteFileAtomic(c.inTheWay, "x"));
        }
        boxes.Clear();
        app::CLumaqAppApp app;
        app.InitInstance(); // never blocks on a FIFO
        ExpectOneWarningNaming(c.folder);
        // The wording for each case: the folder, "cannot be made: ", then the reason and a full
        // stop.
        EXPECT_NE(boxes.Calls()[0].text.find(c.folder + " cannot be made: " + c.why + "."), std::string::npos)
            << boxes.Calls()[0].text;
        app.SaveLanguage("DEU"); // writes nothing, never blocks
        // What was in the way keeps its type: neither the start nor the save removed or replaced
        // it.
        if (!c.inTheWay.empty()) {
            EXPECT_EQ(fs::status(c.inTheWay).type(), c.fifo ? fs::file_type::fifo : fs::file_type::regular);
        }
    }
}

// Each of the three files is replaced in turn by a dangling link, a FIFO or a folder, nine cases
// in all. Each case brings one warning naming it, the built-in settings stay, and what stands at
// the name is left as it was.
TEST_F(StartWithUnusableFiles, AnythingButARegularFileIsReportedAndLeftAsItIs) {
    enum class Kind { DanglingLink, Fifo, Folder };
    struct Case {
        const char* name;
        Kind kind;
    };
    std::vector<Case> cases;
    for (const char* name : {"AppConfig.ini", "Settings.ini", "Language.ini"})
        for (Kind kind : {Kind::DanglingLink, Kind::Fifo, Kind::Folder})
            cases.push_back({name, kind});
    for (const Case& c : cases) {
        const bool settings = std::string(c.name) == "Settings.ini";
        const std::string folder = settings ? SettingsFolder() : appFolder;
        const std::string path = folder + "/" + c.name;
        const std::string nowhere = home + "/nowhere.ini";
        fs::create_directories(folder);
        // Removes a Settings.ini that a save in an earlier case may have written, so that only
        // this case's object stands there.
        fs::remove(SettingsFolder() + "/Settings.ini"); // as the case before left it
        switch (c.kind) {
        case Kind::DanglingLink:
            fs::create_symlink(nowhere, path);
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Kind::Folder:
            fs::create_directory(path);
            break;
        }
        // The type before the start, read without following links, is compared after the saves.
        const auto type = fs::symlink_status(path).type();
        boxes.Clear();
        {
            app::CLumaqAppApp app;
            app.InitInstance(); // never blocks on the FIFO
            SCOPED_TRACE(path);
            ExpectOneWarningNaming(path);
            const std::string said = boxes.Calls()[0].text;
            // Named as the writers name what stands at a name.
            const char* named = c.kind == Kind::DanglingLink ? " (symbolic link) is "
                                : c.kind == Kind::Fifo       ? " (FIFO) is "
                                                             : " (folder) is ";
            // The warning begins with the path, then the kind in parentheses.
            EXPECT_EQ(said.rfind(path + named, 0), 0u) << said;
            EXPECT_EQ(app.m_strAppTitle, "Quorix");
            EXPECT_EQ(app.m_strHostDirPath, DataFolder());
            // The writers run too, so the checks below also show that no save replaced what stands
            // at the name or wrote through it.
            app.SaveHostDirPath("/srv/other");
            app.SaveLanguage("DEU");
        }
        EXPECT_EQ(fs::symlink_status(path).type(), type) << path;
        // The dangling link's target was never made, so nothing wrote through the link.
        EXPECT_FALSE(fs::exists(nowhere)) << path;
        // Removed so that the next case can put its own object at the name.
        fs::remove_all(path);
    }
}

} // namespace
