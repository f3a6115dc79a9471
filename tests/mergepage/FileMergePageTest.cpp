// The file-merge page in a property sheet of its own, driven headless on a
// temporary folder of grid files: a fresh application object, the folder as
// the current directory when the page is first shown, scripted message boxes
// and folder picker.
#include "transfer/FileMergePage.h"
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "app/core/TimeStamp.h"
#include "core/FolderPicker.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "testsupport/OversizedInputs.h"
#include "testsupport/ScriptedFolderPicker.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

std::string Fixture(const std::string& name) {
    return *textfile::ReadAll(std::string(QUORIX_TRANSFER_TEST_DATA) + "/merge/" + name);
}

class FileMergePageTest : public ::testing::Test {
  protected:
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFolderPicker picker;
    std::string folder = fs::canonical(testing_ui::MakeTempFolder("mergepage")).string();
    std::string oldCwd = platform::CurrentDirectory();
    std::unique_ptr<transfer::CFileMergePage> page;
    Names opened; // what the shell was asked to open
    bool shellFails = false;

    FileMergePageTest() {
        app.m_hostFolders = app::HostFolders(folder);
        app.m_strAppFolder = folder + "/program"; // AppConfig.ini's folder is no base of folders
        // Two grids of the same rows (with header lines), one of other rows,
        // one of the same rows without a header line, a file that cannot be
        // read as one, files the listing leaves out, and two with a Type.
        Write("a.csv", Fixture("a.csv"));
        Write("b.csv", Fixture("b.csv"));
        Write("other.csv", Fixture("other.csv"));
        Write("Rows.CSV", "1,p,\n2,q,\n");
        fs::create_directory(folder + "/Folder.csv");
        Write("blank.csv", "\n,A,\n1,x,\n");
        Write("empty.csv", "");
        Write("notes.txt", ",A,\n1,x,\n");
        Write("T1.CSV", "Filename,Type,Count,\nT1,LINEAR,1,\n");
        Write("t2.csv", "Filename,Type\nT2,LINEAR\n");
        platform::SetCurrentDirectory(folder);
    }
    ~FileMergePageTest() override {
        platform::SetCurrentDirectory(oldCwd);
        fs::remove_all(folder);
    }

    void Write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(textfile::WriteFileAtomic(folder + "/" + name, bytes));
    }
    std::string Read(const std::string& name) const {
        return textfile::ReadAll(folder + "/" + name).value_or("?");
    }

    // Runs body with the page on screen.
    void Run(const std::function<void()>& body) {
        page = std::make_unique<transfer::CFileMergePage>(app.m_hostFolders);
        page->m_shellOpen = [this](const std::string& path, std::function<void()> failed) {
            opened.push_back(path);
            if (shellFails)
                failed();
        };
        CPropertySheet sheet("Merge test");
        sheet.AddPage(page.get());
        testing_ui::WhenShown("Merge test", [&](QWidget* window) {
            QApplication::setActiveWindow(window); // focus moves only inside the active window
            body();
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }

    // ---- the page's controls ----
    QWidget* Control(int id) const { return page->GetDlgItem(id)->GetSafeHwnd(); }
    QTreeView* View(int id) const { return static_cast<QTreeView*>(Control(id)); }
    QLineEdit* Edit(int id) const { return static_cast<QLineEdit*>(Control(id)); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    void Press(int id) { static_cast<QPushButton*>(Control(id))->click(); }
    const CListCtrl& List(int id) const {
        return id == transfer::IDC_LIST_FIRST_FILE ? page->m_listFirstFile : page->m_listMatchingFiles;
    }
    Names Column(int id, int column) const {
        Names texts;
        for (int row = 0; row < List(id).GetItemCount(); ++row)
            texts.push_back(List(id).GetItemText(row, column));
        return texts;
    }
    // Search, name edit, merge: enabled or not.
    std::vector<bool> States() const {
        return {Enabled(transfer::IDC_BTN_SEARCH_MATCHING_FILES), Enabled(transfer::IDC_EDIT_MERGED_FILE),
                Enabled(transfer::IDC_BTN_MERGE_FILES)};
    }
    void Click(int id, const std::string& name, bool control = false) {
        const Names names = Column(id, 0);
        const auto row = std::find(names.begin(), names.end(), name) - names.begin();
        ASSERT_LT(std::size_t(row), names.size()) << name;
        QTreeView* view = View(id);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier,
                          view->visualRect(view->model()->index(int(row), 0)).center());
    }
    void DoubleClick(int id, int row) {
        QTreeView* view = View(id);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                           view->visualRect(view->model()->index(row, 0)).center());
    }
    void TypeName(const std::string& name) {
        Edit(transfer::IDC_EDIT_MERGED_FILE)->setText(QString::fromStdString(name));
    }
    // The first file chosen and its matches searched for.
    void Search(const std::string& first) {
        Click(transfer::IDC_LIST_FIRST_FILE, first);
        Press(transfer::IDC_BTN_SEARCH_MATCHING_FILES);
    }
    // a.csv searched, both its matches selected, the name typed.
    void ChooseBothMatches(const std::string& name) {
        Search("a.csv");
        Click(transfer::IDC_LIST_MATCHING_FILES, "b.csv");
        Click(transfer::IDC_LIST_MATCHING_FILES, "a.csv", true);
        TypeName(name);
    }
    Names BoxTexts() const { return boxes.Texts(); }

    const Names kListed = {"a.csv", "b.csv", "other.csv", "Rows.CSV", "T1.CSV", "t2.csv"};
};

