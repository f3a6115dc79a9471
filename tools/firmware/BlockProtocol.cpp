/*
 * Builds and reads the texts of the firmware block exchange. SplitReply cuts a reply into its
 * first word and the rest. ParseBlockRequest turns that into a request kind. MakeBlock appends the
 * two sum bytes to the data, and BlockText renders a block for an error box.
 */
#include "tools/firmware/BlockProtocol.h"

#include "core/CrtNumber.h"

#include <cstdio>

namespace tools::firmware {

ReplyWords SplitReply(std::string_view reply) {
    const std::size_t space = reply.find(' ');
    if (space == std::string_view::npos)
        return {};
    return {reply.substr(0, space), reply.substr(space + 1)};
}

BlockRequest ParseBlockRequest(std::string_view reply, int largestBlock) {
    const ReplyWords words = SplitReply(reply);
    if (words.first == "ERROR")
        return {RequestKind::Error, 0};
    if (words.first != "OK")
        return {};
    const std::int32_t n = crt::Atoi(words.value);
    // Zero, negative numbers and anything above the step's limit are refused, so a caller can size
    // its data buffer by that limit.
    if (n < 1 || n > largestBlock)
        return {};
    return {RequestKind::Block, int(n)};
}

std::string MakeBlock(std::string_view data) {
    // For the data 01 02 03 the sum is 6, which gives the bytes 00 06. Only the low 16 bits of the
    // sum are sent.
    unsigned sum = 0;
    for (unsigned char c : data)
        sum += c;
    std::string block(data);
    block += char((sum >> 8) & 0xFF);
    block += char(sum & 0xFF);
    return block;
}

std::string BlockText(std::string_view block) {
    std::string text;
    text.reserve(block.size());
    for (unsigned char c : block) {
        if (c >= 0x20 && c < 0x7F) {
            text += char(c);
        } else {
            char escaped[5];
            // "\xFF" takes four characters plus the terminator, which exactly fills escaped. A
            // byte 0x0A comes out as "\x0A".
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

} // namespace tools::firmware
