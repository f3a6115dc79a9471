// The page itself: its start, texts and columns, the host list with its
// records, sorting and button rules, the host folder's changes, the gauge
// listing with its storage and folder selectors, and what it saves.
#include "TransferPageFixture.h"

#include "core/Profile.h"

#include <QHeaderView>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

// The setting is cleared, the current directory is set to root and the fixture's empty host folder
// is removed, so the page itself must find and create root/data, which is the fixture's host path.
TEST_F(TransferPageTest, StartsInTheHostFolderWithTextsColumnsAndButtonsOff) {
    app.m_strHostDirPath.Empty();
    platform::SetCurrentDirectory(root);
    fs::remove(host);
    Run([&] {
        // An empty setting: the "data" folder below the current directory, created.
        EXPECT_TRUE(fs::is_directory(host));
        EXPECT_EQ(page->m_strHostFolder, host);
        EXPECT_EQ(app.m_strHostDirPath, host);
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_HOST_DIR), host);
        EXPECT_EQ(page->GetWindowText(), "Data File Transfer");
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_BTN_GUAGE_DIR), "Refresh &Gage Files List");
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_BTN_SCREENCAPTURE), ">> Screen C&apture >>");
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_STATIC_HOSTPC), "Host PC");
        for (int id : {transfer::IDC_BTN_FILE_TO_GUAGE, transfer::IDC_BTN_FILE_FROM_GUAGE,
                       transfer::IDC_BTN_DATAVIEW, transfer::IDC_BTN_EXPORT, transfer::IDC_BTN_IMPORT})
            EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_TRUE(Enabled(transfer::IDC_BTN_SCREENCAPTURE));
        // Neither gauge selector is shown until a gauge listing shows storages and folders, and no
        // gauge has been listed here.
        EXPECT_FALSE(Control(transfer::IDC_COMBO_STORAGE)->isVisible());
        EXPECT_FALSE(Control(transfer::IDC_COMBO_GAUGE_FOLDER)->isVisible());
        // The logo holds a bitmap exactly when the application has a logo path, whether or not one
        // is set in this run.
        EXPECT_TRUE(page->m_staticLogo.HasBitmap() == !app.m_strLogoBitmapPath.IsEmpty());
        for (int id : {transfer::IDC_LIST_GAUGE_FILES, transfer::IDC_LIST_HOST_FILES}) {
            QHeaderView* header = List(id)->header();
            ASSERT_EQ(header->count(), 3);
            EXPECT_EQ(List(id)->model()->headerData(2, Qt::Horizontal).toString(), "Modified");
            CRect client;
            (id == transfer::IDC_LIST_HOST_FILES ? page->m_listHostFiles : page->m_listGaugeFiles)
                .GetClientRect(&client);
            // Each list's client width is cut into 25 units and the columns take 10, 6 and 12 of
            // them. For example, a 500-pixel client gives a unit of 20 and widths of 200, 120 and
            // 240.
            const int unit = client.Width() / 25;
            EXPECT_GT(unit, 0);
            EXPECT_EQ(header->sectionSize(0), 10 * unit);
            EXPECT_EQ(header->sectionSize(1), 6 * unit);
            EXPECT_EQ(header->sectionSize(2), 12 * unit);
        }
    });
    // The window's end saves the folder and the storage read at start.
    EXPECT_EQ(Setting("HostDirPath"), host);
    // The value read back is empty, not the "?" default, so the key was written even though no
    // storage was ever chosen.
    EXPECT_EQ(Setting("MediaType"), "");
}

