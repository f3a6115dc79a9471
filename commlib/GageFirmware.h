#pragma once
// Sending firmware: the raw stream of a boot image in 64-byte packets, and an
// image by the firmware block protocol ("init"; the gauge asks "OK n" for
// each block of n bytes, answered with the bytes and their 16-bit sum, high
// byte first; "term" at the end), both on the data endpoint 0x06.
#include <string_view>

namespace varnlink {

inline constexpr int kFirmwareDataEndpoint = 0x06;
// A raw stream that breaks off after this many bytes was taken by the gauge,
// which then restarts into its loader.
inline constexpr long kBootLoaderStartedBytes = 100000;
inline constexpr int kMaxBlockBytes = 64;
inline constexpr int kPauseAfterBootMs = 5000;
inline constexpr int kPauseAfterInitMs = 5000;
inline constexpr int kRequestReads = 5;
inline constexpr int kPauseAfterEmptyRequestMs = 1000;

// The block size a request asks for: "OK n" with 1 <= n <= 64 gives n, any
// other reply 0. The reply splits at its first space; the value is read as a
// decimal number with its overflow checked.
int ParseBlockRequest(std::string_view reply);

// The result codes of the two upgrade exports.
int SendRawImage(const char* imagePath);
int SendImageWithBootLoader(const char* bootImagePath, const char* imagePath);

} // namespace varnlink
