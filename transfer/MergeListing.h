#pragma once
// The rows of the merge page's two lists: the CSV files of a folder that can
// be a first file, and the files that match a first file line for line in
// their first fields.
#include "core/CString.h"
#include "core/Folders.h"

#include <string>
#include <utility>
#include <vector>

namespace transfer {

struct MergeListItem {
    CString m_strName;     // file name with extension
    CString m_strModified; // last write, local time "%m/%d/%Y %I:%M %p"; empty when it cannot be formatted
    CString m_strType;     // the file's Type; always empty in the matching list
};

// A name the merge page lists: its last three characters are "CSV" in any
// case (a name without a dot included).
bool IsMergeListName(const CString& name);

// The folder's CSV files whose first line is not empty (files that cannot
// be read are left out), by name without regard to case, with their Type.
std::vector<MergeListItem> ListMergeFolder(const CString& folder);

struct MatchingFiles {
    // The files whose signature equals the first file's, the first included;
    // none when the first file cannot be read.
    std::vector<MergeListItem> matches;
    // The first file's signature (CsvFileLines::signature), which every match has.
    std::vector<std::string> signature;
    // The paths that could not be read, in the order they were met.
    std::vector<std::string> unreadable;
    // The paths of files larger than a merge takes (kMaxDataFileBytes), left out.
    std::vector<std::string> tooLarge;
    // The entries named as CSV files that are no regular files (a link, a
    // folder, a FIFO ...), left out of the search, by path.
    std::vector<std::pair<std::string, platform::EntryKind>> notFiles;
};

MatchingFiles FindMatchingFiles(const CString& folder, const CString& firstName);

} // namespace transfer
