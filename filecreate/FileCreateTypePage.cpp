/*
 * Drives the file-create page. On init it labels the page from the application's UI texts,
 * prepares the template folder and builds m_rows from the configured product names. A product
 * change refills the type list from the selected row's model name. Picking a type builds that
 * type's dialog from the row's model name, its table row and m_dialogServices, then runs it
 * modally. Combo indices map straight into m_rows, so the product combo must be filled from m_rows
 * in the same order.
 */
#include "filecreate/FileCreateTypePage.h"

#include "app/core/LumaqApp.h"
#include "app/shell/PageLogo.h"
#include "filecreate/dialogs/LocationNamesDlg.h"

namespace filecreate {

CFileCreateTypePage::CFileCreateTypePage() : CPropertyPage(IDD_FILE_CREATE_TYPE) {
    MapCommand(IDC_COMBO_PRODUCT, CBN_SELCHANGE, [this] { OnCbnSelchangeProduct(); });
    MapCommand(IDC_COMBO_FILETYPE, CBN_SELCHANGE, [this] { OnCbnSelchangeType(); });
    // Every file-type dialog gets this location-names runner through the services.
    m_dialogServices.locationNames = RunLocationNamesDialog;
}

void CFileCreateTypePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_PRODUCT, m_cbProduct);
    DDX_Control(pDX, IDC_COMBO_FILETYPE, m_cbType);
    DDX_Control(pDX, IDC_STATIC_CREATE_LOGO, m_stLogo);
}

BOOL CFileCreateTypePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const app::CLumaqAppApp& app = app::LumaqApp();
    app::ShowLogo(m_stLogo);
    SetWindowText(app.GetUiText(app::UiGroup::FileCreate, "IDD_DIALOG_TITLE_FILECREATION"));
    SetDlgItemText(IDC_STATIC_SELECT_PRODUCT,
                   app.GetUiText(app::UiGroup::FileCreate, "IDC_STATIC_SELECT_PRODUCT"));
    SetDlgItemText(IDC_STATIC_FILETYPE, app.GetUiText(app::UiGroup::FileCreate, "IDC_STATIC_FILETYPE"));
    // Creates the template folder if it is missing and makes it the current directory before any
    // dialog opens.
    filecreate::PrepareFileCreationFolder(app.m_strHostDirPath);

    // The fixed array of configured names, copied in table order: name i belongs to model row i.
    const std::vector<std::string> configured(std::begin(app.m_strProductNames),
                                              std::end(app.m_strProductNames));
    m_rows = filecreate::ProductListRows(configured);
    m_cbProduct.ResetContent();
    for (const auto& row : m_rows)
        m_cbProduct.AddString(row.displayText);
    // Selects the first row when there is one. With -1 there is no selection, and the
    // OnCbnSelchangeProduct call below leaves the type list empty.
    m_cbProduct.SetCurSel(m_rows.empty() ? -1 : 0);
    m_cbType.ResetContent();
    OnCbnSelchangeProduct();
    return TRUE;
}

const filecreate::ProductListRow* CFileCreateTypePage::SelectedRow() const {
    const int selected = m_cbProduct.GetCurSel();
    // GetCurSel gives a negative value without a selection; the upper bound keeps the index inside
    // m_rows.
    if (selected < 0 || selected >= int(m_rows.size()))
        return nullptr;
    return &m_rows[std::size_t(selected)];
}

void CFileCreateTypePage::OnCbnSelchangeProduct() {
    m_cbType.ResetContent();
    if (const filecreate::ProductListRow* row = SelectedRow())
        for (const auto& type : filecreate::FileTypesFor(row->modelName))
            m_cbType.AddString(type);
    // No type stays preselected, so the user's first pick raises a selection change.
    m_cbType.SetCurSel(-1);
}

void CFileCreateTypePage::OnCbnSelchangeType() {
    const filecreate::ProductListRow* row = SelectedRow();
    const int type = m_cbType.GetCurSel();
    if (row && type >= 0) {
        // MakeFileTypeDialog may give nothing for a type it does not know; then no dialog opens.
        if (auto dialog =
                MakeFileTypeDialog(m_cbType.GetLBText(type), row->modelName, row->model, m_dialogServices))
            dialog->DoModal();
    }
    // Picking the same type again opens a fresh dialog.
    m_cbType.SetCurSel(-1);
}

} // namespace filecreate
