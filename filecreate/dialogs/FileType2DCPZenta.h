#pragma once
// The 2D template with custom points: the 2D grid and, at every position, a
// named set of points from a preset or typed in the custom point dialog;
// row, column and custom point each may advance first or second.
#include "filecreate/dialogs/CustomPointDlg.h"
#include "filecreate/dialogs/ZodGridDialog.h"

#include <string>
#include <vector>

constexpr int IDD_FILETYPE_2D_CP_ZENTA = 161;
constexpr int IDC_COMBO_CUSTOM_POINT = 1130;
constexpr int IDC_STATIC_CUSTOM_POINT_TEXT = 1100;
constexpr int IDC_COMBO_SECOND_INC = 1113;

class CFileType2DCPZENTA : public CZodGridDialog {
  public:
    explicit CFileType2DCPZENTA(CWnd* parent = nullptr);

    CComboBox m_cbCustomPoint;
    CString m_strCustomPoint; // the preset
    CString m_strStartCustomPoint, m_strEndCustomPoint;
    CCustomPoint m_dlgCustomPoint;
    std::vector<std::string> m_arrCustomPoints;
    CString m_strCustomPointText; // static 1100: the preset's names joined by "-"
    CComboBox m_cbSecondInc;
    CString m_strSecondInc;

    void OnCbnSelchangeCustomPoint();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};
