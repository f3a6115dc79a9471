// Arbitrary bytes as the gauge's directory listing: every line gives one
// record, in order, named by the text before its first comma, and a date that
// cannot be read gives time 0, never a time before 1970.
#include "gaugelink/GaugeListing.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view listing(reinterpret_cast<const char*>(data), size);
    const auto items = gaugelink::ParseGaugeListing(listing);
    std::size_t line = 0;
    for (std::size_t p = 0; p < listing.size(); ++line) {
        const std::size_t lf = std::min(listing.find('\n', p), listing.size());
        const std::string_view text = listing.substr(p, lf - p);
        if (line >= items.size())
            std::abort();
        const std::size_t comma = text.find(',');
        const std::string_view name =
            comma == std::string_view::npos ? std::string_view() : text.substr(0, comma);
        if (items[line].m_strName.Str() != name || items[line].m_timeModified < 0)
            std::abort();
        p = lf + 1;
    }
    if (line != items.size())
        std::abort();
    return 0;
}
