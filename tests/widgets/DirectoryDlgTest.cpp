// The folder picker on a temporary tree.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "core/FolderPicker.h"
#include "testsupport/ScriptedFolderPicker.h"
#include "widgets/DirectoryDlg.h"

namespace fs = std::filesystem;

namespace {

// Builds a temporary tree holding hidden folders, names that differ only by case, a folder with
// only a file and one with only a hidden subfolder. The application's folders point into that
// tree, and the dialog opens on the host folder.
class FolderPickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_ui::MakeTempFolder("picker");
        for (const char* dir : {"data/beta", "data/Alpha/deep", "data/alpha2", "data/.hidden/inner", "files",
                                "hiddenonly/.secret", "Case/x", "case/y"})
            fs::create_directories(root_ + "/" + dir);
        // With only this file inside, "files" has no subfolders to list.
        std::ofstream(root_ + "/files/a.txt") << "x";
        app_.m_strAppFolder = root_;
        app_.m_strSettingsFolder = root_;
        app_.LoadLanguageStrings();
        // The dialog opens on this folder and selects it; tests change it before creating the
        // dialog.
        app_.m_strHostDirPath = root_ + "/data";
    }
    // TearDown runs also after a failed expectation, so the temporary tree does not stay behind.
    void TearDown() override { fs::remove_all(root_); }

    static QTreeWidget* Tree(widgets::CDirectoryDlg& dlg) {
        return static_cast<QTreeWidget*>(dlg.m_treeFolders.GetSafeHwnd());
    }
    // Only direct children are collected. A folder not yet read but known to have subfolders shows
    // one child with empty text, so the tests see {""} there.
    static std::vector<std::string> Children(widgets::CDirTreeCtrl& tree, HTREEITEM item) {
        std::vector<std::string> names;
        for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c))
            names.push_back(tree.GetItemText(c));
        return names;
    }
    // Walks every item the tree holds now, as an HTREEITEM is the QTreeWidgetItem pointer. It
    // returns nullptr for a folder whose parent has not been read yet.
    HTREEITEM Find(widgets::CDirTreeCtrl& tree, const std::string& path) {
        for (QTreeWidgetItemIterator it(static_cast<QTreeWidget*>(tree.GetSafeHwnd())); *it; ++it) {
            auto h = reinterpret_cast<HTREEITEM>(*it);
            if (tree.GetItemPath(h) == path)
                return h;
        }
        return nullptr;
    }

    std::string root_;
    app::CLumaqAppApp app_;
};

} // namespace

