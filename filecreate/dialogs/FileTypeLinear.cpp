#include "filecreate/dialogs/FileTypeLinear.h"

#include "app/core/LumaqApp.h"

CFileTypeLinear::CFileTypeLinear(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_LINEAR, parent) {}

void CFileTypeLinear::DoDataExchange(CDataExchange* pDX) {
    ExchangeCommon(pDX);
    DDX_Text(pDX, IDC_EDIT_START, m_strStart);
    DDX_Text(pDX, IDC_EDIT_END, m_strEnd);
}

void CFileTypeLinear::InitDialogControls() {
    InitCommonControls();
    SetTexts(UiGroup::FileCreate, {{1086, "IDC_STATIC_START"}, {1088, "IDC_STATIC_END"}});
}

BOOL CFileTypeLinear::ValidateInput() {
    if (!CheckPair(m_strStart, IDC_EDIT_START, m_strEnd, IDC_EDIT_END, 0) ||
        !CheckOrder(m_strStart, m_strEnd, 0))
        return FALSE;
    return CheckCount(Span(m_strStart, m_strEnd), "IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THK",
                      IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THK,
                      "IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THKASCAN",
                      IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THKASCAN, IDC_EDIT_START);
}

BOOL CFileTypeLinear::CreateDataFile() {
    filecreate::ClassicLinearValues v;
    FillClassicCommon(v);
    v.start = m_strStart;
    v.end = m_strEnd;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteClassicLinear(WriteContext(), v), false);
}
