/*
 * Sets up the Name, Type and Modified columns shared by the transfer and merge file lists, and
 * finds the row an action applies to.
 */
#include "PageLists.h"

#include "app/core/LumaqApp.h"

namespace transfer {

void SetupFileListColumns(CListCtrl& list, app::UiGroup group) {
    const app::CLumaqAppApp& app = app::LumaqApp();
    CRect client;
    list.GetClientRect(&client);
    // Integer 25ths of the client width: a 500-pixel list gives unit 20 and columns of 200, 120
    // and 240 pixels.
    const int unit = client.Width() / 25;
    list.InsertColumn(0, app.GetUiText(group, "IDC_LIST_COL_NAME"), LVCFMT_LEFT, 10 * unit);
    list.InsertColumn(1, app.GetUiText(group, "IDC_LIST_COL_TYPE"), LVCFMT_LEFT, 6 * unit);
    list.InsertColumn(2, app.GetUiText(group, "IDC_LIST_COL_MODIFIED"), LVCFMT_LEFT, 12 * unit);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

int SelectionMark(const CListCtrl& list) {
    // A start of -1 searches from the first row.
    const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
    return focused >= 0 ? focused : list.GetNextItem(-1, LVNI_SELECTED);
}

} // namespace transfer
