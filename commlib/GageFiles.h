#pragma once
// Names of the gauge's files as callers give them.
#include "commlib/core/GaugeFileKind.h"

#include <string>
#include <string_view>

namespace varnlink {

struct GageFileName {
    std::string base; // the text before the first "." (the read command names it)
    commlib::core::GaugeFileKind kind = commlib::core::GaugeFileKind::Text;
    // How the library collects its reply: a text file keeps every byte, 0 bytes included.
    commlib::core::ReplyKind ReplyKind() const {
        return commlib::core::FileReplyKindOf(kind, commlib::core::ReplyKind::RawTextFile);
    }
    bool Text() const { return kind == commlib::core::GaugeFileKind::Text; }
};

// The base before the first "."; the kind by the one rule of the gauge's file
// names (commlib/core/GaugeFileKind.h).
GageFileName SplitGageFileName(std::string_view name);

// A caller's name of a file in the gauge folder, to be saved under it in a
// folder of the PC: not null, and staying in its folder by the one rule of
// such names (core/FileName.h).
bool NameStaysInFolder(const char* name);

} // namespace varnlink
