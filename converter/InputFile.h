#pragma once
// The data-logger file, read-only, by absolute offset. Reads go through a
// cache of aligned blocks, so the byte-by-byte field reads of the format stay
// cheap whether they walk the reading index, jump to the A-scan blocks far
// behind it or follow the grid's order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace converter {

class InputFile {
    struct Block {
        std::vector<std::uint8_t> bytes;
        std::uint64_t start = 0;
        bool Holds(std::uint64_t offset) const { return offset >= start && offset - start < bytes.size(); }
    };

  public:
    enum class Result { Ok, SeekError, ReadError };

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    ~InputFile();

    // Opens a file for reading only; nothing is ever written to it.
    bool OpenPath(const std::string& path);
    // Reads from bytes the caller keeps alive (fuzzing, tests).
    void OpenMemory(std::span<const std::uint8_t> bytes);
    void Close();
    bool IsOpen() const { return fd_ >= 0 || memory_open_; }

    std::uint64_t Size() const { return size_; }
    Result ReadByte(std::uint64_t offset, std::uint8_t& out) {
        if (last_ != nullptr && last_->Holds(offset)) {
            out = last_->bytes[offset - last_->start];
            return Result::Ok;
        }
        return ReadByteThroughCache(offset, out);
    }
    // Reads n bytes at offset; false when they are not all there.
    bool ReadRaw(std::uint64_t offset, std::uint8_t* out, std::size_t n);

  private:
    // The block holding offset, read from the file when its slot holds
    // another; nullptr when nothing can be read there.
    const Block* BlockAt(std::uint64_t offset);
    Result ReadByteThroughCache(std::uint64_t offset, std::uint8_t& out);

    int fd_ = -1;
    bool memory_open_ = false;
    std::span<const std::uint8_t> memory_;
    std::uint64_t size_ = 0;
    std::vector<Block> blocks_;   // slot: block number modulo the slot count
    const Block* last_ = nullptr; // the block read last
};

} // namespace converter
