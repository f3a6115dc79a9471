#pragma once
// The 3D template of the newer gauges: the 2D grid and a third dimension of
// elevations, each with its step, and two increment orders.
#include "filecreate/dialogs/ZodGridDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_3D_ZENTA = 163;

class CFileType3DZENTA : public CZodGridDialog {
  public:
    explicit CFileType3DZENTA(CWnd* parent = nullptr);

    CString m_strStartElev, m_strEndElev, m_strElevStep;
    CComboBox m_cbSecondInc;
    CString m_strSecondInc;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
