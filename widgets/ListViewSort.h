#pragma once
// Sorts the rows of a report list by the text of one column. While the
// object lives, every row's item data is a ListSortRecord; the destructor
// gives the rows their own item data back.
#include <vector>

#include "core/CString.h"
#include "ui/ListCtrl.h"

namespace widgets {

struct ListSortRecord {
    DWORD_PTR dwItemData = 0;
    CString strSortText;
};

class CListViewSort {
  public:
    CListViewSort(CListCtrl* list, int column);
    virtual ~CListViewSort();
    CListViewSort(const CListViewSort&) = delete;
    CListViewSort& operator=(const CListViewSort&) = delete;

    // nType: 1 whole number, 2 text, 3 date and time, 4 decimal number;
    // anything else leaves every pair equal.
    BOOL Sort(BOOL ascending, int nType);
    static int CompareItems(LPARAM item1, LPARAM item2, LPARAM sortParam);

    CListCtrl* m_pList;

  private:
    std::vector<ListSortRecord> m_records; // one per row, in the rows' first order
};

} // namespace widgets