TEST_F(FolderPickerTest, OpensOnTheHostFolderAndListsFoldersInOrder) {
    widgets::CDirectoryDlg dlg;
    testing_ui::WhenShown("Select Directory for Data Files", [&](QWidget* window) {
        widgets::CDirTreeCtrl& tree = dlg.m_treeFolders;
        EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "/");
        EXPECT_EQ(dlg.GetDlgItemText(widgets::IDC_FOLDER_PATH), root_ + "/data");
        HTREEITEM data = tree.GetSelectedItem();
        ASSERT_NE(data, nullptr);
        // Hidden folders are listed too.
        EXPECT_EQ(Children(tree, data), (std::vector<std::string>{".hidden", "Alpha", "alpha2", "beta"}));
        // A folder with only files cannot be opened; one with hidden subfolders can.
        HTREEITEM top = Find(tree, root_);
        ASSERT_NE(top, nullptr);
        // Expanding the root folder's item reads it, so "files" and "hiddenonly" can be found.
        tree.Expand(top, TVE_EXPAND);
        // No children, and no empty child either: a folder with only a file cannot be opened.
        EXPECT_EQ(Children(tree, Find(tree, root_ + "/files")), std::vector<std::string>{});
        EXPECT_EQ(Children(tree, Find(tree, root_ + "/hiddenonly")), std::vector<std::string>{""});
        // The user opens a folder: it is read then.
        HTREEITEM alpha = Find(tree, root_ + "/data/Alpha");
        // Expanding through the QTreeWidget, as a user's click does, is what makes the folder be
        // read.
        Tree(dlg)->expandItem(reinterpret_cast<QTreeWidgetItem*>(alpha));
        EXPECT_EQ(Children(tree, alpha), std::vector<std::string>{"deep"});
        // Closing forgets the subtree; reopening reads the disk afresh.
        Tree(dlg)->collapseItem(reinterpret_cast<QTreeWidgetItem*>(alpha));
        EXPECT_EQ(Children(tree, alpha), std::vector<std::string>{""});
        // This folder is created while "Alpha" is closed, so it shows only if reopening reads the
        // disk again.
        fs::create_directories(root_ + "/data/Alpha/new");
        Tree(dlg)->expandItem(reinterpret_cast<QTreeWidgetItem*>(alpha));
        EXPECT_EQ(Children(tree, alpha), (std::vector<std::string>{"deep", "new"}));
        tree.SelectItem(Find(tree, root_ + "/data/Alpha/deep"));
        EXPECT_EQ(dlg.GetDlgItemText(widgets::IDC_FOLDER_PATH), root_ + "/data/Alpha/deep");
        EXPECT_TRUE(testing_ui::SaveScreenshot(window, "folder-picker.png"));
        // The click happens inside the callback while the dialog runs; DoModal then returns IDOK.
        static_cast<QPushButton*>(dlg.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strSelectedPath, root_ + "/data/Alpha/deep");
}

TEST_F(FolderPickerTest, NamesEqualButForCaseAreTwoFoldersAndTheExactOneIsSelected) {
    // Both "Case" and "case" exist; the exact one must be opened, whose only child is "y".
    app_.m_strHostDirPath = root_ + "/case";
    widgets::CDirectoryDlg dlg;
    testing_ui::WhenShown("Select Directory for Data Files", [&](QWidget*) {
        EXPECT_EQ(dlg.GetDlgItemText(widgets::IDC_FOLDER_PATH), root_ + "/case");
        EXPECT_EQ(Children(dlg.m_treeFolders, dlg.m_treeFolders.GetSelectedItem()),
                  std::vector<std::string>{"y"});
        // Closing the window ends the dialog as IDCANCEL and leaves the chosen path empty.
        dlg.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strSelectedPath, "");
}

// A folder whose name is not UTF-8 (Latin-1, from an older locale) is
// listed, opened on and chosen under its own bytes.
TEST_F(FolderPickerTest, AFolderWhoseNameIsNotUtf8IsListedAndChosenUnderItsBytes) {
    // The literal is split so the hex escape ends; otherwise a hex letter after it, such as the
    // "f" of "fung", would join the escape.
    const std::string latin1 = root_ + "/data/M\xfc"
                                       "ller";
    fs::create_directories(latin1 + "/Pr\xfc"
                                    "fung");
    app_.m_strHostDirPath = latin1;
    widgets::CDirectoryDlg dlg;
    testing_ui::WhenShown("Select Directory for Data Files", [&](QWidget*) {
        widgets::CDirTreeCtrl& tree = dlg.m_treeFolders;
        EXPECT_EQ(dlg.GetDlgItemText(widgets::IDC_FOLDER_PATH), latin1);
        // The name starting with "M" comes after "beta", so the list is not in plain byte order.
        EXPECT_EQ(Children(tree, tree.GetParentItem(tree.GetSelectedItem())),
                  (std::vector<std::string>{".hidden", "Alpha", "alpha2", "beta",
                                            "M\xfc"
                                            "ller"}));
        EXPECT_EQ(Children(tree, tree.GetSelectedItem()), std::vector<std::string>{"Pr\xfc"
                                                                                   "fung"});
        // The chosen path is built from the child's own bytes, not from its displayed text.
        tree.SelectItem(tree.GetChildItem(tree.GetSelectedItem()));
        static_cast<QPushButton*>(dlg.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strSelectedPath, latin1 + "/Pr\xfc"
                                              "fung");
}

TEST_F(FolderPickerTest, MissingStartFolderSelectsNothingAndOkThenDoesNothing) {
    app_.m_strHostDirPath = root_ + "/no/such";
    widgets::CDirectoryDlg dlg;
    testing_ui::WhenShown("Select Directory for Data Files", [&](QWidget* window) {
        // When the start folder does not exist, nothing is selected and the path field stays
        // empty.
        EXPECT_EQ(dlg.m_treeFolders.GetSelectedItem(), nullptr);
        EXPECT_EQ(dlg.GetDlgItemText(widgets::IDC_FOLDER_PATH), "");
        static_cast<QPushButton*>(dlg.GetDlgItem(IDOK)->GetSafeHwnd())->click();
        // OK with an empty path leaves the dialog open.
        EXPECT_TRUE(window->isVisible()); // stays open: no IDOK with ""
        // The root can be chosen as well, and its path is "/".
        dlg.m_treeFolders.SelectItem(dlg.m_treeFolders.GetRootItem());
        EXPECT_EQ(dlg.GetDlgItemText(widgets::IDC_FOLDER_PATH), "/");
        static_cast<QPushButton*>(dlg.GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strSelectedPath, "/");
}

TEST_F(FolderPickerTest, AScriptAnswersInsteadOfTheWindow) {
    // Each queued answer serves one DoModal in place of the window, in order. Each call is
    // recorded with the start folder and caption it was given.
    platform::ScriptedFolderPicker script;
    script.Answer(root_ + "/files");
    script.Answer("");
    widgets::CDirectoryDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strSelectedPath, root_ + "/files");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL); // an empty answer is no choice
    EXPECT_EQ(dlg.m_strSelectedPath, "");
    ASSERT_EQ(script.Calls().size(), 2u);
    EXPECT_EQ(script.Calls()[0].startFolder, root_ + "/data");
    EXPECT_EQ(script.Calls()[0].caption, "Select Directory for Data Files");
}
