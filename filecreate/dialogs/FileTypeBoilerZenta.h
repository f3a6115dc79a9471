#pragma once
// The boiler template of the family gauges: tubes by elevations, a set of
// test points at each from a preset or the custom point dialog, the
// elevation units and two increment orders among tube, elevation and test point.
#include "filecreate/dialogs/CustomPointPattern.h"
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

namespace filecreate {

constexpr int IDD_FILETYPE_BOILER_ZENTA = 164;
constexpr int IDC_EDIT_ZOD_START_TUBE = 1107;
constexpr int IDC_EDIT_ZOD_END_TUBE = 1109;
constexpr int IDC_STATIC_TEST_POINT_TEXT = 1101;
constexpr int IDC_EDIT_TUBE_STEP = 1188;

class CFileTypeBoilerZENTA : public CZodFileTypeDialog {
  public:
    explicit CFileTypeBoilerZENTA(CWnd* parent = nullptr);

    CString m_strPrefix;
    CComboBox m_cbFirstInc, m_cbSecondInc;
    CString m_strFirstInc, m_strSecondInc;
    CString m_strStartElev, m_strEndElev, m_strStartTube, m_strEndTube;
    CComboBox m_cbPattern;
    CString m_strPattern;
    CComboBox m_cbCustomPoint;
    CString m_strCustomPointPattern;
    CustomPointPattern m_testPoints; // its text is IDC_STATIC_TEST_POINT_TEXT
    CComboBox m_cbElevUnits;
    CString m_strElevUnits;
    CString m_strTubeStep, m_strElevStep;

    void OnCbnSelchangeCustomPoint();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
