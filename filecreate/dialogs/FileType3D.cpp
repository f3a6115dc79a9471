/*
 * Runs the classic 3D dialog. Columns, rows and elevations use the classic axes, and each pair is
 * checked for kind, then order. Their reading count is held to the save mode's limit together with
 * the increment check, and WriteClassic3D writes the template. The increment lists come from the
 * shared classic setup.
 */
#include "filecreate/dialogs/FileType3D.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

namespace {

constexpr ClassicCountMessages kCountMessages{
    "IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THK", app::IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THK,
    "IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THKASCAN", app::IDS_MSG_FILECREATE_3D_STARTEND_CHECK_THKASCAN};

} // namespace

CFileType3D::CFileType3D(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_3D, parent) {}

void CFileType3D::DoDataExchange(CDataExchange* pDX) {
    CClassicFileTypeDialog::DoDataExchange(pDX);
    ExchangeAxis(pDX, kClassicColumns, m_strStartCol, m_strEndCol);
    ExchangeAxis(pDX, kClassicRows, m_strStartRow, m_strEndRow);
    ExchangeList(pDX, IDC_COMBO_1ST_INC, m_cbFirstInc, m_strFirstInc);
    ExchangeList(pDX, IDC_COMBO_2ND_INC, m_cbSecondInc, m_strSecondInc);
    ExchangeAxis(pDX, kClassicElevations, m_strStartElev, m_strEndElev);
}

void CFileType3D::InitDialogControls() {
    SetAxisTexts({kClassicColumns, kClassicRows, kClassicElevations});
    InitIncrementLists(m_cbFirstInc, m_cbSecondInc);
}

BOOL CFileType3D::ValidateInput() {
    // All three pairs are checked for kind before any for order, so a mixed pair is reported ahead
    // of a reversed one.
    if (!CheckPair(kClassicColumns, m_strStartCol, m_strEndCol) ||
        !CheckPair(kClassicRows, m_strStartRow, m_strEndRow) ||
        !CheckPair(kClassicElevations, m_strStartElev, m_strEndElev) ||
        !CheckOrder(kClassicRows, m_strStartRow, m_strEndRow) ||
        !CheckOrder(kClassicColumns, m_strStartCol, m_strEndCol) ||
        !CheckOrder(kClassicElevations, m_strStartElev, m_strEndElev))
        return FALSE;
    // Readings are elevations × columns × rows: 1-5, 1-10 and A-J give 5 × 10 × 10 = 500, within
    // 5000 but over the 160 allowed with A-scans.
    const long long readings = Span(m_strStartElev, m_strEndElev) * Span(m_strStartCol, m_strEndCol) *
                               Span(m_strStartRow, m_strEndRow);
    // Count and increments are both checked, so both messages can show; a refused count focuses
    // the start row.
    return CheckCountAndIncrements(readings, kCountMessages, IDC_EDIT_START_ROW, m_strFirstInc,
                                   m_strSecondInc);
}

BOOL CFileType3D::CreateDataFile() {
    filecreate::Classic3DValues v;
    v.startCol = m_strStartCol;
    v.startRow = m_strStartRow;
    v.startElev = m_strStartElev;
    v.endCol = m_strEndCol;
    v.endRow = m_strEndRow;
    v.endElev = m_strEndElev;
    v.firstInc = m_strFirstInc;
    v.secondInc = m_strSecondInc;
    return WriteClassicTemplate(v, filecreate::WriteClassic3D);
}

} // namespace filecreate
