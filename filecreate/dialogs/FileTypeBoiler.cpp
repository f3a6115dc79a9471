#include "filecreate/dialogs/FileTypeBoiler.h"

#include "app/core/LumaqApp.h"

namespace {

// The points a pattern puts at every position.
long long TestPointCount(const CString& pattern) {
    if (pattern == "L-R")
        return 2;
    return pattern == "L-C-R" ? 3 : 4;
}

} // namespace

CFileTypeBoiler::CFileTypeBoiler(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_BOILER, parent) {}

void CFileTypeBoiler::DoDataExchange(CDataExchange* pDX) {
    ExchangeCommon(pDX);
    DDX_Control(pDX, IDC_COMBO_1ST_INC, m_cbFirstInc);
    DDX_CBString(pDX, IDC_COMBO_1ST_INC, m_strFirstInc);
    DDX_Control(pDX, IDC_COMBO_2ND_INC, m_cbSecondInc);
    DDX_CBString(pDX, IDC_COMBO_2ND_INC, m_strSecondInc);
    DDX_Text(pDX, IDC_EDIT_START_ELEV, m_strStartElev);
    DDX_Text(pDX, IDC_EDIT_END_ELEV, m_strEndElev);
    DDX_Text(pDX, IDC_EDIT_START_TUBE, m_strStartTube);
    DDX_Text(pDX, IDC_EDIT_END_TUBE, m_strEndTube);
    DDX_Control(pDX, IDC_COMBO_TEST_POINTS, m_cbTestPoints);
    DDX_CBString(pDX, IDC_COMBO_TEST_POINTS, m_strTestPoints);
    DDX_Control(pDX, 1119, m_cbElevUnits);
    DDX_CBString(pDX, 1119, m_strElevUnits);
}

void CFileTypeBoiler::InitDialogControls() {
    InitCommonControls();
    SetTexts(UiGroup::FileCreate, {{1098, "IDC_STATIC_1ST_INC"},
                                   {1100, "IDC_STATIC_2ND_INC"},
                                   {1102, "IDC_STATIC_START_ELEV"},
                                   {1104, "IDC_STATIC_END_ELEV"},
                                   {1106, "IDC_STATIC_START_TUBE"},
                                   {1108, "IDC_STATIC_END_TUBE"},
                                   {1110, "IDC_STATIC_START_TESTPTS"},
                                   {1118, "IDC_STATIC_ELEVATION_UNITS"}});
    FillList(m_cbFirstInc, {"ROW", "COL", "ELEV"}, 0);
    FillList(m_cbSecondInc, {"ROW", "COL", "ELEV"}, 1);
    FillList(m_cbTestPoints, {"N-E-S-W", "L-C-R", "L-C-R-B", "L-R", "T-L-B-R", "0-90-180-270"}, 0);
    for (int id : {1118, 1119})
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(SW_HIDE);
            control->EnableWindow(FALSE);
        }
}

BOOL CFileTypeBoiler::ValidateInput() {
    if (!CheckPair(m_strStartElev, IDC_EDIT_START_ELEV, m_strEndElev, IDC_EDIT_END_ELEV,
                   IDC_EDIT_START_ELEV) ||
        !CheckPair(m_strStartTube, IDC_EDIT_START_TUBE, m_strEndTube, IDC_EDIT_END_TUBE,
                   IDC_EDIT_START_TUBE) ||
        !CheckOrder(m_strStartElev, m_strEndElev, IDC_EDIT_START_ELEV) ||
        !CheckOrder(m_strStartTube, m_strEndTube, IDC_EDIT_START_TUBE))
        return FALSE;
    const long long readings = Span(m_strStartTube, m_strEndTube) * Span(m_strStartElev, m_strEndElev) *
                               TestPointCount(m_strTestPoints);
    const BOOL counted = CheckCount(readings, "IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THK",
                                    IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THK,
                                    "IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THKASCAN",
                                    IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THKASCAN, IDC_EDIT_START_TUBE);
    return IncrementsDiffer(m_strFirstInc, m_strSecondInc) && counted;
}

BOOL CFileTypeBoiler::CreateDataFile() {
    filecreate::ClassicBoilerValues v;
    FillClassicCommon(v);
    v.startTube = m_strStartTube;
    v.startElev = m_strStartElev;
    v.endTube = m_strEndTube;
    v.endElev = m_strEndElev;
    v.testPoints = m_strTestPoints;
    v.firstInc = m_strFirstInc;
    v.secondInc = m_strSecondInc;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteClassicBoiler(WriteContext(), v), false);
}
