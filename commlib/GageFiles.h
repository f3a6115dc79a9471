#pragma once
// Names of the gauge's files as callers give them, and saving a fetched file.
#include <string>
#include <string_view>

namespace varnlink {

struct GageFileName {
    std::string base; // the text before the first "." (the read command names it)
    bool binary = false;
    bool bitmap = false; // a binary file whose header gives its size
};

// Splits at the first "."; binary when the extension is exactly ".BIN",
// ".bin", ".BMP" or ".bmp" (a bitmap) and the "." is not the first character.
GageFileName SplitGageFileName(std::string_view name);

// False for a null or empty name and for one that would leave its folder: a
// separator, "." or "..".
bool StaysInFolder(const char* name);

// Saves folder/name through a temporary file, so an existing file survives a
// failed save. Binary files byte for byte; text files with CR LF line ends
// (a lone LF becomes CR LF, an existing CR LF stays). False on any error.
bool SaveGageFile(const std::string& folder, const std::string& name, const std::string& bytes, bool binary);

} // namespace varnlink
