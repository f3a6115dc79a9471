/*
 * Runs the File Transfer page: a gauge list and a host-folder list side by side, with buttons
 * whose enabled state follows the selection. Each host row points, through its item data, to a
 * FileListItem held in a deque. The row stores only the name; the Type and date are drawn on
 * demand by the display callback, and column clicks sort through those pointers with
 * CompareFileListItems. The host folder is made absolute against the start-up folders, shown in
 * the edit and listed, and it is saved for the next start whenever it changes. The storage choice
 * is saved as it is made, and both values are saved again when the page is destroyed.
 */
#include "FileTransferPage.h"

#include "FileListRules.h"
#include "HostFolderListing.h"
#include "PageLists.h"
#include "PageMessages.h"
#include "ShellOpen.h"
#include "app/core/HostFolder.h"
#include "app/core/LumaqApp.h"
#include "app/shell/PageLogo.h"
#include "core/Ascii.h"
#include "core/Folders.h"
#include "ui/UiThread.h"
#include "widgets/DirectoryDlg.h"

#include <sys/stat.h>

namespace transfer {

// This toggle is shared by both lists and every page, and each column click flips it. The first
// click after start sorts ascending, and the next click on either list turns the order round.
bool CFileTransferPage::s_bSortToggle = true;

namespace {

const CString& Text(const char* key) {
    return app::LumaqApp().GetUiText(app::UiGroup::FileTransfer, key);
}

// One level, as the page creates its folders.
void CreateFolderWhenMissing(const CString& folder) {
    // ::mkdir creates only the last component of the path, with mode 0777 before the process
    // umask.
    if (!platform::IsDirectory(folder))
        ::mkdir(folder, 0777);
}

} // namespace

// The media type starts from the application object and is saved back by the storage combo and on
// destroy.
CFileTransferPage::CFileTransferPage(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter,
                                     const app::HostFolders& hostFolders)
    : CPropertyPage(IDD_FILE_TRANSFER), m_strMediaType(app::LumaqApp().m_strMediaType),
      m_gauge(link, &reporter), m_hostFolders(hostFolders), m_shellOpen(ShellOpen) {
    MapCommand(IDC_BTN_GUAGE_DIR, BN_CLICKED, [this] { OnBnClickedRefreshGaugeList(); });
    MapCommand(IDC_BTN_FILE_FROM_GUAGE, BN_CLICKED, [this] { OnBnClickedDownload(); });
    MapCommand(IDC_BTN_FILE_TO_GUAGE, BN_CLICKED, [this] { OnBnClickedUpload(); });
    MapCommand(IDC_BTN_SCREENCAPTURE, BN_CLICKED, [this] { OnBnClickedScreenCapture(); });
    MapCommand(IDC_BTN_DATAVIEW, BN_CLICKED, [this] { OnBnClickedDataView(); });
    MapCommand(IDC_BTN_EXPORT, BN_CLICKED, [this] { OnBnClickedExport(); });
    MapCommand(IDC_BTN_IMPORT, BN_CLICKED, [this] { OnBnClickedImport(); });
    MapCommand(IDC_BTN_HOST_DIR, BN_CLICKED, [this] { OnBnClickedSelectDirectory(); });
    MapCommand(IDC_BTN_HOST_DIR_REFRESH, BN_CLICKED, [this] { OnBnClickedRefreshDirectory(); });
    MapCommand(IDC_EDIT_HOST_DIR, EN_KILLFOCUS, [this] { OnEnKillfocusHostFolder(); });
    MapCommand(IDC_COMBO_STORAGE, CBN_SELCHANGE, [this] { OnCbnSelchangeStorage(); });
    MapCommand(IDC_LIST_GAUGE_FILES, NM_CLICK, [this] { OnNMClickGaugeList(); });
    MapCommand(IDC_LIST_HOST_FILES, NM_CLICK, [this] { OnNMClickHostList(); });
    MapCommand(IDC_LIST_HOST_FILES, NM_DBLCLK, [this] { OnNMDblclkHostList(); });
    MapNotify(IDC_LIST_GAUGE_FILES, LVN_COLUMNCLICK,
              [this](NotifyInfo& info) { OnLvnColumnclickList(m_listGaugeFiles, info.subItem); });
    MapNotify(IDC_LIST_HOST_FILES, LVN_COLUMNCLICK,
              [this](NotifyInfo& info) { OnLvnColumnclickList(m_listHostFiles, info.subItem); });
    MapNotify(IDC_LIST_GAUGE_FILES, LVN_GETDISPINFO,
              [this](NotifyInfo& info) { OnLvnGetdispinfoList(m_listGaugeFiles, info); });
    MapNotify(IDC_LIST_HOST_FILES, LVN_GETDISPINFO,
              [this](NotifyInfo& info) { OnLvnGetdispinfoList(m_listHostFiles, info); });
    // The gauge reports the bytes it drains, and the end of each drain, to this page.
    m_gauge.SetDrainListener({[this](std::size_t bytes) { OnGaugeDrainRead(bytes); },
                              [this](commlib::core::DrainEnd end) { OnGaugeDrained(end); }});
}

CFileTransferPage::~CFileTransferPage() = default;

void CFileTransferPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATIC_TRANSFER_LOGO, m_staticLogo);
    DDX_Control(pDX, IDC_PROGRESS_TRANSFER, m_progressTransfer);
    DDX_Control(pDX, IDC_LIST_GAUGE_FILES, m_listGaugeFiles);
    DDX_Control(pDX, IDC_LIST_HOST_FILES, m_listHostFiles);
    DDX_Text(pDX, IDC_STATIC_STATUS_LINE, m_strStatus);
    DDX_Control(pDX, IDC_COMBO_STORAGE, m_comboStorage);
    DDX_Control(pDX, IDC_COMBO_GAUGE_FOLDER, m_comboGaugeFolder);
    DDX_CBString(pDX, IDC_COMBO_STORAGE, m_strStorage);
    DDX_CBString(pDX, IDC_COMBO_GAUGE_FOLDER, m_strGaugeFolder);
}

