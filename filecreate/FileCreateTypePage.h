#pragma once
// The "File Create" page: the configured gauge models, then the file types
// of the chosen model; picking a type opens that type's dialog for the
// model, which writes the template. The page writes nothing itself.
#include "filecreate/GaugeModel.h"
#include "filecreate/dialogs/FileTypeDialogs.h"
#include "ui/ComboBox.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

#include <vector>

namespace filecreate {

constexpr int IDD_FILE_CREATE_TYPE = 153;
constexpr int IDC_STATIC_SELECT_PRODUCT = 1078;
constexpr int IDC_COMBO_PRODUCT = 1079;
constexpr int IDC_STATIC_FILETYPE = 1082;
constexpr int IDC_COMBO_FILETYPE = 1083;
constexpr int IDC_STATIC_CREATE_LOGO = 1033;

class CFileCreateTypePage : public CPropertyPage {
  public:
    CFileCreateTypePage();

    CComboBox m_cbProduct;
    CComboBox m_cbType;
    CStatic m_stLogo;
    // What each dialog is handed besides its model and type.
    FileTypeDialogServices m_dialogServices;

    void OnCbnSelchangeProduct();
    void OnCbnSelchangeType();

    // The rows of the product list, in list order (no gaps).
    const std::vector<filecreate::ProductListRow>& ProductRows() const { return m_rows; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

  private:
    // The selected row; nullptr without one.
    const filecreate::ProductListRow* SelectedRow() const;

    std::vector<filecreate::ProductListRow> m_rows;
};

} // namespace filecreate
