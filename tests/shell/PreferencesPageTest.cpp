// The preferences page saves the code of the chosen language and tells the
// user to restart, once per change.
#include <QComboBox>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "app/core/SettingsFiles.h"
#include "app/shell/PreferencesPage.h"
#include "core/MessageBox.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "ui/PropertySheet.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder that serves as both the application folder and the
// settings folder, so the language and settings files it writes are the ones the page reads and
// writes.
class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override { root_ = testing_ui::MakeTempFolder("prefs"); }
    void TearDown() override { fs::remove_all(root_); }

    // Language.ini is always written, even when empty, but Settings.ini only when a code is given.
    // The folders must be set before LoadLanguageStrings so that it reads these files.
    void Load(const std::string& languageIni, const std::string& settingsCode) {
        std::ofstream(root_ + "/Language.ini") << languageIni;
        if (!settingsCode.empty())
            std::ofstream(root_ + "/Settings.ini") << "[Language]\r\nDefault=" << settingsCode << "\r\n";
        app_.m_strAppFolder = root_;
        app_.m_strSettingsFolder = root_;
        app_.LoadLanguageStrings();
    }
    // Reads the saved code back from the file rather than from app_, because app_ keeps the code
    // in use until the next start.
    std::string SavedCode() {
        return app::ProfileReader(root_ + "/Settings.ini").Text("Language", "Default", "", 49);
    }

    // Shows the page in a sheet; the action runs with it.
    void WithPage(std::function<void(app::CPreferencesPage&, QComboBox*)> action) {
        // The callback passed to WhenShown runs the action while the sheet is up. EndDialog then
        // ends the modal loop so that DoModal returns.
        app::CPreferencesPage page;
        CPropertySheet sheet("Prefs");
        sheet.AddPage(&page);
        testing_ui::WhenShown("Prefs", [&](QWidget*) {
            // The combo is the widget behind the page's language control, so a test can drive it
            // like a user.
            action(page, static_cast<QComboBox*>(page.m_cbLanguage.GetSafeHwnd()));
            sheet.EndDialog(IDOK);
        });
        sheet.DoModal();
    }

    std::string root_;
    app::CLumaqAppApp app_;
};

// Supported lists the codes in index order: ENU is 0, DEU is 1 and FRA is 2. Each code has a
// display name under Language Definition.
const char* kThree =
    "[Language]\nSupported=ENU,DEU,FRA\n[Language Definition]\nENU=English\nDEU=Deutsch\nFRA=Francais\n";

} // namespace

TEST_F(PreferencesTest, ShowsTheLanguagesWithTheOneInUseAndSavesEachChange) {
    Load(kThree, "DEU");
    platform::ScriptedMessageBoxes boxes;
    WithPage([&](app::CPreferencesPage& page, QComboBox* combo) {
        EXPECT_EQ(page.GetWindowText(), "Preferences");
        EXPECT_EQ(page.GetDlgItemText(app::IDC_STATIC_LANGUAGE), "Language");
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(2), "Francais");
        // DEU comes second in Supported, so index 1 is preselected.
        EXPECT_EQ(combo->currentIndex(), 1);
        // setCurrentIndex does not emit activated, so the test emits it by hand, as a user's pick
        // would.
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        EXPECT_EQ(SavedCode(), "FRA");
        EXPECT_EQ(boxes.Calls().size(), 1u);
        emit combo->activated(2); // the same language again: saved and told again
        EXPECT_EQ(boxes.Calls().size(), 2u);
    });
    // Both restart notes are still recorded after the sheet has closed.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "Please shutdown and restart the application for language selection changes to take effect");
    EXPECT_EQ(boxes.Calls()[0].type, MB_OK);
    EXPECT_EQ(app_.m_strLanguageCode, "DEU"); // in use until the next start
}

// A language Settings.ini cannot take changes nothing at the next start: the
// page does not say it will, the warning of the unsaved setting says why.
TEST_F(PreferencesTest, ALanguageThatCannotBeSavedIsNotPromisedForTheNextStart) {
    Load(kThree, "DEU");
    // With Settings.ini read-only, the page's write fails with EACCES, and the warning quotes that
    // error.
    fs::permissions(root_ + "/Settings.ini", fs::perms::owner_read);
    platform::ScriptedMessageBoxes boxes;
    WithPage([&](app::CPreferencesPage&, QComboBox* combo) {
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        emit combo->activated(2); // said once
    });
    // The file keeps the code it had before, since the write failed.
    EXPECT_EQ(SavedCode(), "DEU");
    // The only box shown is the unsaved-settings warning, with no restart note.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Settings are kept only until the program ends, as the settings file "
                                     "cannot be written: " +
                                         root_ + "/Settings.ini (" + std::strerror(EACCES) + ")");
}

TEST_F(PreferencesTest, AnUnknownCodeSelectsTheFirstAndSavesNothing) {
    // XYZ is not in Supported, so no entry matches and the first one is selected. Nothing is
    // activated, so the file keeps XYZ.
    Load(kThree, "XYZ");
    WithPage([&](app::CPreferencesPage&, QComboBox* combo) { EXPECT_EQ(combo->currentIndex(), 0); });
    EXPECT_EQ(SavedCode(), "XYZ");
}

TEST_F(PreferencesTest, TwinNamesSelectTheLastAndSaveTheCodeAtTheChosenIndex) {
    // Only ENU has a display name, so AAA and BBB both show as "UNKNOWN". Matching the saved AAA
    // by that text lands on the last twin, index 2.
    Load("[Language]\nSupported=ENU,AAA,BBB\n[Language Definition]\nENU=English\n", "AAA");
    platform::ScriptedMessageBoxes boxes;
    WithPage([&](app::CPreferencesPage&, QComboBox* combo) {
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(1), "UNKNOWN");
        EXPECT_EQ(combo->currentIndex(), 2);
        // Saving goes by index, so index 1 stores AAA and index 2 stores BBB, even though both
        // show the same text.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        EXPECT_EQ(SavedCode(), "AAA");
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        EXPECT_EQ(SavedCode(), "BBB");
    });
}

TEST_F(PreferencesTest, NoLanguageFileLeavesTheListEmpty) {
    // An empty language file with no Settings.ini gives no languages to list.
    Load("", "");
    WithPage([&](app::CPreferencesPage& page, QComboBox* combo) {
        EXPECT_EQ(combo->count(), 0);
        EXPECT_FALSE(page.m_stLogo.HasBitmap()); // no logo file: an empty picture
    });
}

TEST_F(PreferencesTest, TheLogoComesFromItsBitmapFile) {
    Load(kThree, "ENU");
    // The logo path is set after Load but before the page is made, so the page finds it when it is
    // shown.
    app_.m_strLogoBitmapPath = std::string(QUORIX_RESOURCES_DIR) + "/QuorixLogo.bmp";
    WithPage([&](app::CPreferencesPage& page, QComboBox*) {
        EXPECT_TRUE(page.m_stLogo.HasBitmap());
        EXPECT_TRUE(testing_ui::SaveScreenshot(page.GetSafeHwnd()->window(), "preferences-page.png"));
    });
}
