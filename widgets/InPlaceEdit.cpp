/*
 * Edits one list cell in a child edit box. OnCreate takes the list's font and the starting text
 * and selects it all. Each user change widens the box if needed and reports the text to the list's
 * owner. Enter, Esc or a lost focus end the editing by destroying the window.
 */
#include "widgets/InPlaceEdit.h"

#include "core/Ascii.h"
#include "ui/Dc.h"

namespace widgets {

CInPlaceEdit::CInPlaceEdit(int row, int column, CString initialText)
    : m_nRow(row), m_nColumn(column), m_strInitialText(std::move(initialText)) {}

void CInPlaceEdit::OnCreate() {
    SetFont(GetParent()->GetFont());
    SetWindowText(m_strInitialText);
    SetFocus();
    SetSel(0, -1);
}

bool CInPlaceEdit::PreTranslateKeyDown(int vk, bool) {
    // Enter and Esc end the editing here and never reach the dialog (no
    // default button, no closing); every other key is the editor's own.
    if (vk == VK_ESCAPE)
        m_bCancelled = TRUE;
    if (vk != VK_ESCAPE && vk != VK_RETURN)
        return false;
    // Giving the focus to the list sets off OnKillFocus, which destroys the editor.
    GetParent()->SetFocus();
    return true;
}

void CInPlaceEdit::OnUserChange() {
    WidenToText();
    Report();
}

void CInPlaceEdit::WidenToText() {
    CClientDC dc(GetParent()->GetFont().font);
    // The box only grows: to the text width plus 5 pixels, cut at the list's right edge.
    const int needed = dc.GetTextExtent(GetWindowText()).cx + 5;
    CRect client;
    GetClientRect(&client);
    if (needed <= client.Width())
        return;
    CRect rect, parentClient;
    GetWindowRect(&rect);
    GetParent()->ScreenToClient(&rect);
    GetParent()->GetClientRect(&parentClient);
    rect.right = std::min(rect.left + needed, parentClient.right);
    MoveWindow(rect);
}

void CInPlaceEdit::Report() {
    CWnd* list = GetParent();
    CWnd* owner = list ? list->GetParent() : nullptr;
    if (!owner)
        return;
    const CString text = m_bCancelled ? CString() : CString(ascii::Upper(GetWindowText()));
    // The record is a local, so the owner may use it and its text only during the SendMessage
    // call.
    InPlaceEditReport report;
    report.hdr.hwndFrom = list;
    report.hdr.idFrom = GetDlgCtrlID();
    report.hdr.code = LVN_ENDLABELEDIT;
    report.item.mask = LVIF_TEXT;
    report.item.iItem = m_nRow;
    report.item.iSubItem = m_nColumn;
    report.item.pszText = m_bCancelled ? nullptr : text.c_str();
    report.item.cchTextMax = text.GetLength();
    owner->SendMessage(WM_INPLACE_EDIT_REPORT, static_cast<WPARAM>(list->GetDlgCtrlID()),
                       reinterpret_cast<LPARAM>(&report));
}

} // namespace widgets
