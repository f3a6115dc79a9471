#pragma once
// The editor over one cell of an editable list. After every change of its
// text it sends the upper-cased text to the list's owner as WM_APP+1 with an
// InPlaceEditReport; Enter and Esc end the editing, as does any loss of the
// focus. Its window owns it (ui::FreeWithWindow): it is gone once its window is.
#include "core/CString.h"
#include "ui/Edit.h"

namespace widgets {

constexpr unsigned WM_INPLACE_EDIT_REPORT = WM_APP + 1;
constexpr int IDC_INPLACE_EDIT = 1221;
constexpr unsigned LVIF_TEXT = 0x0001;

// The list's end-of-label-edit record.
struct InPlaceEditReport {
    struct {
        CWnd* hwndFrom = nullptr; // the list
        int idFrom = 0;           // the editor's id
        int code = 0;             // LVN_ENDLABELEDIT
    } hdr;
    struct {
        unsigned mask = 0;
        int iItem = 0;
        int iSubItem = 0;
        const char* pszText = nullptr; // null when cancelled
        int cchTextMax = 0;
    } item;
};

class CInPlaceEdit : public CEdit {
  public:
    CInPlaceEdit(int row, int column, CString initialText);

    int m_nRow;
    int m_nColumn;
    CString m_strInitialText;
    BOOL m_bCancelled = FALSE;

  protected:
    void OnCreate() override;
    void OnUserChange() override;
    bool PreTranslateKeyDown(int vk, bool control) override;
    void OnKillFocus() override { DestroyWindow(); }

  private:
    void WidenToText();
    void Report();
};

} // namespace widgets
