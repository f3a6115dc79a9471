/*
 * The page side of a property sheet. The sheet builds the page's window inside a tab placeholder
 * through CreatePageWindow, then calls OnSetActive, OnKillActive and OnApply as tabs change and
 * the sheet closes.
 */
#include "ui/PropertyPage.h"

#include "ui/PropertySheet.h"

CPropertyPage::CPropertyPage(int templateId) : CDialog(templateId) {}

CPropertyPage::~CPropertyPage() {
    if (sheet_)
        sheet_->RemovePage(this);
}

BOOL CPropertyPage::OnSetActive() {
    // The first showing after a window is made skips UpdateData(false), so the controls stay as
    // OnInitDialog left them.
    if (firstActive_)
        firstActive_ = false;
    else
        UpdateData(false);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(true) ? TRUE : FALSE;
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

std::string CPropertyPage::GetTitle() const {
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    const ui::DialogTemplate* tpl = Template();
    return tpl ? tpl->caption : std::string();
}

bool CPropertyPage::CreatePageWindow(QWidget* container) {
    if (IsWindow())
        return true;
    firstActive_ = true;
    if (!CreateFromTemplate(nullptr, container))
        return false;
    GetSafeHwnd()->move(0, 0);
    GetSafeHwnd()->show();
    OnInitDialog();
    return IsWindow();
}