TEST_F(TransferPageTest, HostListShowsEveryEntryWithItsTypeAndSortsByColumn) {
    // A sub-folder is listed with the files and has an empty type.
    fs::create_directory(host + "/old");
    WriteHostFile("B.BMP", "BM");
    WriteHostFile("A.CSV", "Filename,Type,File Version,\r\nA,2D,29,\r\n");
    WriteHostFile("c.csv", "Filename,Type,File Version,\r\nc,LINEAR,29,\r\n");
    // B.BMP is dated 48 hours before A.CSV, so sorting by date has a known oldest entry.
    fs::last_write_time(host + "/B.BMP", fs::last_write_time(host + "/A.CSV") - std::chrono::hours(48));
    Run([&] {
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES),
                  (std::vector<std::string>{"A.CSV", "B.BMP", "c.csv", "old"}));
        struct stat info {};
        ASSERT_EQ(::stat((host + "/A.CSV").c_str(), &info), 0);
        // A CSV's Type column is the Type value of its data row ("2D" here). Its date is the
        // file's modification time, formatted by the same FormatListDate the page uses.
        EXPECT_EQ(Row(transfer::IDC_LIST_HOST_FILES, 0),
                  (std::vector<std::string>{"A.CSV", "2D", transfer::FormatListDate(info.st_mtime)}));
        EXPECT_EQ(Row(transfer::IDC_LIST_HOST_FILES, 1)[1], "");
        // The toggle is shared: a click sorts ascending, the next (in either
        // list) descending.
        transfer::CFileTransferPage::s_bSortToggle = true;
        QHeaderView* header = List(transfer::IDC_LIST_HOST_FILES)->header();
        // Emitting the header signal directly sorts by type in ascending order, so the entries
        // with no type (B.BMP, old) come before 2D and LINEAR.
        header->sectionClicked(1);
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES),
                  (std::vector<std::string>{"B.BMP", "old", "A.CSV", "c.csv"}));
        // A click on the gauge list's header uses up the descending turn, so the host list's next
        // click, on the date, sorts ascending again.
        List(transfer::IDC_LIST_GAUGE_FILES)->header()->sectionClicked(0);
        header->sectionClicked(2);
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES).front(), "B.BMP"); // the oldest first
        // This is the fourth click, so it sorts by name in descending order.
        header->sectionClicked(0);
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES),
                  (std::vector<std::string>{"old", "c.csv", "B.BMP", "A.CSV"}));
    });
}

