/*
 * Decides whether a byte range holds a whole data-logger file. It checks the size of the fixed
 * areas, opens a session over memory, then walks every position the record index names, requiring
 * each record's blocks to end within the bytes. A file descriptor gets the same check over a
 * read-only mapping of the file.
 */
#include "DataLoggerExtent.h"

#include "DataLoggerSession.h"
#include "FileLayout.h"
#include "RecordIndex.h"

#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>

namespace nativefile {

namespace {

bool CountsItsReadings(std::int32_t fileType) {
    return fileType != 6 && fileType != 7 && fileType != 9;
}

} // namespace

bool IsWholeDataLoggerFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < header::kFileType + 2)
        return false;
    auto session = std::make_unique<DataLoggerSession>();
    // The type is a big-endian word, so bytes 0x00 0x0A give 10. It is read first because the
    // notes' offset depends on it.
    session->fileType = bytes[header::kFileType] << 8 | bytes[header::kFileType + 1];
    if (bytes.size() < NoteOffset(session->fileType, kNoteCount))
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
        if (!ReadReadingRecord(*session, position, *record, RecordDepth::Extent))
            return !session->input.ReadPastEnd();
        if (RecordBlocksEnd(*session, *record) > bytes.size())
            return false;
    }
    return true;
}

bool IsWholeDataLoggerFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    // An empty file skips mmap, which rejects a zero length, and the span check turns it down for
    // its size.
    if (size == 0)
        return IsWholeDataLoggerFile(std::span<const std::uint8_t>());
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        return false;
    const bool whole = IsWholeDataLoggerFile(std::span(static_cast<const std::uint8_t*>(mapped), size));
    ::munmap(mapped, size);
    return whole;
}

} // namespace nativefile
