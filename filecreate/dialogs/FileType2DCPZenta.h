#pragma once
// The 2D template with custom points: the 2D grid and, at every position, a
// named set of points from a preset or typed in the custom point dialog;
// row, column and custom point each may advance first or second.
#include "filecreate/dialogs/CustomPointPattern.h"
#include "filecreate/dialogs/ZodGridDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_2D_CP_ZENTA = 161;
// The custom point text takes IDC_STATIC_CUSTOM_POINT_TEXT (1100) here, which is
// IDC_STATIC_2ND_INC elsewhere, so the second increment's label moves.
constexpr int IDC_STATIC_2D_CUSTOM_POINT = 1099;
constexpr int IDC_STATIC_2D_2ND_INC = 1101;

class CFileType2DCPZENTA : public CZodGridDialog {
  public:
    explicit CFileType2DCPZENTA(CWnd* parent = nullptr);

    CComboBox m_cbCustomPoint;
    CString m_strCustomPoint;          // the preset
    CustomPointPattern m_customPoints; // its text is IDC_STATIC_CUSTOM_POINT_TEXT
    CComboBox m_cbSecondInc;
    CString m_strSecondInc;

    void OnCbnSelchangeCustomPoint();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