TEST_F(TransferPageTest, HostButtonsFollowTheSelectionMadeWithTheMouseOrTheKeys) {
    WriteHostFile("A.CSV", "Filename,Type,File Version,\r\nA,2D,29,\r\n");
    WriteHostFile("R.DAT", "report");
    WriteHostFile("r.Dat", "report");
    WriteHostFile("X.CSV", "Filename,Type,File Version,\r\nX,SETUP,29,\r\n");
    // The button states are listed in this order: upload, data view, export, import.
    auto states = [&] {
        return std::vector<bool>{Enabled(transfer::IDC_BTN_FILE_TO_GUAGE),
                                 Enabled(transfer::IDC_BTN_DATAVIEW), Enabled(transfer::IDC_BTN_EXPORT),
                                 Enabled(transfer::IDC_BTN_IMPORT)};
    };
    using B = std::vector<bool>;
    Run([&] {
        ASSERT_EQ(Names(transfer::IDC_LIST_HOST_FILES),
                  (std::vector<std::string>{"A.CSV", "R.DAT", "r.Dat", "X.CSV"}));
        ClickRow(transfer::IDC_LIST_HOST_FILES, 0);
        // A 2D CSV enables upload, data view and export, but not import.
        EXPECT_EQ(states(), (B{true, true, true, false}));
        ClickRow(transfer::IDC_LIST_HOST_FILES, 1);
        // R.DAT enables only import.
        EXPECT_EQ(states(), (B{false, false, false, true}));
        ClickRow(transfer::IDC_LIST_HOST_FILES, 2);
        // r.Dat differs from R.DAT only in the case of its name and enables nothing, so the
        // enabling rule tells names apart by case.
        EXPECT_EQ(states(), (B{false, false, false, false}));
        ClickRow(transfer::IDC_LIST_HOST_FILES, 3);
        EXPECT_EQ(states(), (B{true, false, false, false})); // SETUP: upload only
        // A selection made with a key counts as a click on its row.
        Key(transfer::IDC_LIST_HOST_FILES, Qt::Key_Up); // onto r.Dat
        EXPECT_EQ(states(), (B{false, false, false, false}));
        Key(transfer::IDC_LIST_HOST_FILES, Qt::Key_Down); // onto X.CSV: SETUP, upload only
        EXPECT_EQ(states(), (B{true, false, false, false}));
        Key(transfer::IDC_LIST_HOST_FILES, Qt::Key_Down); // past the last row: nothing changes
        EXPECT_EQ(states(), (B{true, false, false, false}));
        Key(transfer::IDC_LIST_HOST_FILES, Qt::Key_Home); // onto A.CSV
        EXPECT_EQ(states(), (B{true, true, true, false}));
        Key(transfer::IDC_LIST_HOST_FILES, Qt::Key_Down); // onto R.DAT
        EXPECT_EQ(states(), (B{false, false, false, true}));
        // Type-ahead moves from R.DAT to r.Dat, so the search for a typed letter ignores case,
        // even though the button rule does not.
        Key(transfer::IDC_LIST_HOST_FILES, Qt::Key_R); // the name typed: onto r.Dat, the next R
        EXPECT_EQ(states(), (B{false, false, false, false}));
        ClickRow(transfer::IDC_LIST_HOST_FILES, -1); // below the rows: no selection
        EXPECT_EQ(states(), (B{false, false, false, false}));
        ClickRow(transfer::IDC_LIST_HOST_FILES, 0);
        // Row 0 is marked first so that the refresh has buttons to turn off.
        Press(transfer::IDC_BTN_HOST_DIR_REFRESH); // every listing turns them off
        EXPECT_EQ(states(), (B{false, false, false, false}));
        // Tab from the folder's edit into the list: onto A.CSV, as a click on it.
        Control(transfer::IDC_EDIT_HOST_DIR)->setFocus();
        // The list must gain focus by a real Tab from the edit; the fixture made the sheet the
        // active window so that focus can move.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), List(transfer::IDC_LIST_HOST_FILES));
        EXPECT_EQ(states(), (B{true, true, true, false}));
        // A double click opens the marked file with the desktop.
        DoubleClickRow(transfer::IDC_LIST_HOST_FILES, 3);
        ASSERT_FALSE(opened.empty());
        // The fake shell open records the full path of the double-clicked row.
        EXPECT_EQ(opened.back(), host + "/X.CSV");
    });
}

TEST_F(TransferPageTest, DataViewOpensTheMarkedFileUnderItsUpperCaseName) {
    WriteHostFile("tank2.csv", "Filename,Type,File Version,\r\ntank2,2D,29,\r\n");
    std::vector<std::pair<std::string, std::string>> views;
    Run([&] {
        // The callback is set inside the body because the page object only exists once Run has
        // made it.
        page->m_openDataView = [&](const CString& name, const CString& path) {
            views.emplace_back(name.Str(), path.Str());
        };
        // Clicking a disabled QPushButton does nothing, so this press adds nothing to views; only
        // the second press below is recorded.
        Press(transfer::IDC_BTN_DATAVIEW); // disabled while no row is marked
        ClickRow(transfer::IDC_LIST_HOST_FILES, 0);
        Press(transfer::IDC_BTN_DATAVIEW);
    });
    // The name passed is upper-cased, while the path keeps the file's own case.
    EXPECT_EQ(views, (std::vector<std::pair<std::string, std::string>>{{"TANK2.CSV", host + "/tank2.csv"}}));
}

TEST_F(TransferPageTest, DoubleClickWithoutAMarkedRowOpensTheFolder) {
    Run([&] {
        // The handler is called directly with no row marked, and the shell is asked to open the
        // host folder itself.
        page->OnNMDblclkHostList();
        EXPECT_EQ(opened, std::vector<std::string>{host});
    });
}

