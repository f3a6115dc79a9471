#pragma once
// The firmware block protocol's texts and blocks. The gauge asks for each
// block with "OK n"; the block is the next n image bytes followed by their
// sum modulo 65536, high byte first ("01 02 03" goes as "01 02 03 00 06").
#include <string>
#include <string_view>

namespace tools::firmware {

// The largest block each step sends: n + 2 bytes fit one 64-byte packet for
// a tagged image; the second image's loader takes 64 data bytes.
inline constexpr int kTaggedImageBlockBytes = 62;
inline constexpr int kSecondImageBlockBytes = 64;

// A reply split at its first space. Without a space both words are empty.
struct ReplyWords {
    std::string_view first;
    std::string_view value;
};
ReplyWords SplitReply(std::string_view reply);

enum class RequestKind {
    Block, // "OK n" with 1 <= n <= the largest block
    Error, // first word "ERROR": the gauge refused
    Other, // any other reply, "OK" with no number, 0 or too many bytes
};
struct BlockRequest {
    RequestKind kind = RequestKind::Other;
    int bytes = 0; // for Block
};
// n is read as the runtime's atoi reads it, saturating: leading digits after
// blanks and a sign, so "OK 64\r\n" asks for 64 and "OK x" for nothing.
BlockRequest ParseBlockRequest(std::string_view reply, int largestBlock);

// The data and its two sum bytes.
std::string MakeBlock(std::string_view data);
// A block as a box shows it: every byte, the bytes outside printable ASCII
// as "\xFF".
std::string BlockText(std::string_view block);

} // namespace tools::firmware
