#pragma once
// The classic 2D template of the older models: columns by rows, each axis
// from a start to an end value (1-5000 or A-ZZ), a save mode and the first
// increment.
#include "filecreate/dialogs/ClassicFileTypeDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_2D = 154;

class CFileType2D : public CClassicFileTypeDialog {
  public:
    explicit CFileType2D(CWnd* parent = nullptr);

    CString m_strStartCol, m_strEndCol, m_strStartRow, m_strEndRow;
    CComboBox m_cbFirstInc;
    CString m_strFirstInc;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
