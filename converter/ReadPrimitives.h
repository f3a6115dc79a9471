#pragma once
// Positioned reads of the data-logger file. Every failed read prints its own
// console line ("ERROR: FS_SEEK_ERROR." or "ERROR: FS_READ_ERROR.") and
// reports failure; the caller decides what the failure ends.

#include <cstdint>
#include <string>

#include "InputFile.h"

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
