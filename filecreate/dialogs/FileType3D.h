#pragma once
// The classic 3D template: columns by rows by elevations, each from a start
// to an end value, and the first and second increment.
#include "filecreate/dialogs/ClassicFileTypeDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_3D = 156;

class CFileType3D : public CClassicFileTypeDialog {
  public:
    explicit CFileType3D(CWnd* parent = nullptr);

    CString m_strStartCol, m_strEndCol, m_strStartRow, m_strEndRow, m_strStartElev, m_strEndElev;
    CComboBox m_cbFirstInc, m_cbSecondInc;
    CString m_strFirstInc, m_strSecondInc;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
