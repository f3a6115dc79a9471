#include "core/BoundedRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A large buffer in huge pages where the system grants them: far fewer page
// faults when its bytes are first written.
void AdviseHugePages(char* data, std::size_t size) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

BoundedReader::BoundedReader(const std::string& path, std::size_t limit, AtLink atLink, Longer longer)
    : limit_(limit), longer_(longer) {
    fd_ = OpenRegularFile(path.c_str(), O_RDONLY, 0, atLink);
    if (fd_ < 0) {
        Fail(ReadFailure::Open, errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && info.st_size > 0)
        reported_ = static_cast<std::size_t>(info.st_size);
    // A file that says it is longer is refused unread.
    if (longer_ == Longer::Refused && reported_ > limit_)
        Fail(ReadFailure::TooLarge);
}

BoundedReader::~BoundedReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

void BoundedReader::Fail(ReadFailure failure, int error) {
    failure_ = failure;
    error_ = error;
    begin_ = end_ = 0;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool BoundedReader::Fill() {
    begin_ = end_ = 0;
    if (fd_ < 0)
        return false;
    // Whole pieces only, whatever is left to the limit: some files (/proc's)
    // take no read of an odd size.
    ssize_t n = 0;
    while ((n = ::read(fd_, buffer_, sizeof buffer_)) < 0 && errno == EINTR) {
    }
    if (n < 0) {
        Fail(ReadFailure::Read, errno);
        return false;
    }
    std::size_t got = std::size_t(n);
    const bool last = got == 0 || got > limit_ - taken_;
    if (got > limit_ - taken_) {
        // A byte past the limit: a longer file, refused or cut at the limit.
        if (longer_ == Longer::Refused) {
            Fail(ReadFailure::TooLarge);
            return false;
        }
        got = limit_ - taken_;
    }
    taken_ += got;
    if (last) {
        ::close(fd_);
        fd_ = -1;
    }
    end_ = got;
    return got > 0;
}

std::string_view BoundedReader::Next() {
    if (begin_ == end_ && !Fill())
        return {};
    const std::string_view bytes(buffer_ + begin_, end_ - begin_);
    begin_ = end_;
    return bytes;
}

bool BoundedReader::NextLine(std::string& line) {
    line.clear();
    for (;;) {
        if (begin_ == end_ && !Fill())
            return failure_ == ReadFailure::None && !line.empty();
        const char* start = buffer_ + begin_;
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (!lf) {
            line.append(start, end_ - begin_);
            begin_ = end_;
            continue;
        }
        line.append(start, std::size_t(lf - start));
        begin_ += std::size_t(lf - start) + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }
}

BoundedBytes ReadBounded(const std::string& path, std::size_t limit, AtLink atLink,
                         BoundedReader::Longer longer) {
    BoundedReader reader(path, limit, atLink, longer);
    BoundedBytes read;
    if (reader.Failure() != ReadFailure::None) {
        read.failure = reader.Failure();
        read.error = reader.Error();
        return read;
    }
    std::string& bytes = read.bytes;
    // Sized from the file's length, so a large file is read without regrowing.
    if (reader.ReportedSize() > 0) {
        bytes.reserve(std::min(reader.ReportedSize(), limit) + 1);
        AdviseHugePages(bytes.data(), bytes.capacity());
    }
    for (std::string_view piece; !(piece = reader.Next()).empty();) {
        // A file that yields more than it said grows in steps that stop at
        // the limit, so its refusal never holds much more than the limit.
        if (bytes.size() + piece.size() > bytes.capacity())
            bytes.reserve(std::min(std::max(bytes.capacity() * 2, bytes.size() + piece.size()), limit));
        bytes.append(piece);
    }
    if (reader.Failure() != ReadFailure::None) {
        read.failure = reader.Failure();
        read.error = reader.Error();
        std::string().swap(bytes);
    }
    return read;
}

} // namespace platform