TEST_F(FileMergePageTest, ListsSearchesAndMergesWithTheButtonsInTheirChain) {
    // Entries named as CSV files that are no files: a folder (of the
    // fixture), a FIFO and a link to it (named for what it leads to).
    ASSERT_EQ(::mkfifo((folder + "/Pipe.CSV").c_str(), 0600), 0);
    fs::create_symlink(folder + "/Pipe.CSV", folder + "/Link.csv");
    Run([&] {
        // The current directory, its readable CSV files with a first line, by name.
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_MERGE_FOLDER), folder);
        EXPECT_EQ(page->m_strFolder, folder);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), kListed);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 1), (Names{"", "", "", "", "LINEAR", "LINEAR"}));
        struct stat info {};
        ASSERT_EQ(::stat((folder + "/a.csv").c_str(), &info), 0);
        EXPECT_EQ(List(transfer::IDC_LIST_FIRST_FILE).GetItemText(0, 2),
                  app::FormatLocalTimeStamp(info.st_mtime));
        EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));

        Click(transfer::IDC_LIST_FIRST_FILE, "a.csv");
        EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
        Press(transfer::IDC_BTN_SEARCH_MATCHING_FILES);
        // What looks like a CSV file but is none is named for what it is,
        // once, in one box, and left out of the search.
        EXPECT_EQ(BoxTexts(), Names{"These are not regular files and are left out of the search: " + folder +
                                    "/Folder.csv (folder), " + folder + "/Link.csv (FIFO), " + folder +
                                    "/Pipe.CSV (FIFO)"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONWARNING);
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), (Names{"a.csv", "b.csv"}));
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 1), (Names{"", ""}));
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 2)[0],
                  List(transfer::IDC_LIST_FIRST_FILE).GetItemText(0, 2));
        EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
        EXPECT_TRUE(Edit(transfer::IDC_EDIT_MERGED_FILE)->hasFocus());

        Click(transfer::IDC_LIST_MATCHING_FILES, "b.csv");
        Click(transfer::IDC_LIST_MATCHING_FILES, "a.csv", true);
        EXPECT_EQ(States(), (std::vector<bool>{false, true, true}));
        boxes.Clear();
        TypeName(" merged "); // the blanks around the name are dropped
        Control(transfer::IDC_BTN_MERGE_FILES)->setFocus();
        Press(transfer::IDC_BTN_MERGE_FILES);
        // From the top down: a.csv, then b.csv.
        EXPECT_EQ(BoxTexts(), Names{"Successfully created new merged file : " + folder + "/merged.csv"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), 0u);
        EXPECT_EQ(Read("merged.csv"), Fixture("ab.golden.csv"));
        EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
        // The focus is on the files merged, not on a button whose Enter would act.
        EXPECT_TRUE(Control(transfer::IDC_LIST_MATCHING_FILES)->hasFocus());
        // The lists are not read again: the new file shows at the next listing.
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), kListed);
        Press(transfer::IDC_BTN_MERGE_REFRESH_DIR);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0)[2], "merged.csv");

        // Files with other rows, or the same rows without a header line,
        // match only themselves; the entries that are no files are not named
        // again, the folder listed again or not.
        boxes.Clear();
        Search("Rows.CSV");
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), Names{"Rows.CSV"});
        Search("other.csv");
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), Names{"other.csv"});
        EXPECT_EQ(BoxTexts(), Names{});
        // A click beside the rows takes the first file back.
        QTest::mouseClick(View(transfer::IDC_LIST_FIRST_FILE)->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, View(transfer::IDC_LIST_FIRST_FILE)->viewport()->height() - 2));
        EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    });
}

