#pragma once
// The host folder as the transfer page lists it: one record per entry (files
// and sub-folders), a CSV data file with the Type of its header.
#include "core/CString.h"
#include "gaugelink/FileListItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace transfer {

// The entries of folder but "." and "..", in the order the folder lists
// them; empty when it cannot be listed.
std::vector<gaugelink::FileListItem> ListHostFolderEntries(const CString& folder);

// The Type of a data file: the value under the header's last "Type" column,
// the header being the first line that begins "Filename" (any case) and the
// values the line after it, both split into the data file's cells (a last
// cell with or without its closing comma, a blank tail none). Empty when the
// file cannot be read or has none.
CString ReadCsvFileType(const CString& path);

// The first line of a text file without its line end; empty when the file
// cannot be read.
std::string ReadFirstLine(const CString& path);

// The host folder when the setting is empty: the "data" folder below the
// current directory.
CString DefaultHostFolder(const CString& currentDirectory, const CString& hostDirPath);

} // namespace transfer
