#pragma once
// Saving a file fetched from the gauge in the host folder.
#include "core/CString.h"

#include <string_view>

namespace transfer {

// host folder + "/" + the listed name in upper case.
CString DownloadTargetPath(const CString& hostFolder, const CString& listedName);

// Writes a binary file as received, a text file with CR LF line ends (a lone
// LF gains its CR; an existing CR LF stays),
// through a temporary file renamed over the target: false, and the target
// untouched, when it cannot be written.
bool SaveDownloadedFile(const CString& path, std::string_view content, bool binary);

} // namespace transfer
