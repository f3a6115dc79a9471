#pragma once
// Where a file fetched from the gauge is saved in the host folder (its reply
// streams there through commlib/core/FileReplySink.h).
#include "core/CString.h"

namespace transfer {

// host folder + "/" + the listed name in upper case.
CString DownloadTargetPath(const CString& hostFolder, const CString& listedName);

} // namespace transfer