TEST_F(FileMergePageTest, TheKeysAloneChooseSearchAndMergeAsTheMouseDoes) {
    Run([&] {
        // Each key goes where the focus is, as the keyboard's do.
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };
        Edit(transfer::IDC_EDIT_MERGE_FOLDER)->setFocus();
        key(Qt::Key_Tab); // into "Select First File": its first row chosen, as a click on it
        ASSERT_EQ(QApplication::focusWidget(), Control(transfer::IDC_LIST_FIRST_FILE));
        EXPECT_EQ(States(), (std::vector<bool>{true, false, false})); // a.csv
        key(Qt::Key_Down);
        EXPECT_EQ(States(), (std::vector<bool>{true, false, false})); // b.csv
        key(Qt::Key_Up);
        key(Qt::Key_Tab); // the picture takes no focus: on to the search
        ASSERT_EQ(QApplication::focusWidget(), Control(transfer::IDC_BTN_SEARCH_MATCHING_FILES));
        key(Qt::Key_Space);
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), (Names{"a.csv", "b.csv"}));
        ASSERT_EQ(QApplication::focusWidget(), Control(transfer::IDC_EDIT_MERGED_FILE));
        boxes.Clear(); // the search's word on the folder among the files
        // Alt with a letter that is no mnemonic of the page types nothing.
        for (Qt::Key k : {Qt::Key_K, Qt::Key_E, Qt::Key_Y})
            key(k);
        key(Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(page->GetDlgItemText(transfer::IDC_EDIT_MERGED_FILE), "key");
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Control(transfer::IDC_LIST_MATCHING_FILES));
        key(Qt::Key_Down);
        key(Qt::Key_Up, Qt::ShiftModifier); // both files
        EXPECT_EQ(States(), (std::vector<bool>{false, true, true}));
        key(Qt::Key_Space, Qt::ControlModifier); // a.csv off again, b.csv stays
        key(Qt::Key_Down, Qt::ControlModifier);
        key(Qt::Key_Space, Qt::ControlModifier); // b.csv off: nothing to merge
        EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
        key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(States(), (std::vector<bool>{false, true, true}));
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Control(transfer::IDC_BTN_MERGE_FILES));
        key(Qt::Key_Space);
        EXPECT_EQ(BoxTexts(), Names{"Successfully created new merged file : " + folder + "/key.csv"});
        EXPECT_EQ(Read("key.csv"), Fixture("ab.golden.csv"));
    });
}

