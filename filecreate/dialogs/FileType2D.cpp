/*
 * Runs the classic 2D dialog. Columns and rows use the shared classic axes and are checked for
 * kind, then order. Their reading count is held to the save mode's limit, and WriteClassic2D
 * writes the template. The only increment list holds ROW and COL, with ROW selected.
 */
#include "filecreate/dialogs/FileType2D.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

namespace {

constexpr ClassicCountMessages kCountMessages{
    "IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THK", app::IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THK,
    "IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THKASCAN", app::IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THKASCAN};

} // namespace

CFileType2D::CFileType2D(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_2D, parent) {}

void CFileType2D::DoDataExchange(CDataExchange* pDX) {
    CClassicFileTypeDialog::DoDataExchange(pDX);
    ExchangeAxis(pDX, kClassicColumns, m_strStartCol, m_strEndCol);
    ExchangeAxis(pDX, kClassicRows, m_strStartRow, m_strEndRow);
    ExchangeList(pDX, IDC_COMBO_1ST_INC, m_cbFirstInc, m_strFirstInc);
}

void CFileType2D::InitDialogControls() {
    SetAxisTexts({kClassicColumns, kClassicRows});
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_1ST_INC, "IDC_STATIC_1ST_INC"}});
    FillList(m_cbFirstInc, {"ROW", "COL"}, 0);
}

BOOL CFileType2D::ValidateInput() {
    // Each check shows its own message and stops the rest; rows are ordered before columns.
    if (!CheckPair(kClassicColumns, m_strStartCol, m_strEndCol) ||
        !CheckPair(kClassicRows, m_strStartRow, m_strEndRow) ||
        !CheckOrder(kClassicRows, m_strStartRow, m_strEndRow) ||
        !CheckOrder(kClassicColumns, m_strStartCol, m_strEndCol))
        return FALSE;
    // Readings are columns times rows: A-J by 1-100 gives 10 × 100 = 1000, within 5000 but over
    // the 160 allowed with A-scans. A refused count focuses the start row.
    return CheckCount(Span(m_strStartCol, m_strEndCol) * Span(m_strStartRow, m_strEndRow), kCountMessages,
                      IDC_EDIT_START_ROW);
}

BOOL CFileType2D::CreateDataFile() {
    filecreate::Classic2DValues v;
    v.startCol = m_strStartCol;
    v.startRow = m_strStartRow;
    v.endCol = m_strEndCol;
    v.endRow = m_strEndRow;
    v.firstInc = m_strFirstInc;
    return WriteClassicTemplate(v, filecreate::WriteClassic2D);
}

} // namespace filecreate
