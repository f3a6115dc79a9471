#pragma once
// The linear templates of the newer gauges: a run of column IDs with a
// step, and in the second form a custom point list at every column, with
// column or custom point advancing first.
#include "filecreate/dialogs/CustomPointPattern.h"
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

namespace filecreate {

constexpr int IDD_FILETYPE_LINEAR_ZENTA = 158;
constexpr int IDD_FILETYPE_LINEAR_CP_ZENTA = 160;
constexpr int IDC_STATIC_LINEAR_CUSTOM_POINT = 1160;

class CFileTypeLinearZENTA : public CZodFileTypeDialog {
  public:
    explicit CFileTypeLinearZENTA(CWnd* parent = nullptr);

    CString m_strPrefix, m_strStartCol, m_strEndCol, m_strColStep;
    CComboBox m_cbPattern;
    CString m_strPattern;

  protected:
    CFileTypeLinearZENTA(int templateId, int prefixLimit, CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;

  private:
    int m_nPrefixLimit;
};

class CFileTypeLinearCPZENTA : public CFileTypeLinearZENTA {
  public:
    explicit CFileTypeLinearCPZENTA(CWnd* parent = nullptr);

    CComboBox m_cbCustomPoint;
    CString m_strCustomPointPattern;
    CustomPointPattern m_customPoints; // its text is IDC_STATIC_CUSTOM_POINT_TEXT
    CComboBox m_cbFirstInc;
    CString m_strFirstInc;

    void OnCbnSelchangeCustomPoint();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