TEST_F(FileMergePageTest, MergeAsksForFilesAndAPlainNameAndBeforeReplacingAFile) {
    Run([&] {
        Search("a.csv");
        Click(transfer::IDC_LIST_MATCHING_FILES, "a.csv");
        // The selection cleared with the keyboard: only the selection warning.
        page->m_listMatchingFiles.SetItemState(0, 0, LVIS_SELECTED);
        boxes.Clear();
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(), Names{"Select one or more files to merge"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONWARNING);

        // No name, only blanks, or one that would leave the folder: the name
        // warning, the focus on the name.
        Click(transfer::IDC_LIST_MATCHING_FILES, "b.csv");
        Click(transfer::IDC_LIST_MATCHING_FILES, "a.csv", true);
        for (const char* name : {"", "   ", ".", "..", "../up", "sub/x", "a\\b", ".csv", " .CSV "}) {
            boxes.Clear();
            TypeName(name);
            Control(transfer::IDC_EDIT_MERGE_FOLDER)->setFocus();
            Press(transfer::IDC_BTN_MERGE_FILES);
            EXPECT_EQ(BoxTexts(), Names{"Enter file name for merged file"}) << name;
            EXPECT_TRUE(Edit(transfer::IDC_EDIT_MERGED_FILE)->hasFocus()) << name;
        }
        EXPECT_EQ(fs::directory_iterator(folder + "/Folder.csv"), fs::directory_iterator());
        EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "up.csv"));
        EXPECT_FALSE(fs::exists(folder + "/   .csv"));
        EXPECT_FALSE(fs::exists(folder + "/.csv"));
        EXPECT_FALSE(fs::exists(folder + "/.CSV"));

        // A folder or a FIFO of the name is never replaced, nor asked about.
        ASSERT_EQ(::mkfifo((folder + "/Pipe.csv").c_str(), 0600), 0);
        for (const char* name : {"Folder", "Pipe.csv"}) {
            boxes.Clear();
            TypeName(name);
            Press(transfer::IDC_BTN_MERGE_FILES);
            const std::string kind = name == std::string("Folder") ? "folder" : "FIFO";
            EXPECT_EQ(BoxTexts(),
                      Names{"Nothing was written, as the name is taken by something other than a "
                            "file: " +
                            folder + "/" + (kind == "folder" ? "Folder.csv" : name) + " (" + kind + ")"});
            EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
        }
        EXPECT_TRUE(fs::is_directory(folder + "/Folder.csv"));
        EXPECT_TRUE(fs::is_fifo(folder + "/Pipe.csv"));

        // An existing file, empty or not, is replaced only after a Yes.
        Write("merged.CSV", "");
        TypeName("merged.CSV");
        boxes.Clear();
        boxes.Answer(IDNO);
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(), Names{"File already exists. Do you want to overwrite?"});
        EXPECT_EQ(Read("merged.CSV"), "");
        EXPECT_EQ(States(), (std::vector<bool>{false, true, true})); // the user may take another name
        boxes.Clear();
        boxes.Answer(IDYES);
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(), (Names{"File already exists. Do you want to overwrite?",
                                     "Successfully created new merged file : " + folder + "/merged.CSV"}));
        EXPECT_EQ(Read("merged.CSV"), Fixture("ab.golden.csv"));
    });
}

TEST_F(FileMergePageTest, FilesThatCannotBeReadAtTheMergeAreReported) {
    Run([&] {
        ChooseBothMatches("out");
        // One gone: its box, and the merge goes on with the other.
        fs::remove(folder + "/a.csv");
        boxes.Clear();
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(), (Names{"Error opening file - " + folder + "/a.csv",
                                     "Successfully created new merged file : " + folder + "/out.csv"}));
        EXPECT_EQ(Read("out.csv"), ",,,C,D,\r\n1,,,c1,d1,\r\n2,,,c2,d2,\r\n"); // b's columns in their place
    });
}

TEST_F(FileMergePageTest, AValueTheMergeCannotPlaceIsNamedByItsFileAndLine) {
    // b.csv matches a.csv line for line, but has another value in a cell of a.csv.
    Write("b.csv", ",B,C,\n1,x,c1,\n2,b2,c2,\n");
    Write("out.csv", "earlier");
    Run([&] {
        ChooseBothMatches("out");
        boxes.Clear();
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(),
                  Names{"Nothing was merged, as a value differs from the one an earlier file holds "
                        "in the same cell. File, line: b.csv, 2"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONWARNING);
        EXPECT_EQ(Read("out.csv"), "earlier");
    });
}

TEST_F(FileMergePageTest, NoReadableFileCreatesNothing) {
    Run([&] {
        ChooseBothMatches("out");
        fs::remove(folder + "/a.csv");
        fs::remove(folder + "/b.csv");
        boxes.Clear();
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(),
                  (Names{"Error opening file - " + folder + "/a.csv",
                         "Error opening file - " + folder + "/b.csv", "Error opening file: a.csv, b.csv"}));
        EXPECT_EQ(boxes.Calls()[2].Icon(), MB_ICONERROR);
        EXPECT_FALSE(fs::exists(folder + "/out.csv"));
        EXPECT_EQ(States(), (std::vector<bool>{false, true, true}));
    });
}

