/*
 * Runs the boiler dialog for the family models. It exchanges the ID prefix, the elevation and tube
 * ranges, the two increment orders, the pattern, the elevation units, the steps and the custom
 * test points with the controls, checks them, and hands them to the boiler writer. The base class
 * sets the order of calls: InitDialogControls fills the lists after the common texts. On Create
 * File the data exchange runs first, then ValidateInput, the notes load and finally
 * CreateDataFile. The custom-point list and m_testPoints share state: each change of selection
 * reapplies the chosen preset, and the pattern's list text is exchanged into the static label.
 */
#include "filecreate/dialogs/FileTypeBoilerZenta.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

CFileTypeBoilerZENTA::CFileTypeBoilerZENTA(CWnd* parent)
    : CZodFileTypeDialog(IDD_FILETYPE_BOILER_ZENTA, parent) {
    // A change of selection in the custom-point list goes to its handler; InitDialogControls
    // applies the first preset itself.
    MapCommand(IDC_COMBO_CUSTOM_POINT, CBN_SELCHANGE, [this] { OnCbnSelchangeCustomPoint(); });
}

void CFileTypeBoilerZENTA::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    // On loading, DDV_MaxChars limits the edit to 32 characters; on saving, a longer text fails
    // the exchange, which stops the Create File press before any other check.
    DDV_MaxChars(pDX, m_strFileName, 32);
    ExchangeDescription(pDX);
    DDX_Text(pDX, IDC_EDIT_PREFIX, m_strPrefix);
    DDV_MaxChars(pDX, m_strPrefix, 16);
    DDX_Control(pDX, IDC_COMBO_FIRST_INC, m_cbFirstInc);
    DDX_CBString(pDX, IDC_COMBO_FIRST_INC, m_strFirstInc);
    DDX_Control(pDX, IDC_COMBO_SECOND_INC, m_cbSecondInc);
    DDX_CBString(pDX, IDC_COMBO_SECOND_INC, m_strSecondInc);
    DDX_Text(pDX, IDC_EDIT_ZOD_START_ELEV, m_strStartElev);
    DDX_Text(pDX, IDC_EDIT_ZOD_END_ELEV, m_strEndElev);
    DDX_Control(pDX, IDC_COMBO_PATTERN, m_cbPattern);
    DDX_CBString(pDX, IDC_COMBO_PATTERN, m_strPattern);
    DDX_Text(pDX, IDC_EDIT_ZOD_START_TUBE, m_strStartTube);
    DDX_Text(pDX, IDC_EDIT_ZOD_END_TUBE, m_strEndTube);
    DDX_Control(pDX, IDC_COMBO_CUSTOM_POINT, m_cbCustomPoint);
    DDX_CBString(pDX, IDC_COMBO_CUSTOM_POINT, m_strCustomPointPattern);
    // The static label is exchanged like an edit, so the UpdateData(FALSE) after a preset change
    // shows the pattern's new list text.
    DDX_Text(pDX, IDC_STATIC_TEST_POINT_TEXT, m_testPoints.m_strListText);
    DDX_Control(pDX, IDC_COMBO_ELEV_UNITS, m_cbElevUnits);
    DDX_CBString(pDX, IDC_COMBO_ELEV_UNITS, m_strElevUnits);
    ExchangeNotesFile(pDX);
    DDX_Text(pDX, IDC_EDIT_TUBE_STEP, m_strTubeStep);
    DDV_MaxChars(pDX, m_strTubeStep, 3);
    DDX_Text(pDX, IDC_EDIT_ELEV_STEP, m_strElevStep);
    DDV_MaxChars(pDX, m_strElevStep, 3);
}

void CFileTypeBoilerZENTA::InitDialogControls() {
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_PREFIX, "IDC_STATIC_PREFIX"},
                                        {IDC_STATIC_PATTERN, "IDC_STATIC_PATTERN"},
                                        {IDC_STATIC_1ST_INC, "IDC_STATIC_1ST_INC"},
                                        {IDC_STATIC_2ND_INC, "IDC_STATIC_2ND_INC"},
                                        {IDC_STATIC_START_ELEV, "IDC_STATIC_START_ELEV"},
                                        {IDC_STATIC_END_ELEV, "IDC_STATIC_END_ELEV"},
                                        {IDC_STATIC_START_TUBE, "IDC_STATIC_START_TUBE"},
                                        {IDC_STATIC_END_TUBE, "IDC_STATIC_END_TUBE"},
                                        {IDC_STATIC_START_TESTPTS, "IDC_STATIC_START_TESTPTS"},
                                        {IDC_STATIC_ELEVATION_UNITS, "IDC_STATIC_ELEVATION_UNITS"},
                                        {IDC_STATIC_TUBE_STEP, "IDC_STATIC_TUBE_STEP"},
                                        {IDC_STATIC_ELEV_STEP, "IDC_STATIC_ELEV_STEP"}});
    // Both steps start at 1, and the edits are written directly so they show the value at once,
    // without waiting for a data exchange.
    m_strTubeStep = m_strElevStep = "1";
    SetDlgItemText(IDC_EDIT_TUBE_STEP, m_strTubeStep);
    SetDlgItemText(IDC_EDIT_ELEV_STEP, m_strElevStep);
    FillList(m_cbFirstInc, {"TUBE", "ELEV", "TEST PT"}, 0);
    // The second increment starts at ELEV (index 1), so the defaults differ and pass
    // IncrementsDiffer.
    FillList(m_cbSecondInc, {"TUBE", "ELEV", "TEST PT"}, 1);
    FillList(m_cbPattern, {"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"}, 0);
    FillCustomPointList(m_cbCustomPoint, IDC_STATIC_TEST_POINT_TEXT, m_testPoints);
    FillList(m_cbElevUnits, {"FT", "IN", "M", "MM"}, 0);
    // Applying the first preset now fills m_testPoints and its label, so a dialog whose list is
    // never touched still carries test points.
    OnCbnSelchangeCustomPoint();
}

