/*
 * Runs the custom point dialog: twenty edits are exchanged with m_strPoint, and their texts reach
 * m_arrPoints only when OK passes both the data exchange and IsCustomPointText for every field. On
 * init, the caption, both column headings and the OK button take their texts from the CustomPoint
 * UI group. A refused text gets a warning and the focus, and the dialog stays open.
 */
#include "filecreate/dialogs/CustomPointDlg.h"

#include "app/core/LumaqApp.h"
#include "filecreate/CreateFileChecks.h"

namespace filecreate {

CCustomPoint::CCustomPoint(CWnd* parent) : CDialog(IDD_CUSTOM_POINT, parent) {
    MapCommand(IDOK, BN_CLICKED, [this] { OnBnClickedOk(); });
}

void CCustomPoint::DoDataExchange(CDataExchange* pDX) {
    // Edit i is IDC_EDIT_CUSTOM_POINT_0 + i, so point 3 is edit 1162; the ids must stay
    // consecutive.
    for (int i = 0; i < kPointCount; ++i)
        DDX_Text(pDX, IDC_EDIT_CUSTOM_POINT_0 + i, m_strPoint[i]);
}

BOOL CCustomPoint::OnInitDialog() {
    CDialog::OnInitDialog();
    const app::CLumaqAppApp& app = app::LumaqApp();
    const auto text = [&app](const char* key) { return app.GetUiText(app::UiGroup::CustomPoint, key); };
    SetWindowText(text("IDD_DIALOG_CUSTOM_POINT"));
    for (int id : {IDC_STATIC_CUSTOM_POINT_LEFT, IDC_STATIC_CUSTOM_POINT_RIGHT})
        SetDlgItemText(id, text("IDC_STATIC_CUSTOM_POINT_NAME"));
    for (int id : {IDC_STATIC_CUSTOM_POINT_TEXT_LEFT, IDC_STATIC_CUSTOM_POINT_TEXT_RIGHT})
        SetDlgItemText(id, text("IDC_STATIC_CUSTOM_POINT_TEXT"));
    SetDlgItemText(IDOK, text("IDC_BTN_CUSTOM_POINT_OK"));
    return TRUE;
}

void CCustomPoint::OnBnClickedOk() {
    if (!UpdateData(TRUE) || !ValidateCustomPoints())
        return;
    // Emptied first, so a second accepted OK replaces the twenty texts instead of appending to
    // them.
    m_arrPoints.RemoveAll();
    for (const CString& point : m_strPoint)
        m_arrPoints.Add(point);
    EndDialog(IDOK);
}

BOOL CCustomPoint::ValidateCustomPoints() {
    // The loop stops at the first failing field, so one OK shows at most one warning.
    for (int i = 0; i < kPointCount; ++i)
        if (!IsValidCustomPointText(m_strPoint[i])) {
            if (CWnd* edit = GetDlgItem(IDC_EDIT_CUSTOM_POINT_0 + i))
                edit->SetFocus();
            return FALSE;
        }
    return TRUE;
}

BOOL CCustomPoint::IsValidCustomPointText(const CString& text) const {
    if (filecreate::IsCustomPointText(text))
        return TRUE;
    AfxMessageBox(app::LumaqApp().GetMessageText("IDS_MSG_FILECREATE_VALUE_ZENTA_CP",
                                                 app::IDS_MSG_FILECREATE_VALUE_ZENTA_CP),
                  MB_OK | MB_ICONWARNING);
    return FALSE;
}

} // namespace filecreate
