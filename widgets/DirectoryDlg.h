#pragma once
// The folder picker "Select Directory for Data Files". It opens on the host
// folder (or the current directory when that setting is empty); after IDOK
// m_strSelectedPath holds the chosen folder without a trailing "/". OK with
// nothing selected keeps the dialog open, so IDOK never comes with "".
#include "core/CString.h"
#include "ui/Dialog.h"
#include "widgets/DirTreeCtrl.h"

namespace widgets {

constexpr int IDD_DIRECTORY_DLG = 131;
constexpr int IDC_FOLDER_TREE = 1009;
constexpr int IDC_FOLDER_PATH = 1010;

class CDirectoryDlg : public CDialog {
  public:
    explicit CDirectoryDlg(CWnd* parent = nullptr);
    // Answers from the folder-picker service when one is installed.
    INT_PTR DoModal() override;

    CString m_strPath;
    CDirTreeCtrl m_treeFolders;
    CString m_strSelectedPath;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTvnSelchangedFolderTree(NotifyInfo& info);

  private:
    CString StartFolder() const;
};

} // namespace widgets
