#pragma once
// The grid fields of the ZOD 2D dialogs: a prefix, column and row IDs, the
// first increment, the pattern and the two steps, with the checks the 2D
// and the 2D with custom points dialogs share.
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

namespace filecreate {

class CZodGridDialog : public CZodFileTypeDialog {
  public:
    CZodGridDialog(int templateId, int prefixLimit, CWnd* parent);

    CString m_strPrefix;
    CString m_strStartCol, m_strEndCol, m_strStartRow, m_strEndRow;
    CComboBox m_cbFirstInc;
    CString m_strFirstInc;
    CComboBox m_cbPattern;
    CString m_strPattern;
    CString m_strColStep, m_strRowStep;

  protected:
    // File name, prefix, IDs, increment and pattern, description fields and
    // notes file; the steps come last (ExchangeSteps).
    void ExchangeGrid(CDataExchange* pDX);
    void ExchangeSteps(CDataExchange* pDX);
    // Texts, steps "1", the pattern list; the increment list is the dialog's.
    void InitGridControls();
    // Prefix, description fields, the IDs' characters and the dimension codes.
    BOOL ValidateGrid();
    BOOL ValidateSteps();
    // The values the grid writers share.
    template <class Values> void FillGridValues(Values& v) const {
        FillZodCommon(v);
        v.prefix = m_strPrefix;
        v.startCol = m_strStartCol;
        v.startRow = m_strStartRow;
        v.endCol = m_strEndCol;
        v.endRow = m_strEndRow;
        v.firstInc = m_strFirstInc;
        v.colStep = m_strColStep;
        v.rowStep = m_strRowStep;
        v.pattern = m_strPattern;
    }

  private:
    int m_nPrefixLimit;
};

} // namespace filecreate
