// Arbitrary bytes as a data-logger file: the open, the record readers and
// both exports must neither crash nor read out of bounds nor hang.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "ConsoleLines.h"
#include "CsvOutput.h"
#include "ExportDispatcher.h"
#include "nativefile/DataLoggerExtent.h"
#include "nativefile/DataLoggerSession.h"
#include "nativefile/IdText.h"
#include "nativefile/RecordIndex.h"

using namespace converter;
using namespace nativefile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    SetConsoleStream(quiet);
    IsWholeDataLoggerFile({data, size});
    auto session = std::make_unique<DataLoggerSession>();
    if (!OpenDataLoggerSessionFromMemory(*session, {data, size}))
        return 0;
    auto record = std::make_unique<ReadingRecord>();
    for (std::uint64_t i = 0; i < 16; ++i) {
        for (RecordDepth depth : {RecordDepth::Cells, RecordDepth::Whole, RecordDepth::Extent})
            ReadReadingRecord(*session, i, *record, depth);
    }
    ReadManualRecordId(*session, 0);
    for (int mode : {1, 0}) {
        std::string sink;
        CsvOutput out;
        out.CollectInto(&sink);
        ExportDataLoggerFile(*session, mode, out);
    }
    return 0;
}
