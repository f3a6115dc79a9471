#include "InputFile.h"

#include "core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace converter {

namespace {
// One read serves hundreds of field reads. A grid line of a file with A-scans
// reads an index block and an A-scan block per column, hundreds of columns
// apart: the sets are many and chosen by a hash of the block number, so no
// stride of the file's layout keeps landing on the same set.
constexpr std::size_t kBlockSize = 16 * 1024;
constexpr std::size_t kSetBits = 9;
constexpr std::size_t kSets = std::size_t{1} << kSetBits;
constexpr std::size_t kWays = 2;
constexpr std::size_t kArenaSize = kSets * kWays * kBlockSize;
// Every fresh page costs a fault on its first use, and faults are dear on a
// virtual machine: the arena asks for large pages, so a file's thousands of
// blocks fault a few times, not four times each.
constexpr std::size_t kLargePage = 2 * 1024 * 1024;
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());

std::size_t SetOf(std::uint64_t blockNumber) {
    return static_cast<std::size_t>((blockNumber * 0x9E3779B97F4A7C15ull) >> (64 - kSetBits));
}
} // namespace

void InputFile::ArenaRelease::operator()(std::uint8_t* bytes) const {
    std::free(bytes);
}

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
        arena_ = std::move(other.arena_);
        arenaBlocks_ = std::exchange(other.arenaBlocks_, 0);
        blocks_ = std::move(other.blocks_);
        replace_ = std::move(other.replace_);
        last_ = std::exchange(other.last_, nullptr);
        other.blocks_.clear();
        other.replace_.clear();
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
    arena_.reset();
    arenaBlocks_ = 0;
    blocks_.clear();
    replace_.clear();
    last_ = nullptr;
}

const InputFile::Block* InputFile::BlockAt(std::uint64_t offset) {
    if (!arena_) {
        void* bytes = std::aligned_alloc(kLargePage, kArenaSize);
        if (bytes == nullptr)
            throw std::bad_alloc();
        arena_.reset(static_cast<std::uint8_t*>(bytes));
        ::madvise(bytes, kArenaSize,
                  MADV_HUGEPAGE); // a hint: without large pages the blocks fault page by page
        blocks_.assign(kSets * kWays, Block{});
        replace_.assign(kSets, 0);
    }
    const std::uint64_t number = offset / kBlockSize;
    const std::size_t set = SetOf(number);
    Block* ways = &blocks_[set * kWays];
    for (std::size_t way = 0; way < kWays; ++way) {
        if (ways[way].Holds(offset, 1)) {
            replace_[set] = static_cast<std::uint8_t>(1 - way);
            return last_ = &ways[way];
        }
    }
    const std::size_t way = replace_[set];
    replace_[set] = static_cast<std::uint8_t>(1 - way);
    Block& block = ways[way];
    // A way keeps the bytes it was first given.
    std::uint8_t* const arena = arena_.get();
    std::uint8_t* bytes =
        block.data != nullptr ? arena + (block.data - arena) : arena + arenaBlocks_++ * kBlockSize;
    block.start = number * kBlockSize;
    std::size_t got = 0;
    while (got < kBlockSize) {
        ssize_t n = ::pread(fd_, bytes + got, kBlockSize - got, static_cast<off_t>(block.start + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    block.data = bytes;
    block.size = got;
    last_ = &block;
    return block.Holds(offset, 1) ? &block : nullptr;
}

const std::uint8_t* InputFile::BytesThroughCache(std::uint64_t offset, std::size_t n) {
    if (!IsOpen() || offset > kMaxOffset)
        return nullptr;
    if (memory_open_)
        return offset <= memory_.size() && n <= memory_.size() - offset ? memory_.data() + offset : nullptr;
    const Block* block = BlockAt(offset);
    return block != nullptr && block->Holds(offset, n) ? block->data + (offset - block->start) : nullptr;
}

InputFile::Result InputFile::ReadByte(std::uint64_t offset, std::uint8_t& out) {
    if (const std::uint8_t* byte = Bytes(offset, 1)) {
        out = *byte;
        return Result::Ok;
    }
    return !IsOpen() || offset > kMaxOffset ? Result::SeekError : Result::ReadError;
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
        const std::size_t take = std::min(block->size - at, n - done);
        std::memcpy(out + done, block->data + at, take);
        done += take;
    }
    return true;
}

} // namespace converter