void CFileTypeBoilerZENTA::OnCbnSelchangeCustomPoint() {
    ChooseCustomPoints(m_cbCustomPoint, m_testPoints, m_strCustomPointPattern);
}

BOOL CFileTypeBoilerZENTA::ValidateInput() {
    // The units take one character of the ID budget for "MM", two otherwise.
    const unsigned unitsLength = m_strElevUnits == "MM" ? 1 : 2;
    // The checks run in order, and the first one that fails ends validation with its own focus:
    // the prefix, then the description fields, then the four ID range cells.
    if (!ValidatePrefix(m_strPrefix) || !ValidateDescription() ||
        !ValidateIdCells({{&m_strStartElev, IDC_EDIT_ZOD_START_ELEV},
                          {&m_strEndElev, IDC_EDIT_ZOD_END_ELEV},
                          {&m_strStartTube, IDC_EDIT_ZOD_START_TUBE},
                          {&m_strEndTube, IDC_EDIT_ZOD_END_TUBE}}))
        return FALSE;
    // The elevation range is the first dimension and the tube range the second; the second check
    // runs only when the first returns 0, and it also receives the units' share of the ID length.
    int code = app::CLumaqAppApp::CheckFirstDimensionIds(m_strPrefix, m_strStartElev, m_strEndElev);
    if (code == 0)
        code = app::CLumaqAppApp::CheckSecondDimensionIdsEx(m_strPrefix, m_strStartElev, m_strEndElev,
                                                            m_strStartTube, m_strEndTube, unitsLength);
    // A nonzero code becomes a message and a focus: codes 1 to 5 point at the elevation edits and
    // 6 to 10 at the tube edits. For example, code 8 is the second dimension's third problem,
    // END_ID_ZERO_LENGTH, and it focuses the end tube edit.
    if (!RefuseDimensionCode(code, {{IDC_EDIT_ZOD_START_ELEV, IDC_EDIT_ZOD_END_ELEV},
                                    {IDC_EDIT_ZOD_START_TUBE, IDC_EDIT_ZOD_END_TUBE}}))
        return FALSE;
    // Equal increments give their warning here, but the result is kept so the steps are still
    // checked; a bad step returns FALSE first, with its own focus.
    const BOOL valid = IncrementsDiffer(m_strFirstInc, m_strSecondInc);
    const app::CLumaqAppApp& app = app::LumaqApp();
    const std::pair<const CString*, int> steps[] = {{&m_strTubeStep, IDC_EDIT_TUBE_STEP},
                                                    {&m_strElevStep, IDC_EDIT_ELEV_STEP}};
    for (const auto& [step, id] : steps)
        if (!app.ValidateStepValue(*step)) {
            FocusControl(id);
            return FALSE;
        }
    return valid;
}

BOOL CFileTypeBoilerZENTA::CreateDataFile() {
    filecreate::ZodBoilerValues v;
    // FillZodCommon supplies the model, the type, the name, the description fields and the note
    // lines that LoadNotes read earlier in the same Create File press.
    FillZodCommon(v);
    v.prefix = m_strPrefix;
    v.startTube = m_strStartTube;
    v.startElev = m_strStartElev;
    v.endTube = m_strEndTube;
    v.endElev = m_strEndElev;
    v.elevUnits = m_strElevUnits;
    v.firstInc = m_strFirstInc;
    v.secondInc = m_strSecondInc;
    v.tubeStep = m_strTubeStep;
    v.elevStep = m_strElevStep;
    v.pattern = m_strPattern;
    v.testPoints = m_testPoints.m_arrPoints;
    m_strFileName.MakeUpper();
    // Passing false lets the dialog close after the writer's message, whatever the result of the
    // write.
    return FinishWrite(filecreate::WriteZodBoiler(WriteContext(), v), false);
}

} // namespace filecreate
