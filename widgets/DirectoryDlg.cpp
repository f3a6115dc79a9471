/*
 * Lets the user pick a data folder, either through an installed folder-picker service or through
 * this dialog and its folder tree. In the dialog, each change of the tree selection writes the
 * item's path into m_strPath and the path box, and OK copies that path to m_strSelectedPath.
 */
#include "widgets/DirectoryDlg.h"

#include "app/core/LumaqApp.h"
#include "core/FolderPicker.h"
#include "core/Folders.h"

namespace widgets {

CDirectoryDlg::CDirectoryDlg(CWnd* parent) : CDialog(IDD_DIRECTORY_DLG, parent) {
    MapNotify(IDC_FOLDER_TREE, TVN_SELCHANGED, [this](NotifyInfo& info) { OnTvnSelchangedFolderTree(info); });
}

INT_PTR CDirectoryDlg::DoModal() {
    // Cleared first so a cancelled or failed pick never leaves an earlier choice behind.
    m_strSelectedPath.Empty();
    platform::FolderPickerService* script = platform::CurrentFolderPickerService();
    if (!script)
        return CDialog::DoModal();
    const auto answer = script->Pick(
        {app::LumaqApp().GetUiText(app::UiGroup::FolderPicker, "IDD_DIALOG_TITLE_DIR"), StartFolder()});
    // A service answer other than OK, or OK with no path, counts as a cancel.
    if (answer.result != IDOK || answer.path.empty())
        return IDCANCEL;
    m_strSelectedPath = answer.path;
    return IDOK;
}

CString CDirectoryDlg::StartFolder() const {
    const CString& host = app::LumaqApp().m_strHostDirPath;
    return host.IsEmpty() ? CString(platform::CurrentDirectory()) : host;
}

void CDirectoryDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_FOLDER_PATH, m_strPath);
}

BOOL CDirectoryDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const app::CLumaqAppApp& app = app::LumaqApp();
    SetWindowText(app.GetUiText(app::UiGroup::FolderPicker, "IDD_DIALOG_TITLE_DIR"));
    SetDlgItemText(IDOK, app.GetUiText(app::UiGroup::FolderPicker, "IDOK"));
    SetDlgItemText(IDCANCEL, app.GetUiText(app::UiGroup::ManualFiles, "IDC_BTN_IDCANCEL"));
    m_strSelectedPath.Empty();
    // The tree is subclassed and filled only the first time; if subclassing fails, the dialog
    // still opens, with an empty tree.
    if (m_treeFolders.IsWindow() || !m_treeFolders.SubclassDlgItem(IDC_FOLDER_TREE, this))
        return TRUE;
    m_treeFolders.FillTree();
    m_treeFolders.SelectPath(StartFolder());
    return TRUE;
}

void CDirectoryDlg::OnOK() {
    if (m_strPath.IsEmpty())
        return; // nothing selected: stay open
    m_strSelectedPath = m_strPath;
    CDialog::OnOK();
}

void CDirectoryDlg::OnTvnSelchangedFolderTree(NotifyInfo& info) {
    m_strPath = m_treeFolders.GetItemPath(info.hItem);
    UpdateData(false);
    info.result = 0;
}

} // namespace widgets
