/*
 * Shapes the main property sheet: Apply, Help and Cancel are hidden, and OK is relabelled with the
 * close text and centred. A minimise box is added, and when an About text exists, Minimize and
 * About items join the system menu. The About command opens the About box; other commands go to
 * the base sheet.
 */
#include "app/shell/OptionSheet.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "app/shell/AboutDlg.h"

namespace app {

BOOL COptionSheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    for (int id : {ID_APPLY_NOW, IDHELP, IDCANCEL})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_HIDE);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->SetWindowText(LumaqApp().GetUiText(UiGroup::MainWindow, "IDC_BTN_MAIN_CLOSE"));
        CRect rect, client;
        ok->GetWindowRect(&rect);
        ScreenToClient(&rect);
        GetClientRect(&client);
        // Gives a 120-pixel button centred in the client area: a width of 600 gives 240 to 360.
        rect.left = client.Width() / 2 - 60;
        rect.right = client.Width() / 2 + 60;
        ok->MoveWindow(rect);
    }
    ModifyStyle(0, WS_MINIMIZEBOX);
    const CString about = LumaqApp().GetMessageText("IDS_ABOUTBOX", IDS_ABOUTBOX);
    if (!about.IsEmpty()) {
        CMenu* menu = GetSystemMenu();
        menu->AppendMenu(MF_STRING, SC_MINIMIZE, "Minimize");
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
    return result;
}

void COptionSheet::OnSysCommand(unsigned id, LPARAM lParam) {
    if (!RunAboutBoxCommand(id))
        CPropertySheet::OnSysCommand(id, lParam);
}

} // namespace app