BOOL CFileTransferPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SetControlTexts();
    SetupFileListColumns(m_listGaugeFiles, app::UiGroup::FileTransfer);
    SetupFileListColumns(m_listHostFiles, app::UiGroup::FileTransfer);

    app::CLumaqAppApp& app = app::LumaqApp();
    // The default folder is chosen from the current directory and the saved host path, then made
    // absolute against the start-up folders.
    const CString folder =
        m_hostFolders.Absolute(DefaultHostFolder(platform::CurrentDirectory(), app.m_strHostDirPath).Str());
    SetDlgItemText(IDC_EDIT_HOST_DIR, folder);
    // A folder that cannot be entered is created one level deep; entering it is not tried again
    // here.
    if (!platform::SetCurrentDirectory(folder))
        CreateFolderWhenMissing(folder);
    m_strHostFolder = folder;
    m_strSavedHostFolder = folder;
    // The application takes the folder now. Because the saved copy is set to the same folder,
    // TakeHostFolder writes the next start's folder only when a different folder is chosen.
    app.SetHostDirPath(folder);
    ListHostFolder(m_strHostFolder);

    for (int id :
         {IDC_BTN_FILE_TO_GUAGE, IDC_BTN_FILE_FROM_GUAGE, IDC_BTN_DATAVIEW, IDC_BTN_EXPORT, IDC_BTN_IMPORT})
        EnableControl(id, false);
    for (CComboBox* combo : {&m_comboStorage, &m_comboGaugeFolder}) {
        combo->EnableWindow(FALSE);
        combo->ShowWindow(SW_HIDE);
    }
    app::ShowLogo(m_staticLogo);
    m_bScreenCapture = 0;
    return TRUE;
}

