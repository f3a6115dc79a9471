#pragma once
// The header of a sortable list: draws an arrow on the sort column.
#include "ui/HeaderCtrl.h"

namespace widgets {

class CListHeaderCtrl : public CHeaderCtrl {
  public:
    CListHeaderCtrl() = default;
    // Returns the previous sort column (-1 the first time). The item becomes
    // owner-drawn and stays so.
    int SetSortColumn(int column, BOOL ascending);

    int m_nSortColumn = -1;
    BOOL m_bSortAscending = TRUE;

  protected:
    void DrawItem(DRAWITEMSTRUCT* draw) override;
};

} // namespace widgets
