#include "tools/convertershared/ProductCheck.h"

#include "core/Ascii.h"
#include "core/TextFile.h"

namespace tools::convertershared {

namespace {

constexpr std::string_view kProductTag = "PRODUCT:";
constexpr std::string_view kSupportedProduct = "47-310";
// The identification line is short; a binary file need not be read whole.
constexpr std::size_t kFirstLineBytes = 64 * 1024;

// Mid(text, start, count) of the class library: clamped to the text.
std::string_view Mid(std::string_view text, std::size_t start, std::size_t count) {
    return start >= text.size() ? std::string_view() : text.substr(start, count);
}

} // namespace

bool FirstLinePassesProductCheck(std::string_view line) {
    const std::string upper = ascii::Upper(line);
    const std::size_t at = upper.find(kProductTag);
    if (at == std::string::npos || at == 0)
        return true;
    return Mid(upper, at + kProductTag.size() + 1, kSupportedProduct.size()) == kSupportedProduct;
}

bool FilePassesProductCheck(const std::string& path) {
    const auto head = textfile::ReadHead(path, kFirstLineBytes, platform::AtLink::Follow);
    if (!head)
        return true;
    std::string_view line(*head);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return FirstLinePassesProductCheck(line);
}

} // namespace tools::convertershared
