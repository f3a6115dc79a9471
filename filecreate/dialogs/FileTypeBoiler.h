#pragma once
// The classic boiler template: tubes by elevations, each from a start to an
// end value, a test point pattern at each and two increments. The classic
// template has no elevation units, so that list stays hidden.
#include "filecreate/dialogs/ClassicFileTypeDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_BOILER = 157;

class CFileTypeBoiler : public CClassicFileTypeDialog {
  public:
    explicit CFileTypeBoiler(CWnd* parent = nullptr);

    CComboBox m_cbFirstInc, m_cbSecondInc;
    CString m_strFirstInc, m_strSecondInc;
    CString m_strStartElev, m_strEndElev, m_strStartTube, m_strEndTube;
    CComboBox m_cbTestPoints, m_cbElevUnits;
    CString m_strTestPoints, m_strElevUnits;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
