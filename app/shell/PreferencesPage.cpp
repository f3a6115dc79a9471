#include "app/shell/PreferencesPage.h"

#include "app/core/LumaqApp.h"
#include "app/shell/PageLogo.h"
#include "core/Ascii.h"
#include "core/MessageBox.h"

namespace app {

namespace {

// The codes of Supported in list order, split as the language list is:
// items as written, empty ones skipped.
CStringArray SupportedCodes(const CString& supported) {
    CStringArray codes;
    for (int start = 0; start >= 0;) {
        const int comma = supported.Find(',', start);
        const CString item = comma < 0 ? supported.Mid(start) : supported.Mid(start, comma - start);
        start = comma < 0 ? -1 : comma + 1;
        if (!item.IsEmpty())
            codes.Add(item);
    }
    return codes;
}

} // namespace

CPreferencesPage::CPreferencesPage() : CPropertyPage(IDD_PREFERENCES) {
    MapCommand(IDC_COMBO_LANGUAGE, CBN_SELCHANGE, [this] { OnCbnSelchangeLanguage(); });
}

void CPreferencesPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_LANGUAGE, m_cbLanguage);
    DDX_Control(pDX, IDC_STATIC_LOGO, m_stLogo);
}

BOOL CPreferencesPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const CLumaqAppApp& app = LumaqApp();
    ShowLogo(m_stLogo);
    SetWindowText(app.GetUiText(UiGroup::Preferences, "IDD_DIALOG_TITLE_PREFERENCES"));
    SetDlgItemText(IDC_STATIC_LANGUAGE, app.GetUiText(UiGroup::Preferences, "IDC_STATIC_LANGUAGE"));

    CString current;
    if (!app.m_mapLanguageNames.IsEmpty() && !app.m_mapLanguageNames.Lookup(app.m_strLanguageCode, current))
        current.Empty();
    m_arrLanguageCodes = SupportedCodes(app.m_strSupportedLanguages);
    int selection = 0;
    for (int i = 0; i < app.m_arrLanguageNames.GetSize(); ++i) {
        m_cbLanguage.AddString(app.m_arrLanguageNames[i]);
        if (ascii::EqualsNoCase(app.m_arrLanguageNames[i], current))
            selection = i;
    }
    m_cbLanguage.SetCurSel(selection);
    return TRUE;
}

void CPreferencesPage::OnCbnSelchangeLanguage() {
    CLumaqAppApp& app = LumaqApp();
    CString code = "ENU";
    const int selection = m_cbLanguage.GetCurSel();
    if (selection >= 0 && selection < m_arrLanguageCodes.GetSize())
        code = m_arrLanguageCodes[selection];
    // A language that cannot be saved changes nothing at the next start: the
    // warning of the unsaved setting is all that is said.
    if (app.SaveLanguage(code))
        AfxMessageBox(app.GetMessageText("IDS_MSG_LANGCHANGE_EFFECT", IDS_MSG_LANGCHANGE_EFFECT), MB_OK);
}

} // namespace app