void CFileTransferPage::SetControlTexts() {
    SetWindowText(Text("IDD_DIALOG_TITLE_FILE_TRANSFER"));
    const std::pair<int, const char*> texts[] = {
        {IDC_STATIC_GAGE, "IDC_STATIC_GAGE"},
        {IDC_BTN_GUAGE_DIR, "IDC_BTN_GUAGE_DIR"},
        {IDC_BTN_FILE_FROM_GUAGE, "IDC_BTN_FILE_FROM_GUAGE"},
        {IDC_BTN_FILE_TO_GUAGE, "IDC_BTN_FILE_TO_GUAGE"},
        {IDC_BTN_SCREENCAPTURE, "IDC_BTN_SCREENCAPTURE"},
        {IDC_STATIC_HOSTPC, "IDC_STATIC_HOSTPC"},
        {IDC_BTN_HOST_DIR, "IDC_BTN_HOST_DIR"},
        {IDC_BTN_HOST_DIR_REFRESH, "IDC_BTN_HOST_DIR_REFRESH"},
        {IDC_BTN_DATAVIEW, "IDC_BTN_DATAVIEW"},
        {IDC_BTN_EXPORT, "IDC_BTN_EXPORT"},
        {IDC_BTN_IMPORT, "IDC_BTN_IMPORT"},
        {IDC_STATIC_TRANSFER_PROGRESS, "IDC_STATIC_TRANSFER_PROGRESS"},
        {IDC_STATIC_STATUS, "IDC_STATIC_STATUS"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, Text(key));
}

// ---- the lists ----

void CFileTransferPage::ListHostFolder(const CString& folder) {
    if (folder.IsEmpty())
        return;
    FillList(m_listHostFiles, m_hostRecords, ListHostFolderEntries(folder));
    // Relisting leaves no selection, so every transfer button is turned off.
    DisableTransferButtons();
}

void CFileTransferPage::FillList(CListCtrl& list, std::deque<gaugelink::FileListItem>& records,
                                 std::vector<gaugelink::FileListItem> items) {
    // The rows are cleared first because they point into records, so no row may outlive the clear
    // below.
    ClearListItems(list);
    records.clear();
    for (gaugelink::FileListItem& item : items) {
        // A deque keeps earlier elements in place on push_back, so each row's pointer stays valid
        // until the next FillList.
        records.push_back(std::move(item));
        gaugelink::FileListItem& record = records.back();
        const int row = list.InsertItem(list.GetItemCount(), record.m_strName);
        list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&record));
        // The Type and date are drawn on demand by OnLvnGetdispinfoList from the record.
        list.SetItemText(row, 1, LPSTR_TEXTCALLBACK);
        list.SetItemText(row, 2, LPSTR_TEXTCALLBACK);
    }
}

void CFileTransferPage::ClearListItems(CListCtrl& list) {
    if (list.GetItemCount() > 0)
        list.DeleteAllItems();
}

const gaugelink::FileListItem* CFileTransferPage::RecordAt(const CListCtrl& list, int row) const {
    // Out-of-range rows, including -1 for no selection, give null.
    if (row < 0 || row >= list.GetItemCount())
        return nullptr;
    return reinterpret_cast<const gaugelink::FileListItem*>(list.GetItemData(row));
}

void CFileTransferPage::OnLvnGetdispinfoList(const CListCtrl& list, NotifyInfo& info) const {
    const gaugelink::FileListItem* record = RecordAt(list, info.item);
    if (!record)
        return;
    switch (info.subItem) {
    case 0:
        info.text = record->m_strName;
        break;
    case 1:
        info.text = record->m_strType;
        break;
    case 2:
        // The date is formatted on every draw from the stored time, so the row never holds date
        // text.
        info.text = FormatListDate(record->m_timeModified);
        break;
    default:
        break;
    }
}

void CFileTransferPage::OnLvnColumnclickList(CListCtrl& list, int column) {
    s_bSortToggle = !s_bSortToggle;
    list.SortItems(
        [](LPARAM a, LPARAM b, LPARAM sortColumn) {
            return CompareFileListItems(*reinterpret_cast<const gaugelink::FileListItem*>(a),
                                        *reinterpret_cast<const gaugelink::FileListItem*>(b), int(sortColumn),
                                        s_bSortToggle);
        },
        DWORD_PTR(column));
}

// ---- button states ----

