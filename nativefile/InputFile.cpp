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

namespace nativefile {

namespace {
// One read serves hundreds of field reads. A grid line of a file with A-scans
// reads an index block and an A-scan block per column, hundreds of columns
// apart, so a line needs some six hundred blocks: every slot takes any block,
// and the block used least recently gives up its slot, so one line's blocks
// all stay for the next line, which reads mostly the same ones.
constexpr std::size_t kBlockSize = 16 * 1024;
constexpr std::uint32_t kSlots = 1024;
constexpr std::size_t kArenaSize = kSlots * kBlockSize;
// The slot table is kept at most half full, so a probe finds its entry in a
// step or two.
constexpr std::size_t kEntryBits = 11;
constexpr std::size_t kEntryMask = (std::size_t{1} << kEntryBits) - 1;
// Every fresh page costs a fault on its first use, and faults are dear on a
// virtual machine: the arena asks for large pages, so a file's thousands of
// blocks fault a few times, not four times each.
constexpr std::size_t kLargePage = 2 * 1024 * 1024;
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
std::size_t HomeOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kEntryBits));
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
        readPastEnd_ = std::exchange(other.readPastEnd_, false);
        arena_ = std::move(other.arena_);
        blocks_ = std::move(other.blocks_);
        slotOf_ = std::move(other.slotOf_);
        filled_ = std::exchange(other.filled_, 0);
        newest_ = std::exchange(other.newest_, 0);
        oldest_ = std::exchange(other.oldest_, 0);
        last_ = std::exchange(other.last_, nullptr);
        listener_ = std::move(other.listener_);
        other.blocks_.clear();
        other.slotOf_.clear();
    }
    return *this;
}

InputFile::~InputFile() {
    Close();
}

bool InputFile::OpenPath(const std::string& path) {
    Close();
    int fd = platform::OpenInputFile(path.c_str());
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
    readPastEnd_ = false;
    arena_.reset();
    blocks_.clear();
    slotOf_.clear();
    filled_ = 0;
    newest_ = 0;
    oldest_ = 0;
    last_ = nullptr;
}

void InputFile::Unlink(std::uint32_t slot) {
    const Block& block = blocks_[slot];
    if (slot == oldest_)
        oldest_ = block.newer;
    else
        blocks_[block.older].newer = block.newer;
    blocks_[block.newer].older = block.older;
}

void InputFile::MakeNewest(std::uint32_t slot) {
    blocks_[slot].older = newest_;
    blocks_[newest_].newer = slot;
    newest_ = slot;
}

InputFile::SlotEntry& InputFile::EntryOf(std::uint64_t number) {
    const std::uint64_t key = number + 1;
    std::size_t at = HomeOf(key);
    while (slotOf_[at].key != 0 && slotOf_[at].key != key)
        at = (at + 1) & kEntryMask;
    return slotOf_[at];
}

void InputFile::Forget(SlotEntry& entry) {
    // Entries after the hole that may stand in it move up, so no probe
    // stops short of an entry it should find.
    std::size_t hole = static_cast<std::size_t>(&entry - slotOf_.data());
    for (std::size_t next = (hole + 1) & kEntryMask; slotOf_[next].key != 0; next = (next + 1) & kEntryMask) {
        const std::size_t home = HomeOf(slotOf_[next].key);
        if (((next - home) & kEntryMask) >= ((next - hole) & kEntryMask)) {
            slotOf_[hole] = slotOf_[next];
            hole = next;
        }
    }
    slotOf_[hole] = SlotEntry{};
}

const InputFile::Block* InputFile::BlockAt(std::uint64_t offset) {
    if (!arena_) {
        void* bytes = std::aligned_alloc(kLargePage, kArenaSize);
        if (bytes == nullptr)
            throw std::bad_alloc();
        arena_.reset(static_cast<std::uint8_t*>(bytes));
        ::madvise(bytes, kArenaSize,
                  MADV_HUGEPAGE); // a hint: without large pages the blocks fault page by page
        blocks_.assign(kSlots, Block{});
        slotOf_.assign(kEntryMask + 1, SlotEntry{});
    }
    const std::uint64_t number = offset / kBlockSize;
    std::uint32_t slot = 0;
    if (SlotEntry& found = EntryOf(number); found.key != 0) {
        slot = found.slot;
        if (slot != newest_) {
            Unlink(slot);
            MakeNewest(slot);
        }
        if (blocks_[slot].Holds(offset, 1))
            return last_ = &blocks_[slot];
        // A block cut short by the file's end or a failed read is read again.
    } else if (filled_ < kSlots) {
        slot = filled_++;
        if (slot == 0)
            oldest_ = newest_ = 0;
        else
            MakeNewest(slot);
        found = SlotEntry{number + 1, slot};
    } else {
        slot = oldest_;
        Forget(EntryOf(blocks_[slot].start / kBlockSize));
        Unlink(slot);
        MakeNewest(slot);
        EntryOf(number) = SlotEntry{number + 1, slot};
    }
    Block& block = blocks_[slot];
    std::uint8_t* const bytes = arena_.get() + std::size_t{slot} * kBlockSize;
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

bool InputFile::WithinFile(std::uint64_t offset, std::size_t n) {
    if (offset <= size_ && n <= size_ - offset)
        return true;
    readPastEnd_ = true;
    return false;
}

const std::uint8_t* InputFile::BytesThroughCache(std::uint64_t offset, std::size_t n) {
    if (!IsOpen() || offset > kMaxOffset || !WithinFile(offset, n))
        return nullptr;
    if (memory_open_)
        return memory_.data() + offset;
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
    if (!IsOpen() || offset > kMaxOffset || n > kMaxOffset - offset || !WithinFile(offset, n))
        return false;
    if (memory_open_) {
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

} // namespace nativefile
