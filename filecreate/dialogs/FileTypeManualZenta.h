#pragma once
// The manual template of the newer gauges: the reading IDs typed one a line
// in a multi-line edit, checked and written as the template's ID table.
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

#include <string>
#include <vector>

namespace filecreate {

constexpr int IDD_FILETYPE_MANUAL_ZENTA = 165;
constexpr int IDC_STATIC_ID = 1167;
constexpr int IDC_EDIT_MANUAL_IDS = 1173;

class CFileTypeManualZENTA : public CZodFileTypeDialog {
  public:
    explicit CFileTypeManualZENTA(CWnd* parent = nullptr);

    CComboBox m_cbPattern;
    CString m_strPattern;
    CString m_strIdList; // the ID edit's lines, each ended by CR LF but perhaps the last
    int m_nIdCount = 0;
    std::vector<std::string> m_arrIds; // at most 255, filled by ParseManualIds

    // The ID checks, in the dialog's order; on a failure it has shown the message.
    BOOL ParseManualIds();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