TEST_F(FileMergePageTest, AnotherFolderOrTheSameListedAgainForgetsTheMatches) {
    const std::string survey = folder + "/Survey";
    fs::create_directory(survey);
    Write("Survey/b.csv", Fixture("other.csv")); // a name of the matches, but other rows
    Run([&] {
        QLineEdit* edit = Edit(transfer::IDC_EDIT_MERGE_FOLDER);
        struct Way {
            const char* what;
            std::function<void()> change;
            bool firstFileStillChosen; // the folder's listing stays as it was
        } ways[] = {
            {"refreshed", [&] { Press(transfer::IDC_BTN_MERGE_REFRESH_DIR); }, false},
            {"typed",
             [&] {
                 edit->setFocus();
                 edit->setText(QString::fromStdString(survey));
                 Control(transfer::IDC_BTN_MERGE_SELECT_DIR)->setFocus();
             },
             false},
            {"picked",
             [&] {
                 picker.Answer(survey);
                 Press(transfer::IDC_BTN_MERGE_SELECT_DIR);
             },
             false},
            {"emptied",
             [&] {
                 edit->setText("");
                 Press(transfer::IDC_BTN_MERGE_REFRESH_DIR);
             },
             true},
        };
        for (const Way& way : ways) {
            picker.Answer(folder);
            Press(transfer::IDC_BTN_MERGE_SELECT_DIR);
            ChooseBothMatches("out");
            ASSERT_EQ(States(), (std::vector<bool>{false, true, true})) << way.what;
            way.change();
            EXPECT_TRUE(Column(transfer::IDC_LIST_MATCHING_FILES, 0).empty()) << way.what;
            EXPECT_EQ(States(), (std::vector<bool>{way.firstFileStillChosen, false, false})) << way.what;
            // Even driven past the disabled button, nothing of the old listing is merged.
            boxes.Clear();
            page->OnBnClickedMergeFiles();
            EXPECT_EQ(BoxTexts(), Names{"Select one or more files to merge"}) << way.what;
            EXPECT_FALSE(fs::exists(folder + "/out.csv") || fs::exists(survey + "/out.csv")) << way.what;
        }
    });
}

// A folder typed into its edit, then Search pressed by its key (the focus
// stays in the edit): the search runs in the folder listed, and the typed
// folder is taken as the focus leaves the edit after it, forgetting the
// matches of the folder before.
TEST_F(FileMergePageTest, AFolderTypedBeforeASearchIsTakenAfterItAndItsMatchesForgotten) {
    const std::string survey = folder + "/Survey";
    fs::create_directory(survey);
    Run([&] {
        Click(transfer::IDC_LIST_FIRST_FILE, "a.csv");
        QLineEdit* edit = Edit(transfer::IDC_EDIT_MERGE_FOLDER);
        edit->setFocus();
        edit->setText(QString::fromStdString(survey));
        Press(transfer::IDC_BTN_SEARCH_MATCHING_FILES);
        EXPECT_EQ(page->m_strFolder, survey);
        EXPECT_TRUE(Column(transfer::IDC_LIST_FIRST_FILE, 0).empty());
        EXPECT_TRUE(Column(transfer::IDC_LIST_MATCHING_FILES, 0).empty());
        EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    });
}

TEST_F(FileMergePageTest, AFileChangedSinceItMatchedRefusesTheMerge) {
    Run([&] {
        ChooseBothMatches("out");
        Write("b.csv", Fixture("other.csv"));
        boxes.Clear();
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(), Names{"These files changed since they were found to match the first file; "
                                    "search the matching files again: b.csv"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONWARNING);
        EXPECT_FALSE(fs::exists(folder + "/out.csv"));
        // Searched again, the changed file is no match any more.
        EXPECT_TRUE(Column(transfer::IDC_LIST_MATCHING_FILES, 0).empty());
        EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
        EXPECT_TRUE(Control(transfer::IDC_LIST_FIRST_FILE)->hasFocus());
        Press(transfer::IDC_BTN_SEARCH_MATCHING_FILES);
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), Names{"a.csv"});
    });
}

