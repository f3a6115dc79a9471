#pragma once
// What a file of the gauge is, by its name: the one rule of the library and
// the program. It decides how the file's reply is collected and whether it is
// saved byte for byte.
#include "commlib/core/ReplyCollector.h"

#include <string_view>

namespace commlib::core {

enum class GaugeFileKind {
    Text,       // collected up to its end mark, saved with CR LF line ends
    Binary,     // ".BIN": every byte, until the gauge falls silent
    Bitmap,     // ".BMP": every byte, whole when it holds the size its header gives
    DataLogger, // ".ZEN": every byte, whole when its layout is
};

// By the name's last extension, in any case of letters, when the extension's
// "." is not the name's first character: "X.Zen" and "A.B.ZEN" are data-logger
// files, "A.BIN.CSV" a text file, ".BMP" a text file.
GaugeFileKind GaugeFileKindOf(std::string_view name);

// The reply kind a file of the kind is collected as; a text file as textKind
// (the library keeps a text file's 0 bytes, the program does not).
ReplyKind FileReplyKindOf(GaugeFileKind kind, ReplyKind textKind);

} // namespace commlib::core
