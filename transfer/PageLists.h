#pragma once
// What the file lists of the transfer and merge pages share: their columns
// and the row a double click or a report button acts on.
#include "app/core/UiTexts.h"
#include "ui/ListCtrl.h"

namespace transfer {

// Name, Type and Modified, titled from the group's interface texts: 10, 6 and
// 12 of 25ths of the client width, left-aligned, full-row selection.
void SetupFileListColumns(CListCtrl& list, app::UiGroup group);

// The list's selection mark: the focused row, else the first selected one; -1 for none.
int SelectionMark(const CListCtrl& list);

} // namespace transfer
