#pragma once
// The data-logger file, read-only, by absolute offset. Reads go through a
// window cache so that the byte-by-byte field reads of the format stay cheap.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace converter {

class InputFile {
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
    Result ReadByte(std::uint64_t offset, std::uint8_t& out);
    // Reads n bytes at offset; false when they are not all there.
    bool ReadRaw(std::uint64_t offset, std::uint8_t* out, std::size_t n);

  private:
    bool Fill(std::uint64_t offset);

    int fd_ = -1;
    bool memory_open_ = false;
    std::span<const std::uint8_t> memory_;
    std::uint64_t size_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t window_start_ = 0;
};

} // namespace converter