TEST_F(TransferPageTest, TypedFolderIsListedOnLeavingTheEditAndRefreshAlwaysLists) {
    const std::string other = root + "/other";
    fs::create_directory(other);
    Run([&] {
        auto* edit = static_cast<QLineEdit*>(Control(transfer::IDC_EDIT_HOST_DIR));
        edit->setFocus();
        edit->setText(QString::fromStdString(other));
        // The file is written after the text is typed but before focus leaves, so its appearance
        // in the list shows that the listing happens on leaving the edit, not on typing.
        textfile::WriteFileAtomic(other + "/ONE.TXT", "1");
        Control(transfer::IDC_BTN_HOST_DIR)->setFocus(); // Tab out of the edit
        EXPECT_EQ(page->m_strHostFolder, other);
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"ONE.TXT"});
        // The same text again is not listed again; Refresh Directory is.
        textfile::WriteFileAtomic(other + "/TWO.TXT", "2");
        edit->setFocus();
        Control(transfer::IDC_BTN_HOST_DIR)->setFocus();
        // Leaving with unchanged text does not list again, so TWO.TXT is not yet shown.
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES).size(), 1u);
        Press(transfer::IDC_BTN_HOST_DIR_REFRESH);
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES).size(), 2u);
        // Neither changes the setting nor the current directory; the typed
        // folder is the next start's at once.
        EXPECT_EQ(app.m_strHostDirPath, host);
        // The current directory is still the host folder, where the page had placed it, not the
        // typed folder.
        EXPECT_EQ(platform::CurrentDirectory(), host);
        EXPECT_EQ(Setting("HostDirPath"), other);
    });
}

// A picked folder becomes the page's folder, the app's setting, the saved setting and the current
// directory all at once.
TEST_F(TransferPageTest, PickedFolderBecomesCurrentWithItsDataFolder) {
    const std::string survey = root + "/Survey";
    fs::create_directories(survey + "/DATA");
    Run([&] {
        picker.Answer(survey + "/DATA");
        Press(transfer::IDC_BTN_HOST_DIR);
        EXPECT_EQ(page->m_strHostFolder, survey + "/DATA");
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_HOST_DIR), survey + "/DATA");
        EXPECT_EQ(app.m_strHostDirPath, survey + "/DATA");
        EXPECT_EQ(Setting("HostDirPath"), survey + "/DATA"); // saved as it is picked
        EXPECT_EQ(platform::CurrentDirectory(), survey + "/DATA");
        // A picked folder named DATA gets no "data" folder of its own.
        EXPECT_FALSE(fs::exists(survey + "/DATA/data"));

        picker.Answer(survey);
        Press(transfer::IDC_BTN_HOST_DIR);
        EXPECT_TRUE(fs::is_directory(survey + "/data"));
        EXPECT_EQ(platform::CurrentDirectory(), survey);
        // The listing is taken before the "data" sub-folder is made, so only DATA appears.
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES),
                  std::vector<std::string>{"DATA"}); // listed before "data" is made

        // Cancel keeps the folder but still gives it its "data" folder.
        fs::remove(survey + "/data");
        // A different value is put into the app's setting so the step can show that Cancel writes
        // the page's current folder back over it.
        app.m_strHostDirPath = "elsewhere";
        picker.AnswerCancel();
        Press(transfer::IDC_BTN_HOST_DIR);
        EXPECT_EQ(page->m_strHostFolder, survey);
        EXPECT_EQ(app.m_strHostDirPath, survey);
        EXPECT_TRUE(fs::is_directory(survey + "/data"));
    });
}

