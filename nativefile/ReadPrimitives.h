#pragma once
// Positioned reads of the data-logger file. Every failed read is told to the
// file's failure listener (a seek or a read error) and reports failure; the
// caller decides what the failure ends.

#include <cstdint>
#include <string>

#include "InputFile.h"

namespace nativefile {

std::uint8_t ReadFileByte(InputFile& in, std::uint64_t offset, bool& ok);
// Big-endian 16 and 32 bits, built from single-byte reads.
std::uint16_t ReadFileWord(InputFile& in, std::uint64_t offset, bool& ok);
std::uint32_t ReadFileLong(InputFile& in, std::uint64_t offset, bool& ok);
// The low 32 bits of a 5-byte big-endian field: the BE32 at offset shifted
// left by 8 within 32 bits, combined with the byte at offset + 4.
std::uint32_t ReadFileLong40(InputFile& in, std::uint64_t offset, bool& ok);
// A zero-terminated text whose terminator lies within the first limit bytes.
// On failure the destination is cleared.
bool ReadFileString(InputFile& in, std::uint64_t offset, std::string& dest, std::size_t limit);

// Reads the fields of one area at offsets from its start, in order, and
// stops at the first failure: later fields then read as 0.
class FieldReader {
  public:
    explicit FieldReader(InputFile& in, std::uint64_t base = 0) : in_(in), base_(base) {}
    bool ok() const { return ok_; }

    std::uint8_t Byte(std::uint64_t at) { return ok_ ? ReadFileByte(in_, base_ + at, ok_) : 0; }
    std::uint16_t Word(std::uint64_t at) { return ok_ ? ReadFileWord(in_, base_ + at, ok_) : 0; }
    std::uint32_t Long(std::uint64_t at) { return ok_ ? ReadFileLong(in_, base_ + at, ok_) : 0; }
    std::uint32_t Long40(std::uint64_t at) { return ok_ ? ReadFileLong40(in_, base_ + at, ok_) : 0; }
    std::int16_t SignedWord(std::uint64_t at) { return static_cast<std::int16_t>(Word(at)); }
    std::int32_t SignedLong(std::uint64_t at) { return static_cast<std::int32_t>(Long(at)); }
    // A 24-bit big-endian value.
    std::uint32_t Long24(std::uint64_t at) {
        std::uint32_t high = Byte(at);
        std::uint32_t middle = Byte(at + 1);
        std::uint32_t low = Byte(at + 2);
        return high << 16 | middle << 8 | low;
    }
    std::string Text(std::uint64_t at, std::size_t limit) {
        std::string text;
        if (ok_)
            ok_ = ReadFileString(in_, base_ + at, text, limit);
        return text;
    }

  private:
    InputFile& in_;
    std::uint64_t base_;
    bool ok_ = true;
};

} // namespace nativefile
