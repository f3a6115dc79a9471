/*
 * Implements the File Merge page's handlers and the steps they share. A folder is made absolute
 * against the start-up folders and listed into the first list. Choosing a first file and searching
 * fills the matching list and keeps the first file's signature, which the merge later checks the
 * chosen matches against. Searches and merges run inside a SynchronousOperation and RunFileWork,
 * and they report unreadable, too large and non-regular entries in boxes before the lists and
 * buttons change. After a merge, focus and buttons follow the outcome: changed inputs force a new
 * search, a refused write returns to the name, and a finished merge locks both buttons.
 */
#include "FileMergePage.h"

#include "GridMerge.h"
#include "PageLists.h"
#include "PageMessages.h"
#include "ShellOpen.h"
#include "app/core/FileWork.h"
#include "app/core/LumaqApp.h"
#include "app/core/OverwriteAndOutcome.h"
#include "app/core/StringIds.h"
#include "app/shell/PageLogo.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "ui/SynchronousOperation.h"
#include "widgets/DirectoryDlg.h"

namespace transfer {

namespace {

const CString& Text(const char* key) {
    // Looks up a text of the File Merge group in the language in use.
    return app::LumaqApp().GetUiText(app::UiGroup::FileMerge, key);
}

void WarnAboutName() {
    AfxMessageBox(
        PageMessage("IDS_MSG_FILEMERGE_ENTERMERGEFILENAME", app::IDS_MSG_FILEMERGE_ENTERMERGEFILENAME),
        MB_OK | MB_ICONWARNING);
}

} // namespace

CFileMergePage::CFileMergePage(const app::HostFolders& hostFolders)
    : CPropertyPage(IDD_FILE_MERGE), m_shellOpen(ShellOpen), m_hostFolders(hostFolders) {
    MapCommand(IDC_BTN_MERGE_SELECT_DIR, BN_CLICKED, [this] { OnBnClickedSelectDirectory(); });
    MapCommand(IDC_BTN_MERGE_REFRESH_DIR, BN_CLICKED, [this] { OnBnClickedRefreshDirectory(); });
    MapCommand(IDC_EDIT_MERGE_FOLDER, EN_KILLFOCUS, [this] { OnEnKillfocusFolder(); });
    MapCommand(IDC_LIST_FIRST_FILE, NM_CLICK, [this] { OnNMClickFirstFileList(); });
    MapCommand(IDC_LIST_FIRST_FILE, NM_DBLCLK, [this] { OnNMDblclkFirstFileList(); });
    MapCommand(IDC_BTN_SEARCH_MATCHING_FILES, BN_CLICKED, [this] { OnBnClickedSearchMatchingFiles(); });
    MapCommand(IDC_LIST_MATCHING_FILES, NM_CLICK, [this] { OnNMClickMatchingFileList(); });
    MapCommand(IDC_LIST_MATCHING_FILES, NM_DBLCLK, [this] { OnNMDblclkMatchingFileList(); });
    MapCommand(IDC_BTN_MERGE_FILES, BN_CLICKED, [this] { OnBnClickedMergeFiles(); });
}

CFileMergePage::~CFileMergePage() = default;

void CFileMergePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_FIRST_FILE, m_listFirstFile);
    DDX_Control(pDX, IDC_LIST_MATCHING_FILES, m_listMatchingFiles);
    DDX_Control(pDX, IDC_STATIC_MERGE_LOGO, m_staticLogo);
}

BOOL CFileMergePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    app::ShowLogo(m_staticLogo);
    SetControlTexts();
    SetupFileListColumns(m_listFirstFile, app::UiGroup::FileMerge);
    SetupFileListColumns(m_listMatchingFiles, app::UiGroup::FileMerge);

    // The page starts on the process's current directory as it is when the dialog opens.
    m_strFolder = platform::CurrentDirectory();
    SetDlgItemText(IDC_EDIT_MERGE_FOLDER, m_strFolder);
    ListFolder(m_strFolder);

    // Nothing is chosen yet, so the merge, the name and the search all start disabled.
    for (int id : {IDC_BTN_MERGE_FILES, IDC_EDIT_MERGED_FILE, IDC_BTN_SEARCH_MATCHING_FILES})
        EnableControl(id, false);
    return TRUE;
}

