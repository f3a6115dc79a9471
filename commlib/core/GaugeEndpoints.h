#pragma once
// The gauge's two pipes: a command goes as one bulk write to 0x02, replies
// come from bulk IN 0x82 in packets of at most 64 bytes.
#include <cstddef>

namespace commlib::core {

inline constexpr int kCommandEndpoint = 0x02;
inline constexpr int kReplyEndpoint = 0x82;
inline constexpr int kPacketSize = 64;
// Reads go into buffers of this size: the packet and a 0 byte after it.
inline constexpr int kPacketBufferSize = kPacketSize + 1;
// The longest command the gauge takes: a file whose read command would be
// longer is not asked for, by the library or the program.
inline constexpr std::size_t kMaxCommandLength = 127;

} // namespace commlib::core
