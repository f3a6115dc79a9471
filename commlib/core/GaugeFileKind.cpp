/*
 * Maps a gauge file's name to its kind by its last extension, compared without regard to case, and
 * maps that kind to the reply kind it is collected as.
 */
#include "commlib/core/GaugeFileKind.h"

#include "core/Ascii.h"

namespace commlib::core {

GaugeFileKind GaugeFileKindOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // No dot at all, or a dot only at the start as in ".BMP", leaves a text file.
    if (dot == std::string_view::npos || dot == 0)
        return GaugeFileKind::Text;
    // The extension keeps its dot: "A.B.zen" gives ".zen", which matches ".ZEN".
    const std::string_view extension = name.substr(dot);
    if (ascii::EqualsNoCase(extension, ".BIN"))
        return GaugeFileKind::Binary;
    if (ascii::EqualsNoCase(extension, ".BMP"))
        return GaugeFileKind::Bitmap;
    if (ascii::EqualsNoCase(extension, ".ZEN"))
        return GaugeFileKind::DataLogger;
    return GaugeFileKind::Text;
}

ReplyKind FileReplyKindOf(GaugeFileKind kind, ReplyKind textKind) {
    switch (kind) {
    case GaugeFileKind::Binary:
        return ReplyKind::Binary;
    case GaugeFileKind::Bitmap:
        return ReplyKind::Bitmap;
    case GaugeFileKind::DataLogger:
        return ReplyKind::DataLoggerFile;
    case GaugeFileKind::Text:
        break;
    }
    return textKind;
}

} // namespace commlib::core
