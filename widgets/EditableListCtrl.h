#pragma once
// A report list whose cells in column 1 and higher can be edited in place:
// the first click on a row selects it, a further click on one of its cells
// opens an editor over the cell. The owner forwards its NM_CLICK to
// HandleClick and writes the texts the editor reports into the cells.
#include "ui/ListCtrl.h"

namespace widgets {

class CInPlaceEdit;

class CEditableListCtrl : public CListCtrl {
  public:
    // point: the click relative to the list's top-left corner.
    void HandleClick(UINT flags, CPoint point);
    // The row under the point and, in *column, its column; -1 when none.
    int HitTestCell(CPoint point, int* column) const;
    // Opens the editor over the cell; nullptr when the cell cannot be edited.
    CInPlaceEdit* EditCell(int row, int column);
};

} // namespace widgets
