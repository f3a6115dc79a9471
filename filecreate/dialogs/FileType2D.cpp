#include "filecreate/dialogs/FileType2D.h"

#include "app/core/LumaqApp.h"
#include "filecreate/ClassicTemplate.h"

CFileType2D::CFileType2D(CWnd* parent)
    : CFileTypeDialog(IDD_FILETYPE_2D, filecreate::NameRule::Classic, parent) {}

void CFileType2D::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDX_Control(pDX, IDC_COMBO_SAVEMODE, m_cbSaveMode);
    DDX_Text(pDX, IDC_EDIT_START_COL, m_strStartCol);
    DDX_Text(pDX, IDC_EDIT_END_COL, m_strEndCol);
    DDX_Text(pDX, IDC_EDIT_START_ROW, m_strStartRow);
    DDX_Text(pDX, IDC_EDIT_END_ROW, m_strEndRow);
    DDX_Control(pDX, IDC_COMBO_1ST_INC, m_cbFirstInc);
    DDX_CBString(pDX, IDC_COMBO_1ST_INC, m_strFirstInc);
}

void CFileType2D::InitDialogControls() {
    SetTexts(UiGroup::FileCreate, {{1084, "IDC_STATIC_SAVEMODE"},
                                   {1090, "IDC_STATIC_START_COL"},
                                   {1092, "IDC_STATIC_END_COL"},
                                   {1094, "IDC_STATIC_START_ROW"},
                                   {1096, "IDC_STATIC_END_ROW"},
                                   {1098, "IDC_STATIC_1ST_INC"}});
    FillList(m_cbSaveMode, {"THK ONLY", "THK+ASCAN"}, 0);
    FillList(m_cbFirstInc, {"ROW", "COL"}, 0);
}

// The value check of the model; a value that would break the template's
// cells is refused with the same message.
BOOL CFileType2D::CheckValue(const CString& value, int id) {
    const CLumaqAppApp& app = LumaqApp();
    if (!filecreate::IsSafeCellValue(value))
        return RefuseMessage("IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ", IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ,
                             MB_ICONWARNING, id);
    if (app.ValidateStartEndValue(value, m_strProduct))
        return TRUE;
    FocusControl(id);
    return FALSE;
}

BOOL CFileType2D::CheckSameKind(const CString& start, const CString& end, int focusId) {
    if (CLumaqAppApp::IsNumericText(start) == CLumaqAppApp::IsNumericText(end))
        return TRUE;
    return RefuseMessage("IDS_MSG_FILECREATE_MISMATCH_VALUE_TYPE", IDS_MSG_FILECREATE_MISMATCH_VALUE_TYPE,
                         MB_ICONWARNING, focusId);
}

BOOL CFileType2D::ValidateInput() {
    if (!CheckValue(m_strStartCol, IDC_EDIT_START_COL) || !CheckValue(m_strEndCol, IDC_EDIT_END_COL) ||
        !CheckSameKind(m_strStartCol, m_strEndCol, IDC_EDIT_START_COL) ||
        !CheckValue(m_strStartRow, IDC_EDIT_START_ROW) || !CheckValue(m_strEndRow, IDC_EDIT_END_ROW) ||
        !CheckSameKind(m_strStartRow, m_strEndRow, IDC_EDIT_START_ROW))
        return FALSE;
    const long long r1 = CLumaqAppApp::LabelToNumber(m_strStartRow);
    const long long r2 = CLumaqAppApp::LabelToNumber(m_strEndRow);
    const long long c1 = CLumaqAppApp::LabelToNumber(m_strStartCol);
    const long long c2 = CLumaqAppApp::LabelToNumber(m_strEndCol);
    if (r1 > r2)
        return RefuseMessage("IDS_MSG_FILECREAE_START_MORETHAN_END", IDS_MSG_FILECREAE_START_MORETHAN_END,
                             MB_ICONWARNING, IDC_EDIT_START_ROW);
    if (c1 > c2)
        return RefuseMessage("IDS_MSG_FILECREAE_START_MORETHAN_END", IDS_MSG_FILECREAE_START_MORETHAN_END,
                             MB_ICONWARNING, IDC_EDIT_START_COL);
    const long long positions = (c2 - c1 + 1) * (r2 - r1 + 1);
    if (SelectedText(m_cbSaveMode) == "THK+ASCAN") {
        if (positions > 160)
            return RefuseMessage("IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THKASCAN",
                                 IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THKASCAN, MB_ICONWARNING,
                                 IDC_EDIT_START_ROW);
    } else if (positions > 5000) {
        return RefuseMessage("IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THK",
                             IDS_MSG_FILECREATE_2D_STARTEND_CHECK_THK, MB_ICONWARNING, IDC_EDIT_START_ROW);
    }
    return TRUE;
}

BOOL CFileType2D::CreateDataFile() {
    filecreate::Classic2DValues v;
    v.model = WriterModel();
    v.type = m_strType;
    v.fileName = m_strFileName;
    v.saveMode = SelectedText(m_cbSaveMode);
    v.startCol = m_strStartCol;
    v.startRow = m_strStartRow;
    v.endCol = m_strEndCol;
    v.endRow = m_strEndRow;
    v.firstInc = m_strFirstInc;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteClassic2D(WriteContext(), v), false);
}
