/*
 * Runs the classic boiler dialog. Tubes and elevations use the classic axes, alongside a test
 * point pattern and two increment lists from the shared classic setup. Validation checks both
 * pairs for kind, then order. It counts readings as tubes × elevations × points per pattern and
 * holds them to the save mode's limit together with the increments. WriteClassicBoiler writes the
 * template. The elevation units list is still exchanged but is hidden and disabled.
 */
#include "filecreate/dialogs/FileTypeBoiler.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

namespace {

constexpr ClassicCountMessages kCountMessages{"IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THK",
                                              app::IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THK,
                                              "IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THKASCAN",
                                              app::IDS_MSG_FILECREATE_BOILER_STARTEND_CHECK_THKASCAN};

// The points a pattern puts at every position.
long long TestPointCount(const CString& pattern) {
    // L-R gives 2 and L-C-R gives 3. Every other pattern, including N-E-S-W (selected first) and
    // an empty text, counts 4.
    if (pattern == "L-R")
        return 2;
    return pattern == "L-C-R" ? 3 : 4;
}

} // namespace

CFileTypeBoiler::CFileTypeBoiler(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_BOILER, parent) {}

void CFileTypeBoiler::DoDataExchange(CDataExchange* pDX) {
    CClassicFileTypeDialog::DoDataExchange(pDX);
    ExchangeList(pDX, IDC_COMBO_1ST_INC, m_cbFirstInc, m_strFirstInc);
    ExchangeList(pDX, IDC_COMBO_2ND_INC, m_cbSecondInc, m_strSecondInc);
    ExchangeAxis(pDX, kClassicElevations, m_strStartElev, m_strEndElev);
    ExchangeAxis(pDX, kClassicTubes, m_strStartTube, m_strEndTube);
    ExchangeList(pDX, IDC_COMBO_TEST_POINTS, m_cbTestPoints, m_strTestPoints);
    ExchangeList(pDX, IDC_COMBO_ELEV_UNITS, m_cbElevUnits, m_strElevUnits);
}

void CFileTypeBoiler::InitDialogControls() {
    SetAxisTexts({kClassicElevations, kClassicTubes});
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_START_TESTPTS, "IDC_STATIC_START_TESTPTS"},
                                        {IDC_STATIC_ELEVATION_UNITS, "IDC_STATIC_ELEVATION_UNITS"}});
    InitIncrementLists(m_cbFirstInc, m_cbSecondInc);
    FillList(m_cbTestPoints, {"N-E-S-W", "L-C-R", "L-C-R-B", "L-R", "T-L-B-R", "0-90-180-270"}, 0);
    // The label and the list are hidden and disabled, so the user never sees or sets the elevation
    // units.
    for (int id : {IDC_STATIC_ELEVATION_UNITS, IDC_COMBO_ELEV_UNITS})
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(SW_HIDE);
            control->EnableWindow(FALSE);
        }
}

BOOL CFileTypeBoiler::ValidateInput() {
    if (!CheckPair(kClassicElevations, m_strStartElev, m_strEndElev) ||
        !CheckPair(kClassicTubes, m_strStartTube, m_strEndTube) ||
        !CheckOrder(kClassicElevations, m_strStartElev, m_strEndElev) ||
        !CheckOrder(kClassicTubes, m_strStartTube, m_strEndTube))
        return FALSE;
    // Tubes 1-20 by elevations A-E with L-C-R give 20 × 5 × 3 = 300, within 5000 but over the 160
    // allowed with A-scans.
    const long long readings = Span(m_strStartTube, m_strEndTube) * Span(m_strStartElev, m_strEndElev) *
                               TestPointCount(m_strTestPoints);
    // A refused count focuses the start tube rather than the start row.
    return CheckCountAndIncrements(readings, kCountMessages, IDC_EDIT_START_TUBE, m_strFirstInc,
                                   m_strSecondInc);
}

BOOL CFileTypeBoiler::CreateDataFile() {
    filecreate::ClassicBoilerValues v;
    v.startTube = m_strStartTube;
    v.startElev = m_strStartElev;
    v.endTube = m_strEndTube;
    v.endElev = m_strEndElev;
    v.testPoints = m_strTestPoints;
    v.firstInc = m_strFirstInc;
    v.secondInc = m_strSecondInc;
    return WriteClassicTemplate(v, filecreate::WriteClassicBoiler);
}

} // namespace filecreate