// HostFolders(root) makes root the start-up folder that relative settings are resolved against.
TEST_F(TransferPageTest, FoldersAreTakenAgainstTheStartUpFolderWithoutTrailingSlash) {
    // A relative setting: the start-up folder's, wherever the current directory is.
    app.m_hostFolders = app::HostFolders(root);
    // The setting is relative and has a trailing slash; it must still resolve to exactly
    // root/data.
    app.m_strHostDirPath = "./data/";
    fs::create_directories(root + "/Survey/Data");
    fs::create_directories(root + "/elsewhere");
    // The current directory is moved away from root, so a correct result cannot come from
    // resolving against the current directory.
    platform::SetCurrentDirectory(root + "/elsewhere");
    Run([&] {
        EXPECT_EQ(page->m_strHostFolder, host);
        EXPECT_EQ(app.m_strHostDirPath, host);
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_HOST_DIR), host);
        // A typed relative folder, after the page has moved the current directory.
        auto* edit = static_cast<QLineEdit*>(Control(transfer::IDC_EDIT_HOST_DIR));
        edit->setFocus();
        // The typed path is relative and ends in a slash; it resolves against root, and the slash
        // is dropped.
        edit->setText("Survey/Data/");
        Control(transfer::IDC_BTN_HOST_DIR)->setFocus();
        EXPECT_EQ(page->m_strHostFolder, root + "/Survey/Data");
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_HOST_DIR), root + "/Survey/Data");
        // Cancel in the picker: the folder ends in "/Data" and gets no "data" folder.
        picker.AnswerCancel();
        Press(transfer::IDC_BTN_HOST_DIR);
        EXPECT_EQ(app.m_strHostDirPath, root + "/Survey/Data");
        EXPECT_FALSE(fs::exists(root + "/Survey/Data/data"));
        EXPECT_EQ(platform::CurrentDirectory(), root + "/Survey/Data");
        // A picked folder with a trailing "/".
        picker.Answer(root + "/Survey/");
        Press(transfer::IDC_BTN_HOST_DIR);
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_HOST_DIR), root + "/Survey");
        EXPECT_TRUE(fs::is_directory(root + "/Survey/data"));
    });
    EXPECT_EQ(Setting("HostDirPath"), root + "/Survey");
}

// A home moved from an older locale keeps a documents folder whose name is
// not UTF-8 (Latin-1 "\xf6"): the page works in that folder, its name's
// bytes reach Settings.ini as they are, and the next start uses the same
// folder again; a file of such a name in it opens under its own bytes.
TEST_F(TransferPageTest, AFolderWhoseNameIsNotUtf8KeepsItsBytesFromStartToStart) {
    const std::string home = root + "/home";
    const std::string documents = home + "/D\xf6kumente";
    const std::string data = documents + "/Quorix/data";
    std::filesystem::create_directories(home + "/.config");
    ASSERT_TRUE(textfile::WriteFileAtomic(home + "/.config/user-dirs.dirs",
                                          "XDG_DOCUMENTS_DIR=\"$HOME/D\xf6kumente\"\n"));
    // These variables are saved and cleared so that the documents folder can come only from the
    // user-dirs file under the fake HOME; they are restored at the end.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) {
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
    setenv("HOME", home.c_str(), 1);
    // InitInstance works out the host folder from the documents folder, as documents/Quorix/data.
    app.InitInstance();
    ASSERT_EQ(app.m_strHostDirPath, data);
    // The literal is split in two because a hex escape would otherwise go on to swallow the
    // following "f", which is also a hex digit.
    const std::string name = "Pr\xfc"
                             "fung.csv";
    ASSERT_TRUE(textfile::WriteFileAtomic(data + "/" + name, "Filename,Type,File Version,\r\nP,2D,29,\r\n"));
    std::vector<std::string> views;
    Run([&] {
        page->m_openDataView = [&](const CString&, const CString& path) { views.push_back(path); };
        EXPECT_EQ(page->m_strHostFolder, data);
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_HOST_DIR), data);
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{name});
        ClickRow(transfer::IDC_LIST_HOST_FILES, 0);
        Press(transfer::IDC_BTN_DATAVIEW);
    });
    EXPECT_EQ(views, std::vector<std::string>{data + "/" + name});
    // The settings file is the one under the fake HOME's .config/Quorix, which InitInstance chose.
    EXPECT_EQ(GetPrivateProfileString("CONFIG", "HostDirPath", "?", 512,
                                      (home + "/.config/Quorix/Settings.ini").c_str()),
              data);
    {
        // A second application object reads the saved bytes back and arrives at the same folder.
        app::CLumaqAppApp next;
        next.InitInstance();
        EXPECT_EQ(next.m_strHostDirPath, data);
    }
    std::vector<std::string> inHome;
    for (const auto& entry : std::filesystem::directory_iterator(home))
        inHome.push_back(entry.path().filename().string());
    std::sort(inHome.begin(), inHome.end());
    // Home holds only .config and the documents folder, so starting up created no other folder
    // beside them.
    EXPECT_EQ(inHome, (std::vector<std::string>{".config", "D\xf6kumente"})); // and no other folder
    for (const auto& [variable, value] : saved)
        value ? setenv(variable.c_str(), value->c_str(), 1) : unsetenv(variable.c_str());
}

