/*
 * Reads big-endian fields at absolute offsets of an InputFile. Wider reads first take the field in
 * one piece from bytes already at hand. Failing that, they fall back to narrower reads, so a
 * failure is told once, through ReadFileByte, at the first byte that could not be read. A failed
 * read sets ok to false and returns 0.
 */
#include "ReadPrimitives.h"

namespace nativefile {

std::uint8_t ReadFileByte(InputFile& in, std::uint64_t offset, bool& ok) {
    std::uint8_t byte = 0;
    const InputFile::Result result = in.ReadByte(offset, byte);
    ok = result == InputFile::Result::Ok;
    // The listener hears each failure as it happens; the returned 0 carries no meaning of its own.
    if (!ok)
        in.TellFailure(result);
    return ok ? byte : 0;
}

// A field read whole when its bytes are at hand; else byte by byte, so that a
// field cut short fails at its first missing byte with that byte's line.
std::uint16_t ReadFileWord(InputFile& in, std::uint64_t offset, bool& ok) {
    if (const std::uint8_t* p = in.Bytes(offset, 2)) {
        ok = true;
        return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
    }
    std::uint8_t high = ReadFileByte(in, offset, ok);
    if (!ok)
        return 0;
    std::uint8_t low = ReadFileByte(in, offset + 1, ok);
    if (!ok)
        return 0;
    return static_cast<std::uint16_t>(high << 8 | low);
}

std::uint32_t ReadFileLong(InputFile& in, std::uint64_t offset, bool& ok) {
    if (const std::uint8_t* p = in.Bytes(offset, 4)) {
        ok = true;
        return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
               static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    }
    std::uint32_t high = ReadFileWord(in, offset, ok);
    if (!ok)
        return 0;
    std::uint32_t low = ReadFileWord(in, offset + 2, ok);
    if (!ok)
        return 0;
    return high << 16 | low;
}

// The top byte of the five is shifted out: bytes 01 02 03 04 05 give 0x02030405.
std::uint32_t ReadFileLong40(InputFile& in, std::uint64_t offset, bool& ok) {
    std::uint32_t high = ReadFileLong(in, offset, ok);
    if (!ok)
        return 0;
    std::uint32_t last = ReadFileByte(in, offset + 4, ok);
    if (!ok)
        return 0;
    return high << 8 | last;
}

// Text with no zero byte within limit bytes fails just like a failed byte: with limit 4, "ABCD"
// and no terminator gives false and an empty dest.
bool ReadFileString(InputFile& in, std::uint64_t offset, std::string& dest, std::size_t limit) {
    dest.clear();
    for (std::size_t i = 0; i < limit; ++i) {
        bool ok = false;
        std::uint8_t byte = ReadFileByte(in, offset + i, ok);
        if (!ok)
            break;
        // The terminator is not stored, so a text holds at most limit - 1 characters.
        if (byte == 0)
            return true;
        dest.push_back(static_cast<char>(byte));
    }
    dest.clear();
    return false;
}

} // namespace nativefile
