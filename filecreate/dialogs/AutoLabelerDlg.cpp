/*
 * Collects the index range, prefix, start value, increment and suffix and checks them in a fixed
 * order. It then builds the labels with GenerateAutoLabels and checks each one before closing with
 * IDOK. Every refusal focuses the field at fault and keeps the dialog open; after a failed
 * generation or label check, m_arrLabels is left empty. m_nLocations is taken from m_nEndIndex
 * when the dialog opens, so the caller sets m_nEndIndex and m_nMaxLabelSize beforehand.
 */
#include "filecreate/dialogs/AutoLabelerDlg.h"

#include "app/core/LumaqApp.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "filecreate/AutoLabels.h"

namespace filecreate {

C4DAutoLabeler::C4DAutoLabeler(CWnd* parent) : CDialog(IDD_AUTO_LABELER, parent) {
    // OK runs OnBnClickedOk, which reads the fields itself and ends the dialog only when every
    // check passes.
    MapCommand(IDOK, BN_CLICKED, [this] { OnBnClickedOk(); });
}

void C4DAutoLabeler::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_STARTING_INDEX, m_nStartIndex);
    DDX_Text(pDX, IDC_EDIT_ENDING_INDEX, m_nEndIndex);
    DDX_Text(pDX, IDC_EDIT_COMMON_PREFIX, m_strPrefix);
    DDV_MaxChars(pDX, m_strPrefix, m_nMaxLabelSize);
    DDX_Text(pDX, IDC_EDIT_STARTING_VALUE, m_strStartValue);
    DDV_MaxChars(pDX, m_strStartValue, m_nMaxLabelSize);
    DDX_Text(pDX, IDC_EDIT_INCREMENT, m_nIncrement);
    DDX_Text(pDX, IDC_EDIT_COMMON_SUFFIX, m_strSuffix);
    DDV_MaxChars(pDX, m_strSuffix, m_nMaxLabelSize);
}

