#include "filecreate/dialogs/FileType3D.h"

#include "app/core/LumaqApp.h"

CFileType3D::CFileType3D(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_3D, parent) {}

void CFileType3D::DoDataExchange(CDataExchange* pDX) {
    ExchangeCommon(pDX);
    DDX_Text(pDX, IDC_EDIT_START_COL, m_strStartCol);
    DDX_Text(pDX, IDC_EDIT_END_COL, m_strEndCol);
    DDX_Text(pDX, IDC_EDIT_START_ROW, m_strStartRow);
    DDX_Text(pDX, IDC_EDIT_END_ROW, m_strEndRow);
    DDX_Control(pDX, IDC_COMBO_1ST_INC, m_cbFirstInc);
    DDX_CBString(pDX, IDC_COMBO_1ST_INC, m_strFirstInc);
    DDX_Control(pDX, IDC_COMBO_2ND_INC, m_cbSecondInc);
    DDX_CBString(pDX, IDC_COMBO_2ND_INC, m_strSecondInc);
    DDX_Text(pDX, IDC_EDIT_START_ELEV, m_strStartElev);
    DDX_Text(pDX, IDC_EDIT_END_ELEV, m_strEndElev);
}

void CFileType3D::InitDialogControls() {
    InitCommonControls();
    SetTexts(UiGroup::FileCreate, {{1090, "IDC_STATIC_START_COL"},
                                   {1092, "IDC_STATIC_END_COL"},
                                   {1094, "IDC_STATIC_START_ROW"},
                                   {1096, "IDC_STATIC_END_ROW"},
                                   {1098, "IDC_STATIC_1ST_INC"},
                                   {1100, "IDC_STATIC_2ND_INC"},
                                   {1102, "IDC_STATIC_START_ELEV"},
                                   {1104, "IDC_STATIC_END_ELEV"}});
    FillList(m_cbFirstInc, {"ROW", "COL", "ELEV"}, 0);
    FillList(m_cbSecondInc, {"ROW", "COL", "ELEV"}, 1);
}

BOOL CFileType3D::ValidateInput() {
    if (!CheckPair(m_strStartCol, IDC_EDIT_START_COL, m_strEndCol, IDC_EDIT_END_COL, IDC_EDIT_START_COL) ||
        !CheckPair(m_strStartRow, IDC_EDIT_START_ROW, m_strEndRow, IDC_EDIT_END_ROW, IDC_EDIT_START_ROW) ||
        !CheckPair(m_strStartElev, IDC_EDIT_START_ELEV, m_strEndElev, IDC_EDIT_END_ELEV,
                   IDC_EDIT_START_ELEV) ||
        !CheckOrder(m_strStartRow, m_strEndRow, IDC_EDIT_START_ROW) ||
        !CheckOrder(m_strStartCol, m_strEndCol, IDC_EDIT_START_COL) ||
        !CheckOrder(m_strStartElev, m_strEndElev, IDC_EDIT_START_ELEV))
        return FALSE;
    const long long readings = Span(m_strStartElev, m_strEndElev) * Span(m_strStartCol, m_strEndCol) *
                               Span(m_strStartRow, m_strEndRow);
    // The increment check runs whatever the count gave; both messages show.
    const BOOL counted =
        CheckCount(readings, "IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THK",
                   IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THK, "IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THKASCAN",
                   IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THKASCAN, IDC_EDIT_START_ROW);
    return IncrementsDiffer(m_strFirstInc, m_strSecondInc) && counted;
}

BOOL CFileType3D::CreateDataFile() {
    filecreate::Classic3DValues v;
    FillClassicCommon(v);
    v.startCol = m_strStartCol;
    v.startRow = m_strStartRow;
    v.startElev = m_strStartElev;
    v.endCol = m_strEndCol;
    v.endRow = m_strEndRow;
    v.endElev = m_strEndElev;
    v.firstInc = m_strFirstInc;
    v.secondInc = m_strSecondInc;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteClassic3D(WriteContext(), v), false);
}
