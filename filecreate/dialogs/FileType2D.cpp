#include "filecreate/dialogs/FileType2D.h"

#include "app/core/LumaqApp.h"

CFileType2D::CFileType2D(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_2D, parent) {}

void CFileType2D::DoDataExchange(CDataExchange* pDX) {
    ExchangeCommon(pDX);
    DDX_Text(pDX, IDC_EDIT_START_COL, m_strStartCol);
    DDX_Text(pDX, IDC_EDIT_END_COL, m_strEndCol);
    DDX_Text(pDX, IDC_EDIT_START_ROW, m_strStartRow);
    DDX_Text(pDX, IDC_EDIT_END_ROW, m_strEndRow);
    DDX_Control(pDX, IDC_COMBO_1ST_INC, m_cbFirstInc);
    DDX_CBString(pDX, IDC_COMBO_1ST_INC, m_strFirstInc);
}

void CFileType2D::InitDialogControls() {
    InitCommonControls();
    SetTexts(UiGroup::FileCreate, {{1090, "IDC_STATIC_START_COL"},
                                   {1092, "IDC_STATIC_END_COL"},
                                   {1094, "IDC_STATIC_START_ROW"},
                                   {1096, "IDC_STATIC_END_ROW"},
                                   {1098, "IDC_STATIC_1ST_INC"}});
    FillList(m_cbFirstInc, {"ROW", "COL"}, 0);
}

BOOL CFileType2D::ValidateInput() {
    if (!CheckPair(m_strStartCol, IDC_EDIT_START_COL, m_strEndCol, IDC_EDIT_END_COL, IDC_EDIT_START_COL) ||
        !CheckPair(m_strStartRow, IDC_EDIT_START_ROW, m_strEndRow, IDC_EDIT_END_ROW, IDC_EDIT_START_ROW) ||
        !CheckOrder(m_strStartRow, m_strEndRow, IDC_EDIT_START_ROW) ||
        !CheckOrder(m_strStartCol, m_strEndCol, IDC_EDIT_START_COL))
        return FALSE;
    return CheckCount(Span(m_strStartCol, m_strEndCol) * Span(m_strStartRow, m_strEndRow),
                      "IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THK", IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THK,
                      "IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THKASCAN",
                      IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THKASCAN, IDC_EDIT_START_ROW);
}

BOOL CFileType2D::CreateDataFile() {
    filecreate::Classic2DValues v;
    FillClassicCommon(v);
    v.startCol = m_strStartCol;
    v.startRow = m_strStartRow;
    v.endCol = m_strEndCol;
    v.endRow = m_strEndRow;
    v.firstInc = m_strFirstInc;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteClassic2D(WriteContext(), v), false);
}
