#include "DownloadedFile.h"

#include "core/Ascii.h"
#include "core/TextFile.h"

CString DownloadTargetPath(const CString& hostFolder, const CString& listedName) {
    return CString(hostFolder + "/" + ascii::Upper(listedName));
}

bool SaveDownloadedFile(const CString& path, std::string_view content, bool binary) {
    return binary ? textfile::WriteFileAtomic(path, content) : textfile::WriteTextFileAtomic(path, content);
}