TEST_F(TransferPageTest, ShowingOrHidingThePageListsTheFolderAgain) {
    // A second page built from the same dialog template gives the sheet a page to switch to.
    CPropertyPage other(transfer::IDD_FILE_TRANSFER);
    Run(
        [&] {
            // The host folder is empty when the page first shows.
            EXPECT_TRUE(Names(transfer::IDC_LIST_HOST_FILES).empty());
            WriteHostFile("NEW.CSV", "x");
            // Hiding the transfer page lists the folder again, so NEW.CSV, written while the page
            // was shown, appears.
            page->GetSheet()->SetActivePage(1);
            EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"NEW.CSV"});
            WriteHostFile("MORE.CSV", "x");
            // Showing the page again lists MORE.CSV as well.
            page->GetSheet()->SetActivePage(0);
            EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES).size(), 2u);
        },
        &other);
}

// ---- the gauge listing ----

TEST_F(TransferPageTest, OlderGaugeListsItsDatalogWithoutSelectors) {
    // This product's listing sends a single dir of /dev/datalog and shows no selectors.
    auto& gauge = AddGauge(0xA7D2);
    gauge.Files().Put("/dev/datalog", "GRID1.CSV", "2D", "x", "1/2/2020 10:00:00 AM");
    // A date that cannot be read is shown as FormatListDate(0).
    gauge.Files().Put("/dev/datalog", "LOG.TXT", "", "y", "not a date");
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        EXPECT_EQ(Commands(), std::vector<std::string>{"dir /dev/datalog"});
        EXPECT_EQ(Names(transfer::IDC_LIST_GAUGE_FILES), (std::vector<std::string>{"GRID1.CSV", "LOG.TXT"}));
        std::tm local{};
        // The date is read month first: "1/2/2020 10:00:00 AM" means tm_year 120 (2020 minus
        // 1900), tm_mon 0 (January), tm_mday 2 and tm_hour 10. tm_isdst -1 lets mktime decide on
        // daylight time.
        local.tm_year = 120, local.tm_mon = 0, local.tm_mday = 2, local.tm_hour = 10, local.tm_isdst = -1;
        EXPECT_EQ(
            Row(transfer::IDC_LIST_GAUGE_FILES, 0),
            (std::vector<std::string>{"GRID1.CSV", "2D", transfer::FormatListDate(std::mktime(&local))}));
        EXPECT_EQ(Row(transfer::IDC_LIST_GAUGE_FILES, 1)[2], transfer::FormatListDate(0)); // no date
        EXPECT_FALSE(Control(transfer::IDC_COMBO_STORAGE)->isVisible());
        EXPECT_EQ(Status(), "Gage directory file list refresh complete");
        // Progress ends at 1 after a listing.
        EXPECT_EQ(Progress(), 1);
        // One listing opens the device once and closes it again.
        EXPECT_EQ(Connections(), 1);
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
        // The download button follows the selection of the gauge list.
        EXPECT_FALSE(Enabled(transfer::IDC_BTN_FILE_FROM_GUAGE));
        ClickRow(transfer::IDC_LIST_GAUGE_FILES, 1);
        EXPECT_TRUE(Enabled(transfer::IDC_BTN_FILE_FROM_GUAGE));
        // A click below the rows clears the gauge selection, which turns download off.
        ClickRow(transfer::IDC_LIST_GAUGE_FILES, -1);
        EXPECT_FALSE(Enabled(transfer::IDC_BTN_FILE_FROM_GUAGE));
    });
}

