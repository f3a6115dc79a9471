#pragma once
// Names of the gauge's files as callers give them, and saving a fetched file.
#include "commlib/core/ReplyCollector.h"

#include <string>
#include <string_view>

namespace varnlink {

struct GageFileName {
    std::string base; // the text before the first "." (the read command names it)
    commlib::core::ReplyKind kind = commlib::core::ReplyKind::RawTextFile;
    // Saved byte for byte.
    bool Binary() const { return kind != commlib::core::ReplyKind::RawTextFile; }
};

// Splits at the first "."; when the "." is not the first character, the
// extension exactly ".BMP" or ".bmp" is a bitmap, ".ZEN" or ".zen" a
// data-logger file and ".BIN" or ".bin" another binary file; every other
// name is a text file.
GageFileName SplitGageFileName(std::string_view name);

// False for a null or empty name and for one that would leave its folder: a
// separator, "." or "..".
bool StaysInFolder(const char* name);

// Saves folder/name through a temporary file, so an existing file survives a
// failed save. Binary files byte for byte; text files with CR LF line ends
// (a lone LF becomes CR LF, an existing CR LF stays). False on any error.
bool SaveGageFile(const std::string& folder, const std::string& name, const std::string& bytes, bool binary);

} // namespace varnlink
