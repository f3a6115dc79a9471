/*
 * Runs the 2D custom point dialog on the ZOD grid base. The preset list chooses the points through
 * m_customPoints, whose joined text is shown in IDC_STATIC_CUSTOM_POINT_TEXT. Two increment lists
 * each offer row, column and custom point, with ROW first and COL second. A write that happens
 * sets the type to 2D+CPT.
 */
#include "filecreate/dialogs/FileType2DCPZenta.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

CFileType2DCPZENTA::CFileType2DCPZENTA(CWnd* parent) : CZodGridDialog(IDD_FILETYPE_2D_CP_ZENTA, 17, parent) {
    MapCommand(IDC_COMBO_CUSTOM_POINT, CBN_SELCHANGE, [this] { OnCbnSelchangeCustomPoint(); });
}

void CFileType2DCPZENTA::DoDataExchange(CDataExchange* pDX) {
    ExchangeGrid(pDX);
    DDX_Control(pDX, IDC_COMBO_CUSTOM_POINT, m_cbCustomPoint);
    DDX_CBString(pDX, IDC_COMBO_CUSTOM_POINT, m_strCustomPoint);
    DDX_Text(pDX, IDC_STATIC_CUSTOM_POINT_TEXT, m_customPoints.m_strListText);
    DDX_Control(pDX, IDC_COMBO_SECOND_INC, m_cbSecondInc);
    DDX_CBString(pDX, IDC_COMBO_SECOND_INC, m_strSecondInc);
    ExchangeSteps(pDX);
}

void CFileType2DCPZENTA::InitDialogControls() {
    InitGridControls();
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_2D_CUSTOM_POINT, "IDC_STATIC_CUSTOM_POINT"},
                                        {IDC_STATIC_2D_2ND_INC, "IDC_STATIC_2ND_INC"}});
    FillCustomPointList(m_cbCustomPoint, IDC_STATIC_CUSTOM_POINT_TEXT, m_customPoints);
    FillList(m_cbFirstInc, {"ROW", "COL", "CUSTOM POINT"}, 0);
    FillList(m_cbSecondInc, {"ROW", "COL", "CUSTOM POINT"}, 1);
    // The selection handler runs once, so the points and their text match the preset shown at
    // start without a user change.
    OnCbnSelchangeCustomPoint();
}

void CFileType2DCPZENTA::OnCbnSelchangeCustomPoint() {
    ChooseCustomPoints(m_cbCustomPoint, m_customPoints, m_strCustomPoint);
}

BOOL CFileType2DCPZENTA::ValidateInput() {
    if (!ValidateGrid())
        return FALSE;
    // Taken before the steps check, so the increments' message still shows when a step is also
    // refused; both must pass.
    const BOOL valid = IncrementsDiffer(m_strFirstInc, m_strSecondInc);
    return ValidateSteps() && valid;
}

BOOL CFileType2DCPZENTA::CreateDataFile() {
    filecreate::Zod2DCptValues v;
    FillGridValues(v);
    v.secondInc = m_strSecondInc;
    v.customPoints = m_customPoints.m_arrPoints;
    m_strFileName.MakeUpper();
    const filecreate::WriteOutcome outcome = filecreate::WriteZod2DCpt(WriteContext(), v);
    // Only a write that took place changes the type; any other outcome keeps it.
    if (outcome.result == filecreate::WriteResult::Written)
        m_strType = "2D+CPT";
    return FinishWrite(outcome, false);
}

} // namespace filecreate
