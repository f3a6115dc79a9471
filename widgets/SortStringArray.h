#pragma once
// A string array sorted without regard to case; names equal but for case
// keep a fixed order by their bytes.
#include "core/Collections.h"

namespace widgets {

class CSortStringArray : public CStringArray {
  public:
    void Sort();
    // Swaps elements i and i+1 when i is the greater; TRUE when it swapped.
    BOOL SwapIfGreater(int i);
};

} // namespace widgets
