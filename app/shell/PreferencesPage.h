#pragma once
// The preferences page: the language of the interface, saved in Settings.ini
// for the next start. The codes are kept beside the combo box, entry for
// entry, so the code saved is the one at the chosen index even when two
// languages share a display name.
#include "core/Collections.h"
#include "ui/ComboBox.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

namespace app {

constexpr int IDD_PREFERENCES = 145;
constexpr int IDC_COMBO_LANGUAGE = 1069;
constexpr int IDC_STATIC_LANGUAGE = 1070;
constexpr int IDC_STATIC_LOGO = 1033;

class CPreferencesPage : public CPropertyPage {
  public:
    CPreferencesPage();

    CComboBox m_cbLanguage;
    CStatic m_stLogo;
    CStringArray m_arrLanguageCodes; // parallel to the combo box entries

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCbnSelchangeLanguage();
};

} // namespace app
