#include "DownloadedFile.h"

#include "core/Ascii.h"
#include "core/TextFile.h"

namespace transfer {

CString DownloadTargetPath(const CString& hostFolder, const CString& listedName) {
    return CString(hostFolder + "/" + ascii::Upper(listedName));
}

bool SaveDownloadedFile(const CString& path, std::string_view content, bool binary) {
    // The gauge's text files already carry CR LF: text mode would double the CR.
    if (binary)
        return textfile::WriteFileAtomic(path, content);
    return textfile::WriteFileAtomic(path, textfile::NormalizeToCrLf(content));
}

} // namespace transfer
