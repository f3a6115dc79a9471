/*
 * Holds the shared part of the grid dialogs that have two ID dimensions, columns and rows.
 * ExchangeGrid and ExchangeSteps split the data exchange between the ID and choice fields and the
 * two step edits. InitGridControls labels every control, seeds both steps and fills the pattern
 * list. ValidateGrid and ValidateSteps check those fields in a fixed order and stop at the first
 * failure.
 */
#include "filecreate/dialogs/ZodGridDialog.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

CZodGridDialog::CZodGridDialog(int templateId, int prefixLimit, CWnd* parent)
    : CZodFileTypeDialog(templateId, parent), m_nPrefixLimit(prefixLimit) {}

void CZodGridDialog::ExchangeGrid(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDV_MaxChars(pDX, m_strFileName, 32);
    DDX_Text(pDX, IDC_EDIT_PREFIX, m_strPrefix);
    DDV_MaxChars(pDX, m_strPrefix, m_nPrefixLimit);
    // The four ID edits share one 20-character limit.
    const std::pair<int, CString*> ids[] = {{IDC_EDIT_ZOD_START_COL, &m_strStartCol},
                                            {IDC_EDIT_ZOD_END_COL, &m_strEndCol},
                                            {IDC_EDIT_ZOD_START_ROW, &m_strStartRow},
                                            {IDC_EDIT_ZOD_END_ROW, &m_strEndRow}};
    for (const auto& [id, value] : ids) {
        DDX_Text(pDX, id, *value);
        DDV_MaxChars(pDX, *value, 20);
    }
    // The first-increment combo is exchanged but not filled here; InitGridControls fills only the
    // pattern list.
    DDX_Control(pDX, IDC_COMBO_FIRST_INC, m_cbFirstInc);
    DDX_CBString(pDX, IDC_COMBO_FIRST_INC, m_strFirstInc);
    DDX_Control(pDX, IDC_COMBO_PATTERN, m_cbPattern);
    DDX_CBString(pDX, IDC_COMBO_PATTERN, m_strPattern);
    ExchangeDescription(pDX);
    ExchangeNotesFile(pDX);
}

void CZodGridDialog::ExchangeSteps(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_COL_STEP, m_strColStep);
    DDV_MaxChars(pDX, m_strColStep, 3);
    DDX_Text(pDX, IDC_EDIT_ROW_STEP, m_strRowStep);
    DDV_MaxChars(pDX, m_strRowStep, 3);
}

void CZodGridDialog::InitGridControls() {
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_PREFIX, "IDC_STATIC_PREFIX"},
                                        {IDC_STATIC_ZOD_START_COL, "IDC_STATIC_START_COL"},
                                        {IDC_STATIC_ZOD_END_COL, "IDC_STATIC_END_COL"},
                                        {IDC_STATIC_START_ROW, "IDC_STATIC_START_ROW"},
                                        {IDC_STATIC_END_ROW, "IDC_STATIC_END_ROW"},
                                        {IDC_STATIC_1ST_INC, "IDC_STATIC_1ST_INC"},
                                        {IDC_STATIC_PATTERN, "IDC_STATIC_PATTERN"},
                                        {IDC_STATIC_COL_STEP, "IDC_STATIC_COL_STEP"},
                                        {IDC_STATIC_ROW_STEP, "IDC_STATIC_ROW_STEP"}});
    // Both steps start at 1, and the edits are set directly so the seeds show before the next data
    // exchange.
    m_strColStep = "1";
    m_strRowStep = "1";
    SetDlgItemText(IDC_EDIT_COL_STEP, m_strColStep);
    SetDlgItemText(IDC_EDIT_ROW_STEP, m_strRowStep);
    FillList(m_cbPattern, {"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"}, 0);
}

BOOL CZodGridDialog::ValidateGrid() {
    // The checks run in order and stop at the first failure: prefix, description, then the four ID
    // cells.
    if (!ValidatePrefix(m_strPrefix) || !ValidateDescription() ||
        !ValidateIdCells({{&m_strStartCol, IDC_EDIT_ZOD_START_COL},
                          {&m_strEndCol, IDC_EDIT_ZOD_END_COL},
                          {&m_strStartRow, IDC_EDIT_ZOD_START_ROW},
                          {&m_strEndRow, IDC_EDIT_ZOD_END_ROW}}))
        return FALSE;
    // The row IDs are checked only when the column check gives 0, and the single resulting code
    // goes to RefuseDimensionCode with the column pair first and the row pair second.
    int code = app::CLumaqAppApp::CheckFirstDimensionIds(m_strPrefix, m_strStartCol, m_strEndCol);
    if (code == 0)
        code = app::CLumaqAppApp::CheckSecondDimensionIds(m_strPrefix, m_strStartCol, m_strEndCol,
                                                          m_strStartRow, m_strEndRow);
    return RefuseDimensionCode(code, {{IDC_EDIT_ZOD_START_COL, IDC_EDIT_ZOD_END_COL},
                                      {IDC_EDIT_ZOD_START_ROW, IDC_EDIT_ZOD_END_ROW}});
}

BOOL CZodGridDialog::ValidateSteps() {
    const app::CLumaqAppApp& app = app::LumaqApp();
    // The column step is checked before the row step, and only the first bad step gets the focus.
    if (!app.ValidateStepValue(m_strColStep)) {
        FocusControl(IDC_EDIT_COL_STEP);
        return FALSE;
    }
    if (!app.ValidateStepValue(m_strRowStep)) {
        FocusControl(IDC_EDIT_ROW_STEP);
        return FALSE;
    }
    return TRUE;
}

} // namespace filecreate
