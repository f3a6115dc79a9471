/*
 * Builds the linear dialogs of the newer gauges. The plain form exchanges a prefix, a start and
 * end column ID, a column step and a pattern, checks them and writes the linear template. The
 * custom-point form reuses all of that through the protected constructor, which takes its own
 * layout and prefix limit. It adds a custom point list and a first-increment choice and writes the
 * custom-point linear template instead. Both forms upper-case the file name in place before
 * writing.
 */
#include "filecreate/dialogs/FileTypeLinearZenta.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

// The plain form's layout with a prefix of at most 19 characters; the custom-point form passes 18
// through the same constructor.
CFileTypeLinearZENTA::CFileTypeLinearZENTA(CWnd* parent)
    : CFileTypeLinearZENTA(IDD_FILETYPE_LINEAR_ZENTA, 19, parent) {}

CFileTypeLinearZENTA::CFileTypeLinearZENTA(int templateId, int prefixLimit, CWnd* parent)
    : CZodFileTypeDialog(templateId, parent), m_nPrefixLimit(prefixLimit) {}

void CFileTypeLinearZENTA::DoDataExchange(CDataExchange* pDX) {
    // The file name is capped at 32 characters, the IDs at 20, the step at 3, and the prefix at
    // the limit the constructor was given.
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDV_MaxChars(pDX, m_strFileName, 32);
    DDX_Text(pDX, IDC_EDIT_ZOD_START_COL, m_strStartCol);
    DDV_MaxChars(pDX, m_strStartCol, 20);
    DDX_Text(pDX, IDC_EDIT_ZOD_END_COL, m_strEndCol);
    DDV_MaxChars(pDX, m_strEndCol, 20);
    DDX_Text(pDX, IDC_EDIT_PREFIX, m_strPrefix);
    DDV_MaxChars(pDX, m_strPrefix, m_nPrefixLimit);
    DDX_Control(pDX, IDC_COMBO_PATTERN, m_cbPattern);
    DDX_CBString(pDX, IDC_COMBO_PATTERN, m_strPattern);
    ExchangeDescription(pDX);
    ExchangeNotesFile(pDX);
    DDX_Text(pDX, IDC_EDIT_COL_STEP, m_strColStep);
    DDV_MaxChars(pDX, m_strColStep, 3);
}

void CFileTypeLinearZENTA::InitDialogControls() {
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_PREFIX, "IDC_STATIC_PREFIX"},
                                        {IDC_STATIC_ZOD_START_COL, "IDC_STATIC_START_COL"},
                                        {IDC_STATIC_ZOD_END_COL, "IDC_STATIC_END_COL"},
                                        {IDC_STATIC_PATTERN, "IDC_STATIC_PATTERN"},
                                        {IDC_STATIC_COL_STEP, "IDC_STATIC_COL_STEP"}});
    // The step starts at 1 on each opening, and the edit is set directly so the seed shows before
    // the next data exchange.
    m_strColStep = "1";
    SetDlgItemText(IDC_EDIT_COL_STEP, m_strColStep);
    // Two patterns with the first selected; the custom-point form refills this same combo with
    // four.
    FillList(m_cbPattern, {"STANDARD", "REVERSE"}, 0);
}

BOOL CFileTypeLinearZENTA::ValidateInput() {
    // The checks run in order and stop at the first failure: prefix, description, the two column
    // IDs, and then the first-dimension code for the prefix and columns, which RefuseDimensionCode
    // takes with the start and end column edits.
    if (!ValidatePrefix(m_strPrefix) || !ValidateDescription() ||
        !ValidateIdCells({{&m_strStartCol, IDC_EDIT_ZOD_START_COL}, {&m_strEndCol, IDC_EDIT_ZOD_END_COL}}) ||
        !RefuseDimensionCode(
            app::CLumaqAppApp::CheckFirstDimensionIds(m_strPrefix, m_strStartCol, m_strEndCol),
            {{IDC_EDIT_ZOD_START_COL, IDC_EDIT_ZOD_END_COL}}))
        return FALSE;
    // The step is checked last; when it fails, the focus goes to its edit.
    if (app::LumaqApp().ValidateStepValue(m_strColStep))
        return TRUE;
    FocusControl(IDC_EDIT_COL_STEP);
    return FALSE;
}

BOOL CFileTypeLinearZENTA::CreateDataFile() {
    filecreate::ZodLinearValues v;
    FillZodCommon(v);
    v.prefix = m_strPrefix;
    v.startCol = m_strStartCol;
    v.endCol = m_strEndCol;
    v.colStep = m_strColStep;
    v.pattern = m_strPattern;
    // The member is upper-cased in place, so the dialog keeps the upper-cased name after writing.
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteZodLinear(WriteContext(), v), false);
}

// ---- with custom points ----

CFileTypeLinearCPZENTA::CFileTypeLinearCPZENTA(CWnd* parent)
    : CFileTypeLinearZENTA(IDD_FILETYPE_LINEAR_CP_ZENTA, 18, parent) {
    // Each selection change in the custom point combo goes through ChooseCustomPoints with the
    // combo, the point pattern and the selected name.
    MapCommand(IDC_COMBO_CUSTOM_POINT, CBN_SELCHANGE, [this] { OnCbnSelchangeCustomPoint(); });
}

void CFileTypeLinearCPZENTA::DoDataExchange(CDataExchange* pDX) {
    CFileTypeLinearZENTA::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_CUSTOM_POINT, m_cbCustomPoint);
    DDX_CBString(pDX, IDC_COMBO_CUSTOM_POINT, m_strCustomPointPattern);
    // The point list text is exchanged with a static control, so it is shown but cannot be typed.
    DDX_Text(pDX, IDC_STATIC_CUSTOM_POINT_TEXT, m_customPoints.m_strListText);
    DDX_Control(pDX, IDC_COMBO_FIRST_INC, m_cbFirstInc);
    DDX_CBString(pDX, IDC_COMBO_FIRST_INC, m_strFirstInc);
}

void CFileTypeLinearCPZENTA::InitDialogControls() {
    // The base labels the shared controls, seeds the step and fills a two-entry pattern list; the
    // fill below replaces that list.
    CFileTypeLinearZENTA::InitDialogControls();
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_1ST_INC, "IDC_STATIC_1ST_INC"},
                                        {IDC_STATIC_LINEAR_CUSTOM_POINT, "IDC_STATIC_CUSTOM_POINT"}});
    FillList(m_cbPattern, {"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"}, 0);
    FillCustomPointList(m_cbCustomPoint, IDC_STATIC_CUSTOM_POINT_TEXT, m_customPoints);
    FillList(m_cbFirstInc, {"COL", "CUSTOM POINT"}, 0);
    // Called once here, so the points match the first selection before the user changes anything.
    OnCbnSelchangeCustomPoint();
}

void CFileTypeLinearCPZENTA::OnCbnSelchangeCustomPoint() {
    ChooseCustomPoints(m_cbCustomPoint, m_customPoints, m_strCustomPointPattern);
}

BOOL CFileTypeLinearCPZENTA::CreateDataFile() {
    filecreate::ZodLinearCptValues v;
    FillZodCommon(v);
    v.prefix = m_strPrefix;
    v.startCol = m_strStartCol;
    v.endCol = m_strEndCol;
    v.firstInc = m_strFirstInc;
    v.colStep = m_strColStep;
    v.pattern = m_strPattern;
    // This form has no ValidateInput of its own, so only the plain form's checks apply, and none
    // of them looks at the points or at the first-increment choice.
    v.customPoints = m_customPoints.m_arrPoints;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteZodLinearCpt(WriteContext(), v), false);
}

} // namespace filecreate
