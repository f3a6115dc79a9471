// Any bytes through the loader: it must end, stay inside every table and never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dataview/DataFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Small tables, so that hostile files also reach every capacity.
    dataview::DataFileCapacity small;
    small.readingRows = 8;
    small.columns = 4;
    small.dacReadingRows = 2;
    small.bScanTables = 2;
    small.bScanRowsPerTable = 4;
    small.setupLines = 2;
    small.setupNumbers = 3;
    small.noteLines = 2;
    for (const dataview::DataFileCapacity& capacity : {dataview::DataFileCapacity{}, small}) {
        const dataview::DataFileLoadResult result = dataview::LoadDataLoggerCsvText(text, capacity);
        const dataview::DataLoggerCsvFile& f = result.file;
        if (f.readingRows.size() > static_cast<std::size_t>(capacity.readingRows) ||
            f.maxData.size() != f.readingRows.size() || f.segmentCount > dataview::kSegmentSlots ||
            f.columnNames.size() > static_cast<std::size_t>(capacity.columns) ||
            f.bScanBlockRows.size() > static_cast<std::size_t>(capacity.bScanTables) ||
            f.noteRows.size() > static_cast<std::size_t>(capacity.noteLines) ||
            f.setupRows.size() > static_cast<std::size_t>(capacity.setupLines))
            __builtin_trap();
    }
    return 0;
}