void CFileTransferPage::EnableControl(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

void CFileTransferPage::DisableTransferButtons() {
    for (int id :
         {IDC_BTN_FILE_TO_GUAGE, IDC_BTN_FILE_FROM_GUAGE, IDC_BTN_DATAVIEW, IDC_BTN_EXPORT, IDC_BTN_IMPORT})
        EnableControl(id, false);
}

void CFileTransferPage::ApplyHostButtons(bool upload, bool dataView, bool exportReport, bool importReport) {
    // The upload button is made visible before its enabled state is set.
    if (CWnd* button = GetDlgItem(IDC_BTN_FILE_TO_GUAGE))
        button->ShowWindow(SW_SHOW);
    EnableControl(IDC_BTN_FILE_TO_GUAGE, upload);
    EnableControl(IDC_BTN_DATAVIEW, dataView);
    EnableControl(IDC_BTN_EXPORT, exportReport);
    EnableControl(IDC_BTN_IMPORT, importReport);
}

void CFileTransferPage::OnNMClickGaugeList() {
    // UpdateData(TRUE) and then FALSE move the bound status, storage and folder values out of the
    // controls and back around the change.
    UpdateData(TRUE);
    EnableControl(IDC_BTN_FILE_FROM_GUAGE, m_listGaugeFiles.GetSelectedCount() > 0);
    UpdateData(FALSE);
}

void CFileTransferPage::OnNMClickHostList() {
    UpdateData(TRUE);
    const int row = m_listHostFiles.GetNextItem(-1, LVNI_SELECTED);
    const HostButtonStates s = HostButtonsAfterClick(RecordAt(m_listHostFiles, row));
    // With no row, every host button is turned off, and the upload button that ApplyHostButtons
    // would show is left as it was.
    if (row < 0) {
        EnableControl(IDC_BTN_FILE_TO_GUAGE, false);
        EnableControl(IDC_BTN_DATAVIEW, false);
        EnableControl(IDC_BTN_EXPORT, false);
        EnableControl(IDC_BTN_IMPORT, false);
    } else {
        ApplyHostButtons(s.upload, s.dataView, s.exportReport, s.importReport);
    }
    UpdateData(FALSE);
}

// ---- page life ----

BOOL CFileTransferPage::OnSetActive() {
    // Each activation resets the bar's range to 1..100 and disables the transfers until a row is
    // clicked.
    m_progressTransfer.SetRange32(1, 100);
    DisableTransferButtons();
    return CPropertyPage::OnSetActive();
}

BOOL CFileTransferPage::OnKillActive() {
    // Leaving the page with the gauge open empties the gauge list and ends the gauge's operation,
    // so no gauge rows stay listed.
    if (m_gauge.IsOpen()) {
        ClearListItems(m_listGaugeFiles);
        m_gauge.EndOperation();
    }
    return CPropertyPage::OnKillActive();
}

void CFileTransferPage::OnShowWindow(BOOL, unsigned) {
    // This flag is set by OnDestroy, so show changes during destruction do not relist the folder.
    if (m_bDestroying)
        return;
    // Each time the page is shown, the host folder is taken from its edit and listed again.
    OnBnClickedRefreshDirectory();
}

void CFileTransferPage::OnDestroy() {
    m_bDestroying = true;
    CPropertyPage::OnDestroy();
    // Each change was saved as it was made; the end also keeps the folder
    // and the storage the page started with.
    app::CLumaqAppApp& app = app::LumaqApp();
    app.SaveHostDirPath(m_strHostFolder);
    app.SaveMediaType(m_strMediaType);
}

// ---- the host folder ----

void CFileTransferPage::OnBnClickedSelectDirectory() {
    widgets::CDirectoryDlg picker(this);
    if (picker.DoModal() == IDOK) {
        TakeHostFolder(picker.m_strSelectedPath);
        ListHostFolder(m_strHostFolder);
    } else {
        // A cancelled choice keeps the folder but turns the transfer buttons off.
        DisableTransferButtons();
    }
    // Whether the choice was made or cancelled, the application gets the folder, its data folder
    // is created when missing, and the process moves into it.
    app::LumaqApp().SetHostDirPath(m_strHostFolder);
    CreateFolderWhenMissing(app::HostDataFolder(m_strHostFolder));
    platform::SetCurrentDirectory(m_strHostFolder);
}

void CFileTransferPage::OnBnClickedRefreshDirectory() {
    // Refresh relists the folder even when its text is unchanged.
    TakeHostFolder(GetDlgItemText(IDC_EDIT_HOST_DIR));
    ListHostFolder(m_strHostFolder);
}

void CFileTransferPage::OnEnKillfocusHostFolder() {
    const CString text = GetDlgItemText(IDC_EDIT_HOST_DIR);
    // Leaving the edit with its text unchanged does nothing, so moving focus alone never relists.
    if (text == m_strHostFolder)
        return;
    TakeHostFolder(text);
    ListHostFolder(m_strHostFolder);
}

void CFileTransferPage::TakeHostFolder(const CString& text) {
    // Against the start-up folder, not the current directory, which the
    // page and the writers move.
    m_strHostFolder = m_hostFolders.Absolute(text.Str());
    // The edit is rewritten only when its text differs, for example when a relative entry becomes
    // its absolute form.
    if (GetDlgItemText(IDC_EDIT_HOST_DIR) != m_strHostFolder)
        SetDlgItemText(IDC_EDIT_HOST_DIR, m_strHostFolder);
    // The next start's folder from now on: a session ended by a signal
    // (a logout, a closed terminal) keeps it too.
    if (m_strHostFolder != m_strSavedHostFolder) {
        // The folder is compared with the last saved one, so relisting the same folder saves
        // nothing.
        m_strSavedHostFolder = m_strHostFolder;
        app::LumaqApp().SaveNextHostDirPath(m_strHostFolder);
    }
}

int CFileTransferPage::HostSelectionMark() const {
    return SelectionMark(m_listHostFiles);
}

void CFileTransferPage::OnNMDblclkHostList() {
    const CString name = m_listHostFiles.GetItemText(HostSelectionMark(), 0);
    // With no marked row the name is empty, and the folder itself is opened.
    const CString path = name.IsEmpty() ? m_strHostFolder : m_strHostFolder + "/" + name;
    OpenOnDesktop(m_shellOpen, path);
}

// Enter in the host folder's edit takes the typed folder, as leaving the
// edit does, instead of pressing the sheet's default button.
bool CFileTransferPage::PreTranslateKeyDown(int vk, bool) {
    CWnd* edit = GetDlgItem(IDC_EDIT_HOST_DIR);
    // Only Enter pressed while the folder edit has focus is taken; returning true consumes the
    // key.
    if (vk != VK_RETURN || !edit || !edit->HasFocus())
        return false;
    OnEnKillfocusHostFolder();
    return true;
}

void CFileTransferPage::OnBnClickedDataView() {
    const CString name = m_listHostFiles.GetItemText(HostSelectionMark(), 0);
    // The viewer gets the upper-cased name and the path with the name as listed. Nothing happens
    // when no row is marked or no viewer is set.
    if (!name.IsEmpty() && m_openDataView)
        m_openDataView(ascii::Upper(name.Str()), m_strHostFolder + "/" + name);
}

// ---- storage ----

void CFileTransferPage::OnCbnSelchangeStorage() {
    const CString storage = m_comboStorage.GetLBText(m_comboStorage.GetCurSel());
    const CString folder = m_comboGaugeFolder.GetLBText(m_comboGaugeFolder.GetCurSel());
    // Entry 3 depends on the storage: it is removed for every storage and put back as
    // "screenshots" only for "sd", in any letter case.
    m_comboGaugeFolder.DeleteString(3);
    if (ascii::EqualsNoCase(storage, "sd"))
        m_comboGaugeFolder.InsertString(3, "screenshots");
    // The previous folder stays selected if it is still listed; otherwise the first entry is
    // selected, and an empty previous text also falls back to the first.
    const int keep = folder.IsEmpty() ? CB_ERR : m_comboGaugeFolder.FindStringExact(-1, folder);
    m_comboGaugeFolder.SetCurSel(keep == CB_ERR ? 0 : keep);
    m_strMediaType = storage;
    // The storage is saved at once, and again on destroy.
    app::LumaqApp().SaveMediaType(m_strMediaType);
    // Reads the combos into m_strStorage and m_strGaugeFolder after the change.
    UpdateData(TRUE);
}

} // namespace transfer
