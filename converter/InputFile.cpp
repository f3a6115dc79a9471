#include "InputFile.h"

#include "core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace converter {

namespace {
// One read serves thousands of field reads; a few megabytes of slots keep
// every stream of reads the exports interleave.
constexpr std::size_t kBlockSize = 32 * 1024;
constexpr std::size_t kBlockSlots = 128;
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
} // namespace

InputFile::InputFile(InputFile&& other) noexcept {
    *this = std::move(other);
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        memory_open_ = std::exchange(other.memory_open_, false);
        memory_ = other.memory_;
        size_ = std::exchange(other.size_, 0);
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
        other.last_ = nullptr;
    }
    return *this;
}

InputFile::~InputFile() {
    Close();
}

bool InputFile::OpenPath(const std::string& path) {
    Close();
    int fd = platform::OpenRegularFile(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

void InputFile::OpenMemory(std::span<const std::uint8_t> bytes) {
    Close();
    memory_ = bytes;
    memory_open_ = true;
    size_ = bytes.size();
}

void InputFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    memory_open_ = false;
    memory_ = {};
    size_ = 0;
    blocks_.clear();
    last_ = nullptr;
}

const InputFile::Block* InputFile::BlockAt(std::uint64_t offset) {
    if (blocks_.empty())
        blocks_.resize(kBlockSlots);
    const std::uint64_t number = offset / kBlockSize;
    Block& block = blocks_[number % kBlockSlots];
    if (block.Holds(offset))
        return last_ = &block;
    block.bytes.resize(kBlockSize);
    block.start = number * kBlockSize;
    std::size_t got = 0;
    while (got < kBlockSize) {
        ssize_t n =
            ::pread(fd_, block.bytes.data() + got, kBlockSize - got, static_cast<off_t>(block.start + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    block.bytes.resize(got);
    last_ = &block;
    return block.Holds(offset) ? &block : nullptr;
}

InputFile::Result InputFile::ReadByteThroughCache(std::uint64_t offset, std::uint8_t& out) {
    if (!IsOpen() || offset > kMaxOffset)
        return Result::SeekError;
    if (memory_open_) {
        if (offset >= memory_.size())
            return Result::ReadError;
        out = memory_[offset];
        return Result::Ok;
    }
    const Block* block = BlockAt(offset);
    if (block == nullptr)
        return Result::ReadError;
    out = block->bytes[offset - block->start];
    return Result::Ok;
}

bool InputFile::ReadRaw(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    if (!IsOpen() || offset > kMaxOffset || n > kMaxOffset - offset)
        return false;
    if (memory_open_) {
        if (offset > memory_.size() || n > memory_.size() - offset)
            return false;
        std::memcpy(out, memory_.data() + offset, n);
        return true;
    }
    std::size_t done = 0;
    while (done < n) {
        const Block* block = BlockAt(offset + done);
        if (block == nullptr)
            return false;
        const std::size_t at = static_cast<std::size_t>(offset + done - block->start);
        const std::size_t take = std::min(block->bytes.size() - at, n - done);
        std::memcpy(out + done, block->bytes.data() + at, take);
        done += take;
    }
    return true;
}

} // namespace converter