TEST_F(TransferPageTest, NewerGaugeListsEveryStorageAndFolder) {
    // The setting "SD" selects the combo entry "sd", so the match ignores case.
    app.m_strMediaType = "SD";
    auto& gauge = AddGauge(0x1000, 0xB61D);
    // Each storage and folder gets one file whose name comes from the storage without its slash.
    // For example, "/sd" and "notes" give path /sd/notes and file sd_notes.CSV.
    for (const char* storage : {"/dev", "/sd"})
        for (const char* folder : {"datalog", "export", "notes", "screenshots"})
            gauge.Files().Put(std::string(storage) + "/" + folder,
                              std::string(storage + 1) + "_" + folder + ".CSV", "2D", "x");
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        // MediaType SD: the card is chosen first.
        EXPECT_EQ(Combo(transfer::IDC_COMBO_STORAGE)->currentText(), "sd");
        EXPECT_EQ(ComboTexts(transfer::IDC_COMBO_GAUGE_FOLDER),
                  (std::vector<std::string>{"datalog", "export", "notes", "screenshots"}));
        EXPECT_TRUE(Control(transfer::IDC_COMBO_STORAGE)->isVisible() &&
                    Enabled(transfer::IDC_COMBO_STORAGE));
        // The first listing uses the chosen storage and the first folder, datalog.
        EXPECT_EQ(Names(transfer::IDC_LIST_GAUGE_FILES), std::vector<std::string>{"sd_datalog.CSV"});
        for (const char* storage : {"Gage", "sd"}) {
            ChooseCombo(transfer::IDC_COMBO_STORAGE, storage);
            for (const char* folder : {"datalog", "export", "notes", "screenshots"}) {
                if (std::string(storage) == "Gage" && std::string(folder) == "screenshots") {
                    // Internal memory offers three folders and has no screenshots folder, so that
                    // pair is skipped.
                    EXPECT_EQ(Combo(transfer::IDC_COMBO_GAUGE_FOLDER)->count(),
                              3); // internal memory has none
                    continue;
                }
                ChooseCombo(transfer::IDC_COMBO_GAUGE_FOLDER, folder);
                // Choosing a folder only sets the combo; the page reads it again when the refresh
                // button is pressed.
                Press(transfer::IDC_BTN_GUAGE_DIR);
                const std::string path =
                    std::string(std::string(storage) == "sd" ? "/sd/" : "/dev/") + folder;
                EXPECT_EQ(Commands().back(), "dir " + path);
                EXPECT_EQ(Names(transfer::IDC_LIST_GAUGE_FILES),
                          std::vector<std::string>{std::string(std::string(storage) == "sd" ? "sd" : "dev") +
                                                   "_" + folder + ".CSV"});
            }
        }
    });
    // The last storage chosen is saved in the combo's own case.
    EXPECT_EQ(Setting("MediaType"), "sd");
}

