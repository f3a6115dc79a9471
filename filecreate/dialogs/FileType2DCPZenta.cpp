#include "filecreate/dialogs/FileType2DCPZenta.h"

#include "app/core/LumaqApp.h"
#include "core/Ascii.h"
#include "filecreate/CustomPoints.h"

CFileType2DCPZENTA::CFileType2DCPZENTA(CWnd* parent) : CZodGridDialog(IDD_FILETYPE_2D_CP_ZENTA, 17, parent) {
    MapCommand(IDC_COMBO_CUSTOM_POINT, CBN_SELCHANGE, [this] { OnCbnSelchangeCustomPoint(); });
}

void CFileType2DCPZENTA::DoDataExchange(CDataExchange* pDX) {
    ExchangeGrid(pDX);
    DDX_Control(pDX, IDC_COMBO_CUSTOM_POINT, m_cbCustomPoint);
    DDX_CBString(pDX, IDC_COMBO_CUSTOM_POINT, m_strCustomPoint);
    DDX_Text(pDX, IDC_STATIC_CUSTOM_POINT_TEXT, m_strCustomPointText);
    DDX_Control(pDX, IDC_COMBO_SECOND_INC, m_cbSecondInc);
    DDX_CBString(pDX, IDC_COMBO_SECOND_INC, m_strSecondInc);
    ExchangeSteps(pDX);
}

void CFileType2DCPZENTA::InitDialogControls() {
    InitGridControls();
    SetTexts(UiGroup::FileCreate, {{1099, "IDC_STATIC_CUSTOM_POINT"}, {1101, "IDC_STATIC_2ND_INC"}});
    m_strCustomPointText.Empty();
    SetDlgItemText(IDC_STATIC_CUSTOM_POINT_TEXT, m_strCustomPointText);
    m_cbCustomPoint.ResetContent();
    for (const char* preset : filecreate::CustomPointPresetNames())
        m_cbCustomPoint.AddString(preset);
    m_cbCustomPoint.SetCurSel(0);
    FillList(m_cbFirstInc, {"ROW", "COL", "CUSTOM POINT"}, 0);
    FillList(m_cbSecondInc, {"ROW", "COL", "CUSTOM POINT"}, 1);
    m_arrCustomPoints.clear();
    OnCbnSelchangeCustomPoint();
}

void CFileType2DCPZENTA::OnCbnSelchangeCustomPoint() {
    if (!UpdateData(TRUE))
        return;
    const CString preset = SelectedText(m_cbCustomPoint);
    if (preset.IsEmpty()) {
        m_strCustomPointText.Empty();
    } else if (const auto names = filecreate::CustomPointPreset(preset)) {
        m_arrCustomPoints = *names;
        m_strCustomPointText = filecreate::CustomPointListText(*names);
    } else {
        // "Manual": the names typed in the custom point dialog, as its last
        // accepted OK left them.
        m_strCustomPointText.Empty();
        m_dlgCustomPoint.DoModal();
        m_arrCustomPoints.assign(m_dlgCustomPoint.m_arrPoints.begin(), m_dlgCustomPoint.m_arrPoints.end());
    }
    m_strStartCustomPoint = filecreate::FirstCustomPoint(m_arrCustomPoints);
    m_strEndCustomPoint = filecreate::LastCustomPoint(m_arrCustomPoints);
    m_strCustomPoint = preset;
    UpdateData(FALSE);
}

BOOL CFileType2DCPZENTA::ValidateInput() {
    if (!ValidateGrid())
        return FALSE;
    BOOL valid = TRUE;
    if (ascii::EqualsNoCase(m_strFirstInc, m_strSecondInc)) {
        AfxMessageBox(LumaqApp().GetMessageText("IDS_MSG_FILECREATE_1STINC_2NDINC_EQUAL",
                                                IDS_MSG_FILECREATE_1STINC_2NDINC_EQUAL),
                      MB_OK | MB_ICONWARNING);
        valid = FALSE;
    }
    return ValidateSteps() && valid;
}

BOOL CFileType2DCPZENTA::CreateDataFile() {
    filecreate::Zod2DCptValues v;
    FillGridValues(v);
    v.secondInc = m_strSecondInc;
    v.customPoints = m_arrCustomPoints;
    m_strFileName.MakeUpper();
    const filecreate::WriteOutcome outcome = filecreate::WriteZod2DCpt(WriteContext(), v);
    if (outcome.result == filecreate::WriteResult::Written)
        m_strType = "2D+CPT";
    return FinishWrite(outcome, false);
}
