/*
 * Lists a host folder's entries and, for CSV names, reads the gauge Type from the head of the
 * file. Only the first 64 KiB of a file is read, split into lines by LineCursor, so a header
 * further down gives no Type.
 */
#include "HostFolderListing.h"

#include "core/Ascii.h"
#include "core/FileFind.h"
#include "core/TextFile.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"

#include <string>

namespace transfer {

namespace {

// The header and first value line of a gauge's file sit in its first lines;
// nothing past this is read.
constexpr std::size_t kCsvHeadBytes = 64 * 1024;

} // namespace

CString ReadCsvFileType(const CString& path) {
    const auto head = textfile::ReadHead(path.Str(), kCsvHeadBytes, platform::AtLink::Follow);
    if (!head)
        return {};
    datafile::LineCursor lines(*head);
    // An empty first line ends the search at once.
    if (!lines.Next() || lines.Current().empty())
        return {};
    while (!ascii::StartsWithNoCase(lines.Current(), "Filename")) {
        if (!lines.Next())
            return {};
    }
    // 0 stands for no Type column: the header begins "Filename", so its first cell is never
    // "Type". A later match overwrites an earlier one.
    std::size_t typeIndex = 0;
    const auto header = datafile::SplitCells(lines.Current());
    for (std::size_t i = 0; i < header.size(); ++i)
        if (ascii::EqualsNoCase(header[i], "Type"))
            typeIndex = i;
    if (typeIndex == 0 || !lines.Next() || lines.Current().empty())
        return {};
    const auto fields = datafile::SplitCells(lines.Current());
    // A value line shorter than the Type column gives empty.
    return typeIndex < fields.size() ? CString(fields[typeIndex]) : CString();
}

std::vector<gaugelink::FileListItem> ListHostFolderEntries(const CString& folder) {
    std::vector<gaugelink::FileListItem> records;
    CFileFind finder;
    for (BOOL more = finder.FindFile(CString(folder + "/*.*")); more;) {
        // FindNextFile must come before an entry is read; its result tells whether another
        // follows, so the last entry is still handled.
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        gaugelink::FileListItem item;
        item.m_strName = finder.GetFileName();
        item.m_timeModified = finder.GetLastWriteTime();
        if (ascii::EndsWithNoCase(item.m_strName, "CSV"))
            item.m_strType = ReadCsvFileType(finder.GetFilePath());
        records.push_back(std::move(item));
    }
    return records;
}

CString DefaultHostFolder(const CString& currentDirectory, const CString& hostDirPath) {
    return hostDirPath.IsEmpty() ? CString(currentDirectory + "/data") : hostDirPath;
}

std::string ReadFirstLine(const CString& path) {
    const auto head = textfile::ReadHead(path.Str(), kCsvHeadBytes, platform::AtLink::Follow);
    if (!head)
        return {};
    datafile::LineCursor lines(*head);
    return lines.Next() ? std::string(lines.Current()) : std::string();
}

} // namespace transfer