TEST_F(TransferPageTest, StorageChangeKeepsTheFolderThatStillExists) {
    AddGauge(0x9010);
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        // Without a MediaType setting, the internal storage "Gage" is chosen first.
        EXPECT_EQ(Combo(transfer::IDC_COMBO_STORAGE)->currentText(), "Gage");
        ChooseCombo(transfer::IDC_COMBO_STORAGE, "sd");
        EXPECT_EQ(Setting("MediaType"), "sd"); // saved as it is chosen
        EXPECT_EQ(ComboTexts(transfer::IDC_COMBO_GAUGE_FOLDER),
                  (std::vector<std::string>{"datalog", "export", "notes", "screenshots"}));
        ChooseCombo(transfer::IDC_COMBO_GAUGE_FOLDER, "export");
        ChooseCombo(transfer::IDC_COMBO_STORAGE, "Gage");
        EXPECT_EQ(ComboTexts(transfer::IDC_COMBO_GAUGE_FOLDER),
                  (std::vector<std::string>{"datalog", "export", "notes"}));
        // export exists in both storages, so it stays selected after the switch.
        EXPECT_EQ(Combo(transfer::IDC_COMBO_GAUGE_FOLDER)->currentText(), "export");
        ChooseCombo(transfer::IDC_COMBO_STORAGE, "sd");
        ChooseCombo(transfer::IDC_COMBO_GAUGE_FOLDER, "screenshots");
        ChooseCombo(transfer::IDC_COMBO_STORAGE, "Gage");
        // screenshots does not exist in Gage, so the selection falls back to datalog, the first
        // entry.
        EXPECT_EQ(Combo(transfer::IDC_COMBO_GAUGE_FOLDER)->currentText(), "datalog");
        EXPECT_EQ(page->m_strGaugeFolder, "datalog");
        EXPECT_EQ(page->m_strMediaType, "Gage");
    });
    EXPECT_EQ(Setting("MediaType"), "Gage");
}

TEST_F(TransferPageTest, ListingFaultsShowInTheStatusLine) {
    Run([&] {
        // No gauge: the open-failure box, and the same text as status.
        Press(transfer::IDC_BTN_GUAGE_DIR);
        // Without a gauge, the open failure is shown once, as an error box.
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOpenFailure});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
        EXPECT_EQ(Status(), kOpenFailure);
        EXPECT_TRUE(Names(transfer::IDC_LIST_GAUGE_FILES).empty());

        // An empty folder answers with the end mark alone.
        auto& gauge = AddGauge();
        Press(transfer::IDC_BTN_GUAGE_DIR);
        EXPECT_EQ(Status(), "Gage directory file list refresh failed");
        EXPECT_EQ(Progress(), 1);

        // A gauge that takes no command: nothing is said.
        gauge.Files().Put("/dev/datalog", "A.CSV", "2D", "x");
        // Two write time-outs mean the command is not taken; the status line is cleared and
        // nothing is listed.
        gauge.Fault().writeTimeouts = 2;
        Press(transfer::IDC_BTN_GUAGE_DIR);
        EXPECT_EQ(Status(), "");
        EXPECT_TRUE(Names(transfer::IDC_LIST_GAUGE_FILES).empty());

        // Unplugged half way: nothing is listed.
        gauge.Fault().unplugAfterPackets = 0;
        Press(transfer::IDC_BTN_GUAGE_DIR);
        EXPECT_TRUE(Names(transfer::IDC_LIST_GAUGE_FILES).empty());
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());

        // Stalled after 64 of the listing's bytes, or without its end mark: it
        // would lack files, so the refresh fails; the next one lists them all.
        for (int i = 0; i < 40; ++i)
            gauge.Files().Put("/dev/datalog", "F" + std::to_string(i) + ".CSV", "2D", "x");
        for (const auto& fault :
             std::vector<std::function<void()>>{[&] { gauge.Fault().cutReplyAfterBytes = 64; },
                                                [&] { gauge.SetEndMark(gaugeemu::EndMark::None); }}) {
            // Each round starts with no faults and plugs the gauge back in if the unplug above
            // left it out.
            gauge.Fault() = {};
            if (!gauge.Present())
                emu->Plug(gauge);
            fault();
            Press(transfer::IDC_BTN_GUAGE_DIR);
            EXPECT_EQ(Status(), "Gage directory file list refresh failed");
            EXPECT_TRUE(Names(transfer::IDC_LIST_GAUGE_FILES).empty());
        }
        gauge.Fault() = {};
        // An end mark is restored, in its own packet, and the full listing succeeds again.
        gauge.SetEndMark(gaugeemu::EndMark::OwnPacket);
        Press(transfer::IDC_BTN_GUAGE_DIR);
        EXPECT_EQ(Status(), "Gage directory file list refresh complete");
        // The count of 41 is the forty F files plus A.CSV.
        EXPECT_EQ(Names(transfer::IDC_LIST_GAUGE_FILES).size(), 41u);
    });
}
