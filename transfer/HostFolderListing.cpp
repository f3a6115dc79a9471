#include "HostFolderListing.h"

#include "core/Ascii.h"
#include "core/FileFind.h"
#include "core/TextFile.h"

#include <sstream>
#include <string>

namespace transfer {

namespace {

// The header and first value line of a gauge's file sit in its first lines;
// nothing past this is read.
constexpr std::size_t kCsvHeadBytes = 64 * 1024;

// One line of a text file as the text mode reads it: without LF and the CR before it.
bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

std::vector<std::string_view> SplitCsvHeaderFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == ',') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

CString ReadCsvFileType(const CString& path) {
    const auto head = textfile::ReadHead(path.Str(), kCsvHeadBytes);
    if (!head)
        return {};
    std::istringstream in(*head);
    std::string line;
    if (!ReadTextLine(in, line) || line.empty())
        return {};
    while (!ascii::StartsWithNoCase(line, "Filename")) {
        if (!ReadTextLine(in, line))
            return {};
    }
    std::size_t typeIndex = 0;
    const auto header = SplitCsvHeaderFields(line);
    for (std::size_t i = 0; i < header.size(); ++i)
        if (ascii::EqualsNoCase(header[i], "Type"))
            typeIndex = i;
    std::string values;
    if (typeIndex == 0 || !ReadTextLine(in, values) || values.empty())
        return {};
    const auto fields = SplitCsvHeaderFields(values);
    return typeIndex < fields.size() ? CString(fields[typeIndex]) : CString();
}

std::vector<gaugelink::FileListItem> ListHostFolderEntries(const CString& folder) {
    std::vector<gaugelink::FileListItem> records;
    CFileFind finder;
    for (BOOL more = finder.FindFile(CString(folder + "/*.*")); more;) {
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
    const auto head = textfile::ReadHead(path.Str(), kCsvHeadBytes);
    if (!head)
        return {};
    std::istringstream in(*head);
    std::string line;
    return ReadTextLine(in, line) ? line : std::string();
}

} // namespace transfer
