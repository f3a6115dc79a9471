/*
 * Runs the main dialog, whose only job is to host the option sheet. OnInitDialog adds the About
 * item, builds the caption with the file version and starts a short timer. The timer handler
 * constructs every page through its factory, adds the switched-on pages to the sheet in slot order
 * and runs the sheet; it then removes the pages, closes the dialog and destroys the pages and the
 * sheet. InstallMainDialog gives the application a runner that makes this dialog its main window
 * while it is modal.
 */
#include "app/shell/LumaqAppDlg.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "app/core/TraceLog.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/OptionSheet.h"
#include "core/Folders.h"

namespace app {

namespace {
constexpr unsigned kSheetTimer = 1;
} // namespace

const char* FileVersionText() {
    return QUORIX_FILE_VERSION;
}

CLumaqAppDlg::CLumaqAppDlg(PageFactories pages, CWnd* parent)
    : CDialog(IDD_LUMAQAPP_DIALOG, parent), pages_(std::move(pages)) {}

BOOL CLumaqAppDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const CString about = LumaqApp().GetMessageText("IDS_ABOUTBOX", IDS_ABOUTBOX);
    if (!about.IsEmpty()) {
        GetSystemMenu()->AppendMenu(MF_SEPARATOR);
        GetSystemMenu()->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
    // The caption is kept in m_strTitle because the timer handler gives it to the sheet.
    m_strTitle.Format("%s - Version %s", LumaqApp().m_strAppTitle.GetString(), FileVersionText());
    SetWindowText(m_strTitle);
    // The sheet is built from the timer rather than here, so it starts once the dialog's own modal
    // loop is running.
    SetTimer(kSheetTimer, 10);
    AppendTraceLine("App dialog Init dialog complete - after setTimer\n");
    return TRUE;
}

void CLumaqAppDlg::OnSysCommand(unsigned id, LPARAM lParam) {
    if (!RunAboutBoxCommand(id))
        CDialog::OnSysCommand(id, lParam);
}

void CLumaqAppDlg::OnTimer(unsigned) {
    // Killed first so the sheet is built only once.
    KillTimer(kSheetTimer);
    CLumaqAppApp& app = LumaqApp();
    auto sheet = std::make_unique<COptionSheet>(m_strTitle, nullptr, 0);

    // Every page object is made, shown or not, in the fixed order.
    std::unique_ptr<CPropertyPage> pages[kPageSlotCount];
    std::vector<PageSlot> constructed;
    for (PageSlot slot : PageConstructionOrder()) {
        // A slot without a factory keeps a null page, which the adding loop below skips.
        if (pages_[slot])
            pages[static_cast<int>(slot)] = pages_[slot]();
        constructed.push_back(slot);
        if (slot == PageSlot::FileTransfer)
            AppendTraceLine("App dialog - before adding propery page\n");
    }

    std::vector<CPropertyPage*> added;
    for (int i = 0; i < kPageSlotCount; ++i) {
        const auto slot = static_cast<PageSlot>(i);
        CPropertyPage* page = pages[i].get();
        if (!page || !IsPageSwitchedOn(app, slot))
            continue;
        const PageCaption caption = PageCaptionOf(slot);
        page->m_psp.dwFlags |= PSP_USETITLE;
        page->m_psp.pszTitle = app.GetUiText(caption.group, caption.key).GetString();
        sheet->AddPage(page);
        added.push_back(page);
    }
    sheet->SetActivePage(0);

    AppendTraceLine("App dialog - after adding propery page\n");
    const std::string startDirectory = platform::CurrentDirectory();
    sheet->DoModal();
    platform::SetCurrentDirectory(startDirectory);

    AppendTraceLine("App dialog - Before Removing property pages\n");
    // The pages are taken out of the sheet before they and the sheet are destroyed below.
    for (CPropertyPage* page : added)
        sheet->RemovePage(page);
    AppendTraceLine("App Dialog - After Removing property pages\n");

    SendMessage(WM_CLOSE);

    // Pages go in reverse construction order, then the sheet last.
    for (auto it = constructed.rbegin(); it != constructed.rend(); ++it)
        pages[static_cast<int>(*it)].reset();
    sheet.reset();
}

void InstallMainDialog(CLumaqAppApp& app, PageFactories pages) {
    app.SetMainDialogRunner([&app, pages = std::move(pages)] {
        CLumaqAppDlg dlg(pages);
        AppendTraceLine("After dlg class constructor\n");
        // m_pMainWnd points at this stack object only while it runs modally, and it is cleared
        // before the object goes out of scope.
        app.m_pMainWnd = &dlg;
        AppendTraceLine("Before calling dlg.DoModal()\n");
        dlg.DoModal();
        app.m_pMainWnd = nullptr;
    });
}

} // namespace app
