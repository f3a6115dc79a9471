// Arbitrary bytes as a data-logger file: the open, the record readers and
// both exports must neither crash nor read out of bounds nor hang.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "ConsoleLines.h"
#include "CsvOutput.h"
#include "DataLoggerSession.h"
#include "ExportDispatcher.h"
#include "RecordIndex.h"

using namespace converter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    SetConsoleStream(quiet);
    auto session = std::make_unique<DataLoggerSession>();
    if (!OpenDataLoggerSessionFromMemory(*session, {data, size}))
        return 0;
    auto record = std::make_unique<ReadingRecord>();
    for (std::uint64_t i = 0; i < 16; ++i)
        ReadReadingRecord(*session, i, *record, true);
    ReadManualRecordId(*session, 0);
    for (int mode : {1, 0}) {
        std::string sink;
        CsvOutput out;
        out.CollectInto(&sink);
        ExportDataLoggerFile(*session, mode, out);
    }
    return 0;
}
