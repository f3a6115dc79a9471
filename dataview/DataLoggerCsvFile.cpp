/*
 * Lookups over a loaded file's tables: the segment that holds a reading row, the B-scan table
 * written after a row, and a flaw-detector setup block by its number; each gives -1 or null when
 * nothing matches.
 */
#include "dataview/DataLoggerCsvFile.h"

#include <algorithm>

namespace dataview {

int DataLoggerCsvFile::SegmentHolding(int row) const {
    // The first that holds it: a STOP without its START closes a segment from row 0.
    const auto holding = std::find_if(segments.begin(), segments.end(),
                                      [&](const BScanSegment& s) { return s.start <= row && row <= s.end; });
    return holding == segments.end() ? -1 : static_cast<int>(holding - segments.begin());
}

// A binary search, so bScanTables must stay sorted by readingRow, as file order keeps it; with
// tables after rows 2 and 5, row 3 finds the table of row 5, which does not match, and gives -1.
int DataLoggerCsvFile::BScanTableOf(int row) const {
    const auto found = std::lower_bound(bScanTables.begin(), bScanTables.end(), row,
                                        [](const BScanTable& t, int r) { return t.readingRow < r; });
    return found != bScanTables.end() && found->readingRow == row
               ? static_cast<int>(found - bScanTables.begin())
               : -1;
}

const FlawSetupBlock* DataLoggerCsvFile::FlawSetup(int number) const {
    const auto found = std::find_if(flawSetups.begin(), flawSetups.end(),
                                    [&](const FlawSetupBlock& b) { return b.number == number; });
    return found == flawSetups.end() ? nullptr : &*found;
}

} // namespace dataview
