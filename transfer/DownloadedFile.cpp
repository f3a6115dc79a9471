/*
 * Joins the host folder and the upper-cased listed name with a slash.
 */
#include "DownloadedFile.h"

#include "core/Ascii.h"

namespace transfer {

CString DownloadTargetPath(const CString& hostFolder, const CString& listedName) {
    return CString(hostFolder + "/" + ascii::Upper(listedName));
}

} // namespace transfer
