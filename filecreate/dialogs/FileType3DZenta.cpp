/*
 * Runs the 3D dialog on the ZOD grid base. It adds an elevation start and end, an elevation step
 * of at most three characters that starts at "1", and two increment lists of ROW, COL and ELEV.
 * Validation runs the grid, the elevation cells, all three dimensions together, the increments,
 * the steps and the elevation step. WriteZod3D then writes the template under an upper-cased file
 * name.
 */
#include "filecreate/dialogs/FileType3DZenta.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

CFileType3DZENTA::CFileType3DZENTA(CWnd* parent) : CZodGridDialog(IDD_FILETYPE_3D_ZENTA, 16, parent) {}

void CFileType3DZENTA::DoDataExchange(CDataExchange* pDX) {
    ExchangeGrid(pDX);
    DDX_Control(pDX, IDC_COMBO_SECOND_INC, m_cbSecondInc);
    DDX_CBString(pDX, IDC_COMBO_SECOND_INC, m_strSecondInc);
    DDX_Text(pDX, IDC_EDIT_ZOD_START_ELEV, m_strStartElev);
    DDX_Text(pDX, IDC_EDIT_ZOD_END_ELEV, m_strEndElev);
    ExchangeSteps(pDX);
    DDX_Text(pDX, IDC_EDIT_ELEV_STEP, m_strElevStep);
    DDV_MaxChars(pDX, m_strElevStep, 3);
}

void CFileType3DZENTA::InitDialogControls() {
    InitGridControls();
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_2ND_INC, "IDC_STATIC_2ND_INC"},
                                        {IDC_STATIC_START_ELEV, "IDC_STATIC_START_ELEV"},
                                        {IDC_STATIC_END_ELEV, "IDC_STATIC_END_ELEV"},
                                        {IDC_STATIC_ELEV_STEP, "IDC_STATIC_ELEV_STEP"}});
    m_strElevStep = "1";
    SetDlgItemText(IDC_EDIT_ELEV_STEP, m_strElevStep);
    FillList(m_cbFirstInc, {"ROW", "COL", "ELEV"}, 0);
    FillList(m_cbSecondInc, {"ROW", "COL", "ELEV"}, 1);
}

BOOL CFileType3DZENTA::ValidateInput() {
    // The app checks the prefix and all six IDs at once. The three edit pairs, in column, row and
    // elevation order, go to RefuseDimensionCode together with the returned code.
    if (!ValidateGrid() ||
        !ValidateIdCells(
            {{&m_strStartElev, IDC_EDIT_ZOD_START_ELEV}, {&m_strEndElev, IDC_EDIT_ZOD_END_ELEV}}) ||
        !RefuseDimensionCode(
            app::CLumaqAppApp::CheckThirdDimensionIds(m_strPrefix, m_strStartCol, m_strEndCol, m_strStartRow,
                                                      m_strEndRow, m_strStartElev, m_strEndElev),
            {{IDC_EDIT_ZOD_START_COL, IDC_EDIT_ZOD_END_COL},
             {IDC_EDIT_ZOD_START_ROW, IDC_EDIT_ZOD_END_ROW},
             {IDC_EDIT_ZOD_START_ELEV, IDC_EDIT_ZOD_END_ELEV}}))
        return FALSE;
    // Taken before the steps so its message shows even when a step is refused. Its result decides
    // only after the steps and the elevation step pass.
    const BOOL valid = IncrementsDiffer(m_strFirstInc, m_strSecondInc);
    if (!ValidateSteps())
        return FALSE;
    if (!app::LumaqApp().ValidateStepValue(m_strElevStep)) {
        FocusControl(IDC_EDIT_ELEV_STEP);
        return FALSE;
    }
    return valid;
}

BOOL CFileType3DZENTA::CreateDataFile() {
    filecreate::Zod3DValues v;
    FillGridValues(v);
    v.startElev = m_strStartElev;
    v.endElev = m_strEndElev;
    v.secondInc = m_strSecondInc;
    v.elevStep = m_strElevStep;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteZod3D(WriteContext(), v), false);
}

} // namespace filecreate
