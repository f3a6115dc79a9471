// Arbitrary packets as a gauge reply, collected by every reply kind. The
// first byte picks the kind; then each packet is a length byte and its bytes
// (0xFE: the gauge falls silent, 0xFD: the device fails). A reply with an end
// mark is whole only with its mark: a text file's or an answer's content is
// then what came before the mark's two 0xFF bytes (an answer, read on until
// the gauge falls silent, brought no text after them), a listing's a start of
// what came.
#include "commlib/core/ReplyCollector.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using commlib::core::ReplyCollector;
using commlib::core::ReplyKind;
using commlib::core::ReplyState;

namespace {

constexpr ReplyKind kKinds[] = {ReplyKind::Listing,       ReplyKind::Answer, ReplyKind::TextFile,
                                ReplyKind::RawTextFile,   ReplyKind::Binary, ReplyKind::Bitmap,
                                ReplyKind::DataLoggerFile};

bool EndsWithMark(const std::string& s, std::size_t bytes) {
    if (s.size() < bytes)
        return false;
    for (std::size_t i = s.size() - bytes; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) != 0xFF)
            return false;
    return true;
}

void Check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const ReplyKind kind = kKinds[data[0] % std::size(kKinds)];
    ReplyCollector collector(kind);
    // What the collector was handed as text (a packet up to its first 0 byte
    // where the kind reads text) up to the packet that ended the reply.
    std::string stream;
    std::size_t at = 1;
    while (at < size && collector.State() == ReplyState::Reading) {
        const std::uint8_t head = data[at++];
        if (head == 0xFE || head == 0xFD) {
            collector.EndOfReply(head == 0xFE);
            break;
        }
        const std::size_t n = std::min<std::size_t>(head % 65, size - at);
        const char* packet = reinterpret_cast<const char*>(data + at);
        at += n;
        collector.Add(packet, int(n));
        const bool text =
            kind == ReplyKind::Listing || kind == ReplyKind::Answer || kind == ReplyKind::TextFile;
        const std::string bytes(packet, text ? strnlen(packet, n) : n);
        stream += bytes;
    }
    if (!collector.Complete())
        return 0;
    const std::string& content = collector.Content();
    switch (kind) {
    case ReplyKind::Answer:
    case ReplyKind::TextFile:
    case ReplyKind::RawTextFile:
        Check(EndsWithMark(stream, 2) && content == stream.substr(0, stream.size() - 2));
        break;
    case ReplyKind::Listing:
        Check(EndsWithMark(stream, 1) && stream.starts_with(content) && !EndsWithMark(content, 1));
        break;
    default:
        break;
    }
    return 0;
}