void CFileMergePage::SetControlTexts() {
    SetWindowText(Text("IDD_DIALOG_TITLE_FILEMERGE"));
    const std::pair<int, const char*> texts[] = {
        {IDC_STATIC_MERGEFILES_SELECTFILE, "IDC_STATIC_MERGEFILES_SELECTFILE"},
        {IDC_BTN_MERGE_SELECT_DIR, "IDC_BTN_HOST_DIR"},
        {IDC_BTN_MERGE_REFRESH_DIR, "IDC_BTN_HOST_DIR_REFRESH"},
        {IDC_STATIC_FIRST_FILE, "IDC_STATIC_FIRST_FILE"},
        {IDC_BTN_SEARCH_MATCHING_FILES, "IDC_BTN_SEARCH_MATCHING_FILES"},
        {IDC_STATIC_MERGEFILES, "IDC_STATIC_MERGEFILES"},
        {IDC_STATIC_MERGED_FILE, "IDC_STATIC_MERGED_FILE"},
        {IDC_STATIC_OTHER_FILES, "IDC_STATIC_OTHER_FILES"},
        {IDC_BTN_MERGE_FILES, "IDC_BTN_MERGE_FILES"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, Text(key));
}

void CFileMergePage::FillMatchingList(CListCtrl& list, const std::vector<MergeListItem>& items) {
    list.DeleteAllItems();
    for (const MergeListItem& item : items) {
        // Each row is appended at the end, and the Type and modified texts go into columns 1 and 2
        // exactly as given.
        const int row = list.InsertItem(list.GetItemCount(), item.m_strName);
        list.SetItemText(row, 1, item.m_strType);
        list.SetItemText(row, 2, item.m_strModified);
    }
}

void CFileMergePage::EnableControl(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

void CFileMergePage::FocusNameEdit() {
    if (CWnd* edit = GetDlgItem(IDC_EDIT_MERGED_FILE))
        edit->SetFocus();
}

// ---- the folder ----

void CFileMergePage::ListFolder(const CString& folder) {
    if (folder.IsEmpty())
        return;
    FillMatchingList(m_listFirstFile, ListMergeFolder(folder));
}

void CFileMergePage::ShowFolder(const CString& text) {
    // Against the start-up folder, not the current directory, which other
    // pages move: the folder listed stays the folder written into.
    m_strFolder = m_hostFolders.Absolute(text.Str());
    // The edit is rewritten only when its text differs, for example when a relative entry is
    // replaced by its absolute form.
    if (GetDlgItemText(IDC_EDIT_MERGE_FOLDER) != m_strFolder)
        SetDlgItemText(IDC_EDIT_MERGE_FOLDER, m_strFolder);
    ListFolder(m_strFolder);
    // The matches came from the old listing, so their rows and their signature no longer apply.
    ForgetMatches();
}

void CFileMergePage::ForgetMatches() {
    m_listMatchingFiles.DeleteAllItems();
    m_arrFirstFileSignature.clear();
    EnableControl(IDC_EDIT_MERGED_FILE, false);
    EnableControl(IDC_BTN_MERGE_FILES, false);
    // The search stays available only while a row of the first list is still selected after the
    // relisting.
    EnableControl(IDC_BTN_SEARCH_MATCHING_FILES, m_listFirstFile.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CFileMergePage::OnBnClickedSelectDirectory() {
    widgets::CDirectoryDlg picker(this);
    if (picker.DoModal() != IDOK)
        return;
    ShowFolder(picker.m_strSelectedPath);
}

void CFileMergePage::OnBnClickedRefreshDirectory() {
    ShowFolder(GetDlgItemText(IDC_EDIT_MERGE_FOLDER));
}

void CFileMergePage::OnEnKillfocusFolder() {
    const CString text = GetDlgItemText(IDC_EDIT_MERGE_FOLDER);
    // Leaving the edit with its text unchanged keeps both the listing and the matches.
    if (text != m_strFolder)
        ShowFolder(text);
}

// ---- the first file and its matches ----

void CFileMergePage::OnNMClickFirstFileList() {
    // A click on empty space leaves no selection, which turns off the search and the name; the
    // merge button is left as it was.
    if (m_listFirstFile.GetNextItem(-1, LVNI_SELECTED) < 0) {
        EnableControl(IDC_BTN_SEARCH_MATCHING_FILES, false);
        EnableControl(IDC_EDIT_MERGED_FILE, false);
        return;
    }
    EnableControl(IDC_BTN_SEARCH_MATCHING_FILES, true);
    // A newly chosen first file takes the merge away until matches are chosen again.
    EnableControl(IDC_BTN_MERGE_FILES, false);
}

void CFileMergePage::OnBnClickedSearchMatchingFiles() {
    const int row = m_listFirstFile.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) // a new listing may have taken the chosen file away
        SearchMatchingFiles(m_listFirstFile.GetItemText(row, 0));
    // The search is disabled after every search, whether it found matches or not, until a
    // first-file click or ForgetMatches enables it again.
    EnableControl(IDC_BTN_SEARCH_MATCHING_FILES, false);
}

void CFileMergePage::SearchMatchingFiles(const CString& firstFileName) {
    if (m_strFolder.IsEmpty())
        return;
    MatchingFiles found;
    {
        ui::SynchronousOperation operation(*this);
        // Out of memory the box names the first file, whose signature the search holds.
        app::RunFileWork(m_strFolder + "/" + firstFileName,
                         [&] { found = FindMatchingFiles(m_strFolder, firstFileName); });
        // The boxes are shown while the operation's scope is still open, before either list
        // changes.
        for (const std::string& path : found.unreadable)
            ShowFileOpenError(path);
        for (const std::string& path : found.tooLarge)
            ShowFileTooLarge(path, kMaxDataFileBytes);
        TellNotFiles(found.notFiles);
    }
    FillMatchingList(m_listMatchingFiles, found.matches);
    m_arrFirstFileSignature = found.signature;
    const bool any = !found.matches.empty();
    // The name edit opens only when something matched; the merge itself still waits for a
    // selection in the matching list.
    EnableControl(IDC_EDIT_MERGED_FILE, any);
    // After the search, so that a folder typed into its edit is taken as the
    // edit is left (and these matches forgotten) rather than dropped.
    if (any)
        FocusNameEdit();
    else
        m_listFirstFile.SetFocus(); // not the next button, as the search button is disabled
}

void CFileMergePage::TellNotFiles(const std::vector<std::pair<std::string, platform::EntryKind>>& notFiles) {
    std::string named;
    for (const auto& entry : notFiles) {
        // Entries are keyed by path and kind together, so the same path seen later as another kind
        // is told again.
        if (!m_toldNotFiles.insert(entry).second)
            continue;
        // The first name follows a space and later ones a comma, so two new entries append " a
        // (kindA), b (kindB)" to the message.
        named += (named.empty() ? " " : ", ") + entry.first + " (" + app::EntryKindName(entry.second) + ")";
    }
    if (!named.empty())
        AfxMessageBox(PageMessage("IDS_MSG_FILEMERGE_NOT_FILES", app::IDS_MSG_FILEMERGE_NOT_FILES) + named,
                      MB_OK | MB_ICONWARNING);
}

void CFileMergePage::OnNMClickMatchingFileList() {
    if (m_listMatchingFiles.GetNextItem(-1, LVNI_SELECTED) < 0) {
        EnableControl(IDC_BTN_MERGE_FILES, false);
        return;
    }
    // Choosing matches moves the chain on: the merge is enabled, and the search stays off until a
    // first file is clicked again.
    EnableControl(IDC_BTN_MERGE_FILES, true);
    EnableControl(IDC_BTN_SEARCH_MATCHING_FILES, false);
}

void CFileMergePage::OpenMarkedFile(const CListCtrl& list) {
    // With no marked row the name is empty, and the folder itself is opened.
    const CString name = list.GetItemText(SelectionMark(list), 0);
    OpenOnDesktop(m_shellOpen, name.IsEmpty() ? m_strFolder : CString(m_strFolder + "/" + name));
}

void CFileMergePage::OnNMDblclkFirstFileList() {
    OpenMarkedFile(m_listFirstFile);
}

void CFileMergePage::OnNMDblclkMatchingFileList() {
    OpenMarkedFile(m_listMatchingFiles);
}

// ---- the merge ----

void CFileMergePage::OnBnClickedMergeFiles() {
    std::vector<std::string> names;
    // All selected rows are taken, not only the marked one.
    for (int row : m_listMatchingFiles.GetSelectedItems())
        names.push_back(m_listMatchingFiles.GetItemText(row, 0));
    if (names.empty()) {
        AfxMessageBox(PageMessage("IDS_MSG_FILEMERGE_SELECTFILES", app::IDS_MSG_FILEMERGE_SELECTFILES),
                      MB_OK | MB_ICONWARNING);
        return;
    }
    // The selection is checked before the name, so an empty selection is reported even when the
    // name is also bad.
    if (!transfer::IsMergedFileName(GetDlgItemText(IDC_EDIT_MERGED_FILE))) {
        WarnAboutName();
        FocusNameEdit();
        return;
    }
    MergeFiles(names);
}

void CFileMergePage::MergeFiles(const std::vector<std::string>& names) {
    transfer::Outcome outcome;
    bool changed = false;
    std::string subject;
    // The full path of every input, separated by commas, names the work in RunFileWork's box.
    for (const std::string& name : names)
        subject += (subject.empty() ? "" : ", ") + m_strFolder + "/" + name;
    bool ranThrough = false;
    {
        ui::SynchronousOperation operation(*this);
        ranThrough = app::RunFileWork(subject, [&] {
            // Each name is read against the signature from the last search; its unreadable and
            // too-large lists get their boxes before the write.
            const transfer::MergeInputs inputs =
                transfer::ReadMatchedInputs(m_strFolder, names, m_arrFirstFileSignature);
            for (const std::string& name : inputs.unreadable)
                ShowFileOpenError(m_strFolder + "/" + name);
            for (const std::string& name : inputs.tooLarge)
                ShowFileTooLarge(m_strFolder + "/" + name, kMaxDataFileBytes);
            // An existing target is replaced only when AskOverwrite agrees.
            outcome = transfer::WriteMergedFile(m_strFolder, inputs, GetDlgItemText(IDC_EDIT_MERGED_FILE),
                                                [](const std::string&) { return app::AskOverwrite(); });
            ShowOutcome(outcome);
            // Any input listed as changed makes the current matches stale.
            changed = !inputs.changed.empty();
        });
    }
    if (!ranThrough)
        return; // nothing was written: the files stay chosen for another try
    // Changed inputs take priority over the write's result, because the matches need a new search
    // whatever was written.
    if (changed) {
        ForgetMatches(); // to be searched again
        m_listFirstFile.SetFocus();
    } else if (outcome.result == transfer::Result::Refused) {
        FocusNameEdit();
    } else if (outcome.result == transfer::Result::Done) {
        // Focus to the files merged, not to a button whose Enter would merge again.
        m_listMatchingFiles.SetFocus();
        EnableControl(IDC_BTN_MERGE_FILES, false);
        EnableControl(IDC_BTN_SEARCH_MATCHING_FILES, false);
    }
}

} // namespace transfer