BOOL C4DAutoLabeler::OnInitDialog() {
    CDialog::OnInitDialog();
    const app::CLumaqAppApp& app = app::LumaqApp();
    SetWindowText(app.GetUiText(app::UiGroup::ManualFiles, "IDD_DIALOG_AUTO_LABELER"));
    const std::pair<int, const char*> texts[] = {
        {IDC_STATIC_STARTING_INDEX, "IDC_STATIC_STARTING_INDEX"},
        {IDC_STATIC_ENDING_INDEX, "IDC_STATIC_ENDING_INDEX"},
        {IDC_STATIC_COMMON_TEXT_PREFIX, "IDC_STATIC_COMMON_TEXT_PREFIX"},
        {IDC_STATIC_STARTING_NUMERIC_ALPHA, "IDC_STATIC_STARTING_NUMERIC_ALPHA"},
        {IDC_STATIC_INCREMENT_NUMERIC_ALPHA_BY, "IDC_STATIC_INCREMENT_NUMERIC_ALPHA_BY"},
        {IDC_STATIC_COMMON_TEXT_SUFFIX, "IDC_STATIC_COMMON_TEXT_SUFFIX"},
        {IDOK, "IDC_BTN_IDOK"},
        {IDCANCEL, "IDC_BTN_IDCANCEL"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, app.GetUiText(app::UiGroup::ManualFiles, key));
    // Keeps the caller's count, because m_nEndIndex is overwritten from its field on OK. The range
    // checks compare against this kept count.
    m_nLocations = m_nEndIndex;
    m_nGenerateStatus = 0;
    return TRUE;
}

// A field that holds no number reads 0.
int C4DAutoLabeler::ReadNumber(int id) const {
    return crt::Atoi(GetDlgItemText(id).c_str());
}

// Shows the message with suffix appended and returns FALSE, so a check can return its refusal
// directly. A focusId of 0 focuses nothing.
BOOL C4DAutoLabeler::Refuse(const char* key, int builtInId, unsigned icon, int focusId,
                            const CString& suffix) {
    AfxMessageBox(app::LumaqApp().GetMessageText(key, builtInId) + suffix, MB_OK | icon);
    if (CWnd* control = focusId ? GetDlgItem(focusId) : nullptr)
        control->SetFocus();
    return FALSE;
}

void C4DAutoLabeler::OnBnClickedOk() {
    const app::CLumaqAppApp& app = app::LumaqApp();
    m_nStartIndex = ReadNumber(IDC_EDIT_STARTING_INDEX);
    m_nEndIndex = ReadNumber(IDC_EDIT_ENDING_INDEX);
    m_nIncrement = ReadNumber(IDC_EDIT_INCREMENT);
    m_strStartValue = GetDlgItemText(IDC_EDIT_STARTING_VALUE);
    m_strPrefix = GetDlgItemText(IDC_EDIT_COMMON_PREFIX);
    m_strSuffix = GetDlgItemText(IDC_EDIT_COMMON_SUFFIX);
    m_arrLabels.RemoveAll();
    // Appended to the range messages; with 10 locations the message ends in " 10".
    const CString locations = " " + std::to_string(m_nLocations);
    // The checks stop at the first failure. Start or end 0 (including an empty or non-numeric
    // field) is refused, then end before start, then start or end past m_nLocations, then an empty
    // start value. With 10 locations, start 3 and end 12 fail on the end.
    if (m_nStartIndex == 0) {
        Refuse("IDS_MSG_START_INDEX_LOCATIONS_ERROR", app::IDS_MSG_START_INDEX_LOCATIONS_ERROR, MB_ICONERROR,
               IDC_EDIT_STARTING_INDEX);
    } else if (m_nEndIndex == 0) {
        Refuse("IDS_MSG_END_INDEX_LOCATIONS_ERROR", app::IDS_MSG_END_INDEX_LOCATIONS_ERROR, MB_ICONERROR,
               IDC_EDIT_ENDING_INDEX);
    } else if (m_nEndIndex < m_nStartIndex) {
        Refuse("IDS_MSG_STARTING_INDEX_ERROR", app::IDS_MSG_STARTING_INDEX_ERROR, MB_ICONERROR,
               IDC_EDIT_STARTING_INDEX);
    } else if (m_nStartIndex > m_nLocations) {
        Refuse("IDS_MSG_INDEX_LOCATIONS_ERROR", app::IDS_MSG_INDEX_LOCATIONS_ERROR, MB_ICONERROR,
               IDC_EDIT_STARTING_INDEX, locations);
    } else if (m_nEndIndex > m_nLocations) {
        Refuse("IDS_MSG_INDEX_LOCATIONS_ERROR", app::IDS_MSG_INDEX_LOCATIONS_ERROR, MB_ICONERROR,
               IDC_EDIT_ENDING_INDEX, locations);
    } else if (m_strStartValue.IsEmpty()) {
        Refuse("IDS_MSG_STARTING_NUMERICALPHA_ERROR", app::IDS_MSG_STARTING_NUMERICALPHA_ERROR, MB_ICONERROR,
               IDC_EDIT_STARTING_VALUE);
    } else if (!m_strPrefix.IsEmpty() && !app.ValidateLocationLabel(m_strPrefix)) {
        GetDlgItem(IDC_EDIT_COMMON_PREFIX)->SetFocus();
    } else if (!std::all_of(m_strStartValue.begin(), m_strStartValue.end(),
                            [](char c) { return ascii::IsDigit(c) || ascii::IsUpper(c); })) {
        Refuse("IDS_MSG_STARTING_NUMERIC_ALPHA_CHARS", app::IDS_MSG_STARTING_NUMERIC_ALPHA_CHARS,
               MB_ICONWARNING, IDC_EDIT_STARTING_VALUE);
    } else if (!m_strSuffix.IsEmpty() && !app.ValidateLocationLabel(m_strSuffix)) {
        GetDlgItem(IDC_EDIT_COMMON_SUFFIX)->SetFocus();
    } else {
        GenerateLabels();
        // On a range overflow the labels are dropped and the dialog stays open. Otherwise it
        // closes only when every checked label passes.
        if (m_nGenerateStatus == -1)
            m_arrLabels.RemoveAll();
        else if (CheckLabels())
            EndDialog(IDOK);
    }
}

void C4DAutoLabeler::GenerateLabels() {
    // A start value that is not numeric text is treated as alphabetic.
    m_bAlphaValue = !app::CLumaqAppApp::IsNumericText(m_strStartValue);
    m_arrLabels.RemoveAll();
    const filecreate::AutoLabels generated =
        filecreate::GenerateAutoLabels(m_strPrefix, m_strStartValue, m_strSuffix, m_nLocations, m_nIncrement);
    // The generated run did not fit, so it is refused with focus on the start value.
    if (generated.rangeOverflow) {
        m_nGenerateStatus = -1;
        Refuse("IDS_MSG_STEP_TOO_SMALL", app::IDS_MSG_STEP_TOO_SMALL, MB_ICONERROR, IDC_EDIT_STARTING_VALUE);
        return;
    }
    for (const auto& label : generated.labels)
        m_arrLabels.Add(label);
}

// The labels the caller will take: within the label size and of the
// characters a location label holds.
BOOL C4DAutoLabeler::CheckLabels() {
    const app::CLumaqAppApp& app = app::LumaqApp();
    // Checks at most the first m_nEndIndex labels. A label longer than the label size, or one the
    // field-text rules refuse, clears the whole list.
    for (int j = 0; j < m_arrLabels.GetSize() && j < m_nEndIndex; ++j) {
        const CString& label = m_arrLabels[j];
        if (label.GetLength() > m_nMaxLabelSize) {
            m_arrLabels.RemoveAll();
            return Refuse("IDS_MSG_LABEL_STRING_LENGTH_ERROR", app::IDS_MSG_LABEL_STRING_LENGTH_ERROR,
                          MB_ICONERROR, 0);
        }
        if (!app.ValidateFieldText(label)) {
            m_arrLabels.RemoveAll();
            GetDlgItem(IDC_EDIT_COMMON_PREFIX)->SetFocus();
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace filecreate
