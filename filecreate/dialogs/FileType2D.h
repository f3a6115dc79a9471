#pragma once
// The classic 2D template of the older models: columns by rows, each axis
// from a start to an end value (1-5000 or A-ZZ), a save mode and the first
// increment.
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

constexpr int IDD_FILETYPE_2D = 154;
constexpr int IDC_COMBO_SAVEMODE = 1085;
constexpr int IDC_EDIT_START_COL = 1091;
constexpr int IDC_EDIT_END_COL = 1093;
constexpr int IDC_EDIT_START_ROW = 1095;
constexpr int IDC_EDIT_END_ROW = 1097;
constexpr int IDC_COMBO_1ST_INC = 1112;

class CFileType2D : public CFileTypeDialog {
  public:
    explicit CFileType2D(CWnd* parent = nullptr);

    CComboBox m_cbSaveMode;
    CString m_strStartCol, m_strEndCol, m_strStartRow, m_strEndRow;
    CComboBox m_cbFirstInc;
    CString m_strFirstInc;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;

  private:
    BOOL CheckValue(const CString& value, int id);
    BOOL CheckSameKind(const CString& start, const CString& end, int focusId);
};
