#pragma once
// The "File Merge" page: a folder on the PC, its CSV files as candidates for
// the first file, the files that match the chosen one, and the merge of the
// selected matches into a new file of the same folder. It talks to no gauge.
// The buttons form a chain: choosing a first file enables the search, a
// search with results the name, choosing matches the merge (and disables the
// search), and a merge both buttons. Another folder, or the same one listed
// again, empties the matching list: its files were matched in a listing that
// is gone.
#include "MergeListing.h"
#include "PageMessages.h"
#include "app/core/HostFolder.h"
#include "core/CString.h"
#include "ui/ListCtrl.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace transfer {

constexpr int IDD_FILE_MERGE = 146;
constexpr int IDC_EDIT_MERGE_FOLDER = 1007;
constexpr int IDC_BTN_MERGE_SELECT_DIR = 1008;
constexpr int IDC_BTN_MERGE_REFRESH_DIR = 1011;
constexpr int IDC_STATIC_MERGE_LOGO = 1033;
constexpr int IDC_BTN_MERGE_FILES = 1047;
constexpr int IDC_BTN_SEARCH_MATCHING_FILES = 1048;
constexpr int IDC_LIST_FIRST_FILE = 1071;
constexpr int IDC_STATIC_MERGED_FILE = 1072;
constexpr int IDC_EDIT_MERGED_FILE = 1073;
constexpr int IDC_STATIC_FIRST_FILE = 1074;
constexpr int IDC_STATIC_OTHER_FILES = 1075;
constexpr int IDC_LIST_MATCHING_FILES = 1076;
constexpr int IDC_STATIC_MERGEFILES = 1077;
constexpr int IDC_STATIC_MERGEFILES_SELECTFILE = 1078;

class CFileMergePage : public CPropertyPage {
  public:
    explicit CFileMergePage(const app::HostFolders& hostFolders);
    ~CFileMergePage() override;

    CStatic m_staticLogo;
    CListCtrl m_listFirstFile;
    CListCtrl m_listMatchingFiles;
    CString m_strFolder; // the folder the page lists, reads and writes into

    // The desktop's open of a listed file (double click); tests replace it.
    ShellOpener m_shellOpen;

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedSelectDirectory();
    void OnBnClickedRefreshDirectory();
    void OnEnKillfocusFolder();
    void OnNMClickFirstFileList();
    void OnNMDblclkFirstFileList();
    void OnBnClickedSearchMatchingFiles();
    void OnNMClickMatchingFileList();
    void OnNMDblclkMatchingFileList();
    void OnBnClickedMergeFiles();

    void ListFolder(const CString& folder);
    void SearchMatchingFiles(const CString& firstFileName);
    void MergeFiles(const std::vector<std::string>& names);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

  private:
    void SetControlTexts();
    static void FillMatchingList(CListCtrl& list, const std::vector<MergeListItem>& items);
    void EnableControl(int id, bool enable);
    void FocusNameEdit();
    // The text made the page's folder (absolute, as the edit then shows it)
    // and listed; the matches of the folder before are forgotten.
    void ShowFolder(const CString& text);
    // Empties the matching list and disables the name and the merge; the
    // search stays possible while a first file is chosen.
    void ForgetMatches();
    void OpenMarkedFile(const CListCtrl& list);
    // One box naming the entries left out of a search as no regular files,
    // each told once while the page lives.
    void TellNotFiles(const std::vector<std::pair<std::string, platform::EntryKind>>& notFiles);

    const app::HostFolders& m_hostFolders;
    // The first fields of the first file the matching list was searched
    // for: the merge takes only files that still have them.
    std::vector<std::string> m_arrFirstFileSignature;
    // The entries TellNotFiles has named, by path and what they were.
    std::set<std::pair<std::string, platform::EntryKind>> m_toldNotFiles;
};

} // namespace transfer
