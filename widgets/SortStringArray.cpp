/*
 * Sorts the strings in passes that swap out-of-order neighbours until a pass swaps none. Strings
 * equal but for case are then ordered case-sensitively, so "ABC" comes before "abc".
 */
#include "widgets/SortStringArray.h"

#include "core/Ascii.h"

namespace widgets {

namespace {
int Compare(const CString& a, const CString& b) {
    const int c = ascii::CompareNoCase(a, b);
    return c != 0 ? c : a.compare(b);
}
} // namespace

void CSortStringArray::Sort() {
    bool swapped = true;
    while (GetSize() - 1 > 0 && swapped) {
        swapped = false;
        for (int i = 0; i < GetSize() - 1; ++i)
            if (SwapIfGreater(i))
                swapped = true;
    }
}

BOOL CSortStringArray::SwapIfGreater(int i) {
    if (Compare(GetAt(i), GetAt(i + 1)) <= 0)
        return FALSE;
    CString t = GetAt(i);
    SetAt(i, GetAt(i + 1));
    SetAt(i + 1, t);
    return TRUE;
}

} // namespace widgets
