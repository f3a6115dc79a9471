/*
 * Turns clicks on a report list into in-place cell editing. HandleClick finds the cell under the
 * point with HitTestCell, and EditCell brings that cell into view and places a CInPlaceEdit over
 * it.
 */
#include "widgets/EditableListCtrl.h"

#include <memory>

#include "widgets/InPlaceEdit.h"

namespace widgets {

void CEditableListCtrl::HandleClick(UINT, CPoint point) {
    ModifyStyle(0, LVS_EDITLABELS);
    int column = 0;
    const int row = HitTestCell(point, &column);
    if (row == -1)
        return;
    // A row without the focus is only selected and focused by this click, and column 0 never opens
    // an editor.
    if (!(GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED)) {
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    if ((GetStyle() & LVS_EDITLABELS) && column >= 1)
        EditCell(row, column);
}

int CEditableListCtrl::HitTestCell(CPoint point, int* column) const {
    if (column)
        *column = 0;
    const int columns = const_cast<CEditableListCtrl*>(this)->GetHeaderCtrl()->GetItemCount();
    const int top = GetTopIndex();
    const int last = std::min(top + GetCountPerPage(), GetItemCount());
    // The last visible index is included so that a partly shown row at the bottom can be hit. A
    // shared column edge counts for the left column: with widths 50 and 80 from left 0, x = 50
    // gives column 0 and x = 60 gives column 1.
    for (int row = top; row <= last; ++row) {
        CRect rect;
        if (!GetItemRect(row, &rect, LVIR_BOUNDS))
            rect = {};
        if (!rect.PtInRect(point))
            continue;
        int left = rect.left;
        for (int c = 0; c < columns; ++c) {
            const int width = GetColumnWidth(c);
            if (left <= point.x && point.x <= left + width) {
                if (column)
                    *column = c;
                return row;
            }
            left += width;
        }
    }
    return -1;
}

CInPlaceEdit* CEditableListCtrl::EditCell(int row, int column) {
    if (!EnsureVisible(row, TRUE))
        return nullptr;
    if (column >= GetHeaderCtrl()->GetItemCount() || GetColumnWidth(column) < 5)
        return nullptr;
    int offset = 0;
    for (int c = 0; c < column; ++c)
        offset += GetColumnWidth(c);
    CRect rect, client;
    GetItemRect(row, &rect, LVIR_BOUNDS);
    GetClientRect(&client);
    // A cell that starts left of the view or past its right edge is scrolled horizontally by its
    // own offset, and the rectangle is moved to match.
    if (offset + rect.left < 0 || offset + rect.left > client.right) {
        const CSize size{offset + rect.left, 0};
        Scroll(size);
        rect.left -= size.cx;
    }
    // Example: offset 50, row left 0 and width 80 give an editor from 54 to 131, cut at the
    // client's right edge.
    rect.left += offset + 4;
    rect.right = std::min(rect.left + GetColumnWidth(column) - 3, client.right);
    auto edit = std::make_unique<CInPlaceEdit>(row, column, GetItemText(row, column));
    if (!edit->Create(rect, this, IDC_INPLACE_EDIT))
        return nullptr;
    return ui::FreeWithWindow(std::move(edit));
}

} // namespace widgets
