// Any bytes through the loader: it must end, keep its tables consistent and never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dataview/DataFileLoader.h"

namespace {

// No per-reading table has an entry past the rows; every B-scan table
// follows a row, in file order; every segment ends at a row.
bool Consistent(const dataview::DataLoggerCsvFile& f) {
    const std::size_t rows = f.readingRows.size();
    for (const auto* table : {&f.maxData, &f.minData, &f.peakMaxData, &f.aScanSettings, &f.dacRows})
        if (table->size() > rows)
            return false;
    int previous = -1;
    for (const dataview::BScanTable& table : f.bScanTables) {
        if (table.readingRow <= previous || static_cast<std::size_t>(table.readingRow) >= rows)
            return false;
        previous = table.readingRow;
    }
    for (const dataview::BScanSegment& segment : f.segments)
        if (segment.end < 0 || static_cast<std::size_t>(segment.end) >= rows)
            return false;
    return f.columnNames.size() <= dataview::kMaxColumnNames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Consistent(dataview::LoadDataLoggerCsvText(text).file))
        __builtin_trap();
    return 0;
}
