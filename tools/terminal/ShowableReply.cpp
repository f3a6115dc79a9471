/*
 * Escapes each reply byte into text, writing two hex digits for every byte that is not shown as it
 * is; for example, 0xFF gives F and F.
 */
#include "tools/terminal/ShowableReply.h"

namespace tools::terminal {

std::size_t AppendShowableReply(std::string_view reply, std::string& shown) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : reply) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte < 0x7F) || c == '\r' || c == '\n' || c == '\t') {
            shown += c;
            continue;
        }
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0x0F];
    }
    // Every byte is used, so a ShownStream never keeps a carry with this escape.
    return reply.size();
}

} // namespace tools::terminal
