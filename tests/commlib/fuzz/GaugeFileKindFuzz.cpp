// Arbitrary names as the gauge lists them, judged by the one rule of a file's
// kind. The kind is that of the name's last extension, read in any case of
// letters, when its "." is not the name's first character; a text file, and
// only a text file, is collected up to its end mark.
#include "commlib/core/GaugeFileKind.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using commlib::core::FileReplyKindOf;
using commlib::core::GaugeFileKind;
using commlib::core::GaugeFileKindOf;
using commlib::core::ReplyKind;

namespace {

GaugeFileKind KindOfExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return GaugeFileKind::Text;
    std::string extension;
    for (const char c : name.substr(dot + 1))
        extension.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    if (extension == "BIN")
        return GaugeFileKind::Binary;
    if (extension == "BMP")
        return GaugeFileKind::Bitmap;
    if (extension == "ZEN")
        return GaugeFileKind::DataLogger;
    return GaugeFileKind::Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const GaugeFileKind kind = GaugeFileKindOf(name);
    if (kind != KindOfExtension(name))
        std::abort();
    const ReplyKind reply = FileReplyKindOf(kind, ReplyKind::TextFile);
    if ((kind == GaugeFileKind::Text) != (reply == ReplyKind::TextFile))
        std::abort();
    return 0;
}
