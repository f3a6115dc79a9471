// The host folder as every user builds paths from it: made absolute against
// the start-up folder once, and its data folder.
#include "AppFixture.h"

#include "app/core/HostFolder.h"
#include "core/Profile.h"

namespace {

namespace fs = std::filesystem;

TEST(HostFolder, RelativeFoldersAreTakenAgainstTheStartUpFolder) {
    const struct {
        const char* path;
        const char* start;
        const char* absolute;
    } cases[] = {
        {"Survey", "/app", "/app/Survey"},
        {".", "/app", "/app"},
        {"./Survey/", "/app", "/app/Survey"},
        {"/srv/h/Data/", "/app", "/srv/h/Data"},
        {"/srv//h/./Data", "/app", "/srv/h/Data"},
        {"../up", "/app", "/app/../up"}, // ".." is the file system's to resolve
        {"/", "/app", "/"},
        {"", "/app", ""},
        {"Survey/", "", "Survey"}, // no start-up folder known
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::AbsoluteHostFolder(c.path, c.start), c.absolute) << c.path;
}

TEST(HostFolder, DataFolderIsTheHostWhenItEndsInDataElseItsDataFolder) {
    const struct {
        const char* host;
        const char* folder;
    } cases[] = {{"/srv/Gauge/Data", "/srv/Gauge/Data"},
                 {"/srv/h/Data/", "/srv/h/Data"}, // a trailing "/" is no part of the test
                 {"/srv/DATA", "/srv/DATA"},
                 {"/srv/gauge", "/srv/gauge/data"},
                 {"/srv/gauge/", "/srv/gauge/data"},
                 {"/srv/mydata", "/srv/mydata/data"},
                 {"/", "/data"},
                 {"", "/data"}};
    for (const auto& c : cases)
        EXPECT_EQ(app::HostDataFolder(c.host), c.folder) << c.host;
}

class HostFolderSetting : public AppFixture {};

TEST_F(HostFolderSetting, ARelativeSettingIsMadeAbsoluteWhenReadAndWhenSaved) {
    fs::create_directories(SettingsFolder());
    WritePrivateProfileString("CONFIG", "HostDirPath", "Survey\\",
                              (SettingsFolder() + "/Settings.ini").c_str());
    app::CLumaqAppApp app;
    app.InitInstance();
    EXPECT_EQ(app.m_strHostDirPath, appFolder + "/Survey");
    EXPECT_TRUE(fs::is_directory(appFolder + "/Survey"));

    // Saved from elsewhere: still against the start-up folder, and written so.
    fs::create_directories(root / "elsewhere");
    platform::SetCurrentDirectory(root / "elsewhere");
    app.SaveHostDirPath("./Other/");
    EXPECT_EQ(app.m_strHostDirPath, appFolder + "/Other");
    app::CLumaqAppApp next;
    platform::SetCurrentDirectory(appFolder);
    next.InitInstance();
    EXPECT_EQ(next.m_strHostDirPath, appFolder + "/Other");
}

} // namespace
