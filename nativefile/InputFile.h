#pragma once
// The data-logger file, read-only, by absolute offset. Reads go through a
// cache of aligned blocks, any block in any slot, the one used least recently
// read over, so the byte-by-byte field reads of the format stay cheap whether
// they walk the reading index, jump to the A-scan blocks far behind it or
// follow the grid's order, which visits a block of every column on each line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace nativefile {

class InputFile {
    struct Block {
        const std::uint8_t* data = nullptr;
        std::uint64_t start = 0;
        std::size_t size = 0;
        std::uint32_t older = 0; // neighbours in the order of use
        std::uint32_t newer = 0;
        // True when the n bytes at offset all lie in the block.
        bool Holds(std::uint64_t offset, std::size_t n) const {
            return offset >= start && offset - start < size && n <= size - (offset - start);
        }
    };

    // Where a block number's slot is kept: open addressing, probed in turn.
    struct SlotEntry {
        std::uint64_t key = 0; // block number + 1; 0 when empty
        std::uint32_t slot = 0;
    };

  public:
    enum class Result { Ok, SeekError, ReadError };
    // Hears each failed field read as it happens (SeekError or ReadError).
    using FailureListener = std::function<void(Result)>;

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    ~InputFile();

    // Opens a file for reading only; nothing is ever written to it.
    bool OpenPath(const std::string& path);
    // Reads from bytes the caller keeps alive (a reply held in memory, fuzzing, tests).
    void OpenMemory(std::span<const std::uint8_t> bytes);
    void Close();
    bool IsOpen() const { return fd_ >= 0 || memory_open_; }

    std::uint64_t Size() const { return size_; }
    // A read since the open asked for bytes beyond the file's end.
    bool ReadPastEnd() const { return readPastEnd_; }
    // The n bytes at offset when they can be read and lie within one block;
    // null otherwise, and the caller reads them one by one.
    const std::uint8_t* Bytes(std::uint64_t offset, std::size_t n) {
        if (last_ != nullptr && last_->Holds(offset, n))
            return last_->data + (offset - last_->start);
        return BytesThroughCache(offset, n);
    }
    Result ReadByte(std::uint64_t offset, std::uint8_t& out);
    // Whoever opened the file hears its failed field reads here; the reader
    // itself tells no one. Kept across Close and OpenPath.
    void SetFailureListener(FailureListener listener) { listener_ = std::move(listener); }
    void TellFailure(Result failure) const {
        if (listener_)
            listener_(failure);
    }
    // Reads n bytes at offset; false when they are not all there.
    bool ReadRaw(std::uint64_t offset, std::uint8_t* out, std::size_t n);

  private:
    // The block holding offset, read from the file when no slot holds it;
    // null when nothing can be read there.
    const Block* BlockAt(std::uint64_t offset);
    void Unlink(std::uint32_t slot);
    void MakeNewest(std::uint32_t slot);
    // The entry of a block number, or the empty entry where it would go.
    SlotEntry& EntryOf(std::uint64_t number);
    void Forget(SlotEntry& entry);
    const std::uint8_t* BytesThroughCache(std::uint64_t offset, std::size_t n);
    // Notes a read of n bytes at offset that the file cannot hold; true when it can.
    bool WithinFile(std::uint64_t offset, std::size_t n);

    int fd_ = -1;
    bool memory_open_ = false;
    std::span<const std::uint8_t> memory_;
    std::uint64_t size_ = 0;
    bool readPastEnd_ = false;
    struct ArenaRelease {
        void operator()(std::uint8_t* bytes) const;
    };
    // The bytes of every block, allocated at the first read; slot i keeps
    // the i-th run of it, and slots are filled in order, so the memory in
    // use is one run.
    std::unique_ptr<std::uint8_t, ArenaRelease> arena_;
    std::vector<Block> blocks_;     // one per slot
    std::vector<SlotEntry> slotOf_; // block number to slot
    std::uint32_t filled_ = 0;      // slots given a block
    std::uint32_t newest_ = 0;      // ends of the order of use
    std::uint32_t oldest_ = 0;
    const Block* last_ = nullptr; // the block used last
    FailureListener listener_;
};

} // namespace nativefile