TEST_F(FileMergePageTest, TheFolderIsTypedPickedOrRefreshed) {
    const std::string survey = folder + "/Survey";
    fs::create_directory(survey);
    Run([&] {
        Write("Survey/g.csv", Fixture("a.csv"));
        // Leaving the edit lists the folder again only when its text changed.
        QLineEdit* edit = Edit(transfer::IDC_EDIT_MERGE_FOLDER);
        Write("late.csv", Fixture("a.csv"));
        edit->setFocus();
        Control(transfer::IDC_BTN_MERGE_SELECT_DIR)->setFocus();
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), kListed); // late.csv shows at the next listing
        edit->setFocus();
        edit->setText("Survey"); // against the start-up folder
        Control(transfer::IDC_BTN_MERGE_SELECT_DIR)->setFocus();
        EXPECT_EQ(page->m_strFolder, survey);
        EXPECT_EQ(edit->text().toStdString(), survey);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), Names{"g.csv"});

        // A folder that does not exist lists nothing; an empty text lists nothing new.
        edit->setText(QString::fromStdString(folder + "/none"));
        Press(transfer::IDC_BTN_MERGE_REFRESH_DIR);
        EXPECT_TRUE(Column(transfer::IDC_LIST_FIRST_FILE, 0).empty());
        picker.Answer(survey);
        Press(transfer::IDC_BTN_MERGE_SELECT_DIR);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), Names{"g.csv"});
        edit->setText("");
        Press(transfer::IDC_BTN_MERGE_REFRESH_DIR);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), Names{"g.csv"});

        // Cancel in the picker keeps everything; the page never moves the current directory.
        picker.AnswerCancel();
        Press(transfer::IDC_BTN_MERGE_SELECT_DIR);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), Names{"g.csv"});
        fs::remove(folder + "/late.csv");
        picker.Answer(folder);
        Press(transfer::IDC_BTN_MERGE_SELECT_DIR);
        EXPECT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0), kListed);
        EXPECT_EQ(platform::CurrentDirectory(), folder);

        // A double click hands the file to the desktop.
        DoubleClick(transfer::IDC_LIST_FIRST_FILE, 1);
        Search("a.csv");
        DoubleClick(transfer::IDC_LIST_MATCHING_FILES, 0);
        EXPECT_EQ(opened, (Names{folder + "/b.csv", folder + "/a.csv"}));
        // A file the desktop cannot open is reported.
        boxes.Clear();
        shellFails = true;
        DoubleClick(transfer::IDC_LIST_MATCHING_FILES, 1);
        ui::ProcessPendingEvents();
        EXPECT_EQ(BoxTexts(), Names{"Error opening file - " + folder + "/b.csv"});
    });
}

// The files to merge are only read: one reached through a link is listed,
// matched and merged as the file itself.
TEST_F(FileMergePageTest, AFileReachedThroughALinkIsListedMatchedAndMerged) {
    const std::string elsewhere = testing_ui::MakeTempFolder("mergelinked");
    fs::rename(folder + "/b.csv", elsewhere + "/b.csv");
    fs::create_symlink(elsewhere + "/b.csv", folder + "/Linked.csv");
    Run([&] {
        const Names listed = Column(transfer::IDC_LIST_FIRST_FILE, 0);
        EXPECT_NE(std::find(listed.begin(), listed.end(), "Linked.csv"), listed.end());
        boxes.Clear();
        Search("a.csv");
        // Only the fixture's folder is no file.
        EXPECT_EQ(BoxTexts(), Names{"These are not regular files and are left out of the search: " + folder +
                                    "/Folder.csv (folder)"});
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), (Names{"a.csv", "Linked.csv"}));
        boxes.Clear();
        Click(transfer::IDC_LIST_MATCHING_FILES, "a.csv");
        Click(transfer::IDC_LIST_MATCHING_FILES, "Linked.csv", true);
        TypeName("merged");
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(), Names{"Successfully created new merged file : " + folder + "/merged.csv"});
        EXPECT_EQ(Read("merged.csv"), Fixture("ab.golden.csv"));
    });
    fs::remove_all(elsewhere);
}

