// The one rule every writer follows at the name it writes: what it writes at
// once, what it asks about, what it refuses, and how the refusal names what
// is there.
#include "AppFixture.h"

#include "app/core/OverwriteAndOutcome.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"
#include "core/Profile.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <sys/stat.h>

namespace {

class WriteTarget : public AppFixture {};

TEST_F(WriteTarget, FilesAndLinksAreAskedAboutAndWhatIsNoFileIsRefused) {
    WriteAppFile("full", "x");
    WriteAppFile("empty", "");
    std::filesystem::create_directory(appFolder + "/folder");
    ASSERT_EQ(::mkfifo((appFolder + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(appFolder + "/full", appFolder + "/link");
    std::filesystem::create_symlink(appFolder + "/gone", appFolder + "/dangling");
    WriteAppFile("protected", "x");
    WriteAppFile("protected empty", "");
    std::filesystem::permissions(appFolder + "/protected", std::filesystem::perms::owner_read);
    std::filesystem::permissions(appFolder + "/protected empty", std::filesystem::perms::owner_read);
    std::filesystem::create_symlink(appFolder + "/protected", appFolder + "/link to protected");
    using app::WriteTarget;
    const struct {
        std::string path;
        WriteTarget target;        // an empty file replaced without a question
        WriteTarget evenWhenEmpty; // every file asked about
    } cases[] = {
        {appFolder + "/missing", WriteTarget::Write, WriteTarget::Write},
        {appFolder + "/empty", WriteTarget::Write, WriteTarget::Ask},
        {appFolder + "/full", WriteTarget::Ask, WriteTarget::Ask},
        {appFolder + "/link", WriteTarget::Ask, WriteTarget::Ask},
        {appFolder + "/dangling", WriteTarget::Ask, WriteTarget::Ask},
        {appFolder + "/folder", WriteTarget::Refuse, WriteTarget::Refuse},
        {appFolder + "/fifo", WriteTarget::Refuse, WriteTarget::Refuse},
        {"/dev/null", WriteTarget::Refuse, WriteTarget::Refuse},
        // A file the user may not write (for root: no one may) is refused
        // before any question, as the write would refuse it after one; a
        // link to it is replaced, never followed.
        {appFolder + "/protected", WriteTarget::Refuse, WriteTarget::Refuse},
        {appFolder + "/protected empty", WriteTarget::Refuse, WriteTarget::Refuse},
        {appFolder + "/link to protected", WriteTarget::Ask, WriteTarget::Ask},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::CheckWriteTarget(c.path), c.target) << c.path;
        EXPECT_EQ(app::CheckWriteTarget(c.path, true), c.evenWhenEmpty) << c.path;
    }
}

// For a writer told only whether to write (the print): the same rule with
// the boxes of the transfer and merge pages.
TEST_F(WriteTarget, MayWriteShowsTheRefusalAndAsksTheQuestion) {
    WriteAppFile("empty", "");
    WriteAppFile("protected", "x");
    ::chmod((appFolder + "/protected").c_str(), 0444);
    ASSERT_EQ(::mkfifo((appFolder + "/fifo").c_str(), 0600), 0);
    app::CLumaqAppApp english;
    platform::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(app::MayWrite(appFolder + "/fifo", true));
    EXPECT_TRUE(app::MayWrite(appFolder + "/missing", true));
    EXPECT_FALSE(app::MayWrite(appFolder + "/protected"));
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "Nothing was written, as the name is taken by something other than a file: " + appFolder +
                  "/fifo (FIFO)");
    EXPECT_EQ(boxes.Calls()[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(boxes.Calls()[1].text, "Nothing was written, as the file there is protected against writing: " +
                                         appFolder + "/protected");
    EXPECT_EQ(boxes.Calls()[1].type, MB_OK | MB_ICONERROR);
    boxes.Clear();
    boxes.Answer(IDNO);
    boxes.Answer(IDYES);
    EXPECT_FALSE(app::MayWrite(appFolder + "/empty", true));
    EXPECT_TRUE(app::MayWrite(appFolder + "/empty", true));
    EXPECT_TRUE(app::MayWrite(appFolder + "/empty")); // empty: written without a question
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text, "File already exists. Do you want to overwrite?");
}

TEST_F(WriteTarget, TheRefusalNamesWhatIsThereInTheLanguageInUse) {
    std::filesystem::create_directory(appFolder + "/folder");
    ASSERT_EQ(::mkfifo((appFolder + "/fifo").c_str(), 0600), 0);
    {
        app::CLumaqAppApp english;
        EXPECT_EQ(english.GetMessageText("IDS_ERR_NAME_NOT_A_FILE", app::IDS_ERR_NAME_NOT_A_FILE),
                  "Nothing was written, as the name is taken by something other than a file:");
        EXPECT_EQ(app::NotAFileSubject(appFolder + "/folder"), appFolder + "/folder (folder)");
        EXPECT_EQ(app::NotAFileSubject(appFolder + "/fifo"), appFolder + "/fifo (FIFO)");
        EXPECT_EQ(app::NotAFileSubject("/dev/null"), "/dev/null (device)");
    }
    WriteAppFile("Language.ini",
                 "[DEU]\nIDS_ERR_NAME_NOT_A_FILE=Nicht geschrieben:\nIDS_STR_ENTRY_FOLDER=Ordner\n");
    app::CLumaqAppApp app;
    app.m_strAppFolder = appFolder;
    app.m_strSettingsFolder = appFolder;
    WritePrivateProfileString("Language", "Default", "DEU", app.GetSettingsFilePath());
    app.LoadLanguageStrings();
    EXPECT_EQ(app.GetMessageText("IDS_ERR_NAME_NOT_A_FILE", app::IDS_ERR_NAME_NOT_A_FILE),
              "Nicht geschrieben:");
    EXPECT_EQ(app::NotAFileSubject(appFolder + "/folder"), appFolder + "/folder (Ordner)");
    EXPECT_EQ(app::EntryKindName(platform::EntryKind::SymbolicLink),
              "symbolic link"); // not translated: English
    EXPECT_EQ(app::EntryKindName(platform::EntryKind::File), "");
}

} // namespace
