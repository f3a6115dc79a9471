/*
 * Draws the header items of a sortable list itself. SetSortColumn stores the column and direction,
 * marks that item owner-drawn and repaints. DrawItem fills each owner-drawn item, writes its label
 * and, on the sort column, adds a two-tone arrow.
 */
#include "widgets/ListHeaderCtrl.h"

namespace widgets {

int CListHeaderCtrl::SetSortColumn(int column, BOOL ascending) {
    const int previous = m_nSortColumn;
    m_bSortAscending = ascending;
    m_nSortColumn = column;
    HDITEM item;
    item.mask = HDI_FORMAT;
    if (GetItem(column, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(column, &item);
    }
    Invalidate(true);
    return previous;
}

void CListHeaderCtrl::DrawItem(DRAWITEMSTRUCT* draw) {
    CDC& dc = *draw->pDC;
    const int saved = dc.SaveDC();
    const CRect item = draw->rcItem;
    dc.IntersectClipRect(item);
    dc.FillSolidRect(item, GetSysColor(COLOR_3DFACE));

    HDITEM header;
    header.mask = HDI_TEXT | HDI_FORMAT;
    GetItem(draw->itemID, &header);
    if (header.text.size() > 254)
        header.text.resize(254);

    // o, twice the width of a space, is the unit of the margins and of the arrow. The sort column
    // keeps three times o on the right for the arrow, and a pressed item's label shifts right 1
    // and down 2.
    const int o = dc.GetTextExtent(" ").cx * 2;
    const bool sortColumn = draw->itemID == m_nSortColumn;
    CRect label = item;
    if (draw->itemState == ODS_SELECTED) {
        label.left += 1;
        label.right += 1;
        label.top += 2;
    }
    if (sortColumn)
        label.right -= 3 * o;
    label.left += o;
    label.right -= o;
    if (label.left < label.right) {
        unsigned format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP;
        const int justify = header.fmt & HDF_JUSTIFYMASK;
        format |= justify == HDF_CENTER ? DT_CENTER : justify == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
        dc.DrawText(header.text, label, format);
    }

    if (sortColumn) {
        const CPen light(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
        const CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        const int r = item.right, bt = item.bottom;
        const CPen old = dc.SelectObject(light);
        // With o = 8, the ascending arrow points up from (r-16, 7) to (r-12, bt-8) and (r-22,
        // bt-8). The light pen draws the right side and the base, the dark pen the left side.
        if (m_bSortAscending) {
            dc.MoveTo(r - 2 * o, o - 1);
            dc.LineTo(r - 3 * o / 2, bt - o);
            dc.LineTo(r - 5 * o / 2 - 2, bt - o);
            dc.MoveTo(r - 5 * o / 2 - 1, bt - o - 1);
            dc.SelectObject(dark);
            dc.LineTo(r - 2 * o, o - 2);
        } else {
            dc.MoveTo(r - 3 * o / 2, o - 1);
            dc.LineTo(r - 2 * o - 1, bt - o + 1);
            dc.MoveTo(r - 2 * o - 1, bt - o);
            dc.SelectObject(dark);
            dc.LineTo(r - 5 * o / 2 - 1, o - 1);
            dc.LineTo(r - 3 * o / 2, o - 1);
        }
        dc.SelectObject(old);
    }
    dc.RestoreDC(saved);
}

} // namespace widgets