// A file without end (a link to a /proc file whose size reads 0) and a
// sparse file far larger than memory in the folder: the search tells the
// one it would have to read whole, lists the files that match, and takes
// either as a first file only to tell it; the page goes on as before. The
// address space is held near what is in use, so a search that read on
// without bound would end the program here.
TEST_F(FileMergePageTest, FilesWithoutEndOrLargerThanAMergeTakesAreToldAndTheOthersMatch) {
    if (!testsupport::kCanLimitMemory)
        GTEST_SKIP() << "the sanitizers' address space cannot be limited";
    const testsupport::OversizedInputs inputs(folder);
    const auto searchWithinLimit = [&](const std::string& first) {
        boxes.Clear();
        testsupport::ScopedMemoryLimit limit(std::size_t(256) << 20);
        Search(first);
    };
    Run([&] {
        searchWithinLimit("a.csv");
        EXPECT_EQ(BoxTexts(), (Names{"Error opening file - " + inputs.sparse + " (larger than 64 MiB)",
                                     "These are not regular files and are left out of the search: " + folder +
                                         "/Folder.csv (folder)"}));
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), (Names{"a.csv", "b.csv"}));
        for (const std::string& first : {inputs.endless, inputs.sparse}) {
            searchWithinLimit(fs::path(first).filename().string());
            EXPECT_EQ(BoxTexts(), Names{"Error opening file - " + first + " (larger than 64 MiB)"});
            EXPECT_TRUE(Column(transfer::IDC_LIST_MATCHING_FILES, 0).empty());
        }
        ChooseBothMatches("merged");
        boxes.Clear();
        Press(transfer::IDC_BTN_MERGE_FILES);
        EXPECT_EQ(BoxTexts(), Names{"Successfully created new merged file : " + folder + "/merged.csv"});
        EXPECT_EQ(Read("merged.csv"), Fixture("ab.golden.csv"));
    });
}

// A first file within what a merge takes but whose signature needs more
// than the memory left (a line end for each of its 16 MiB): the search ends
// with a box that names it, and the page goes on.
TEST_F(FileMergePageTest, ASearchThatRunsOutOfMemoryEndsWithABoxNamingTheFile) {
    if (!testsupport::kCanLimitMemory)
        GTEST_SKIP() << "the sanitizers' address space cannot be limited";
    Write("LINES.CSV", ",A,\n" + std::string(std::size_t(16) << 20, '\n'));
    Run([&] {
        boxes.Clear();
        {
            testsupport::ScopedMemoryLimit limit(std::size_t(192) << 20);
            Search("LINES.CSV");
        }
        EXPECT_EQ(BoxTexts(), Names{"Not enough memory to work on the file - " + folder + "/LINES.CSV"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
        EXPECT_TRUE(Column(transfer::IDC_LIST_MATCHING_FILES, 0).empty());
        boxes.Clear();
        Search("a.csv");
        EXPECT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0), (Names{"a.csv", "b.csv"}));
    });
}

TEST_F(FileMergePageTest, PictureOfThePageWithBothListsFilled) {
    app.m_strLogoBitmapPath = std::string(QUORIX_RESOURCES_DIR) + "/QuorixLogo.bmp";
    Run([&] {
        Search("a.csv");
        Click(transfer::IDC_LIST_MATCHING_FILES, "b.csv");
        TypeName("merged");
        ASSERT_EQ(Column(transfer::IDC_LIST_FIRST_FILE, 0).size(), kListed.size());
        ASSERT_EQ(Column(transfer::IDC_LIST_MATCHING_FILES, 0).size(), 2u);
        EXPECT_TRUE(page->m_staticLogo.HasBitmap());
        QWidget* window = testing_ui::FindWindow("Merge test");
        ASSERT_TRUE(window);
        ASSERT_TRUE(testing_ui::SaveScreenshot(window, "merge-page.png"));
    });
    const QImage picture(QString::fromStdString(std::string(QUORIX_SCREENSHOT_DIR) + "/merge-page.png"));
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 600);
}

} // namespace
