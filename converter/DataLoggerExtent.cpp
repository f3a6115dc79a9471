#include "DataLoggerExtent.h"

#include "ConsoleLines.h"
#include "DataLoggerSession.h"
#include "RecordIndex.h"

#include <memory>

namespace converter {

namespace {

constexpr std::size_t kFileTypeOffset = 4;

bool CountsItsReadings(std::int32_t fileType) {
    return fileType != 6 && fileType != 7 && fileType != 9;
}

} // namespace

bool IsWholeDataLoggerFile(std::span<const std::uint8_t> bytes) {
    const QuietConsole quiet;
    if (bytes.size() < kFileTypeOffset + 2)
        return false;
    auto session = std::make_unique<DataLoggerSession>();
    session->fileType = bytes[kFileTypeOffset] << 8 | bytes[kFileTypeOffset + 1];
    if (bytes.size() < session->NotesAreaOffset() + kNoteCount * kNoteFieldSize)
        return false;
    // Every read of the open lies within the fixed areas: a refusal is the content's.
    if (!OpenDataLoggerSessionFromMemory(*session, bytes) || !CountsItsReadings(session->fileType))
        return true;
    const std::uint64_t positions = PositionCount(session->ids.grid);
    if (!IndexHoldsPositions(*session, positions))
        return false;
    auto record = std::make_unique<ReadingRecord>();
    for (std::uint64_t position = 0; position < positions; ++position) {
        // A record the reader refuses for its content ends what the index can tell.
        if (!ReadReadingRecord(*session, position, *record, true))
            return !session->input.ReadPastEnd();
    }
    return true;
}

} // namespace converter
