/*
 * Builds the merge page's lists from ListHostFolderEntries: the folder's CSV entries, and those
 * whose signature matches one read from a first file, checked by HasCsvSignature. Read failures
 * are sorted into unreadable and too large. Entries that are no regular file are set apart before
 * any read.
 */
#include "MergeListing.h"

#include "GridMerge.h"
#include "HostFolderListing.h"
#include "app/core/TimeStamp.h"
#include "core/Ascii.h"

#include <algorithm>

namespace transfer {

bool IsMergeListName(const CString& name) {
    return ascii::EndsWithNoCase(name, "CSV");
}

std::vector<MergeListItem> ListMergeFolder(const CString& folder) {
    std::vector<MergeListItem> items;
    for (const gaugelink::FileListItem& entry : ListHostFolderEntries(folder)) {
        // ReadFirstLine is empty both for a file that cannot be read and for one whose first line
        // is empty; each is left out.
        if (!IsMergeListName(entry.m_strName) || ReadFirstLine(folder + "/" + entry.m_strName).empty())
            continue;
        items.push_back({entry.m_strName, app::FormatLocalTimeStamp(entry.m_timeModified), entry.m_strType});
    }
    return items;
}

namespace {

void NoteFailure(MatchingFiles& found, const std::string& path, platform::ReadFailure failure) {
    (failure == platform::ReadFailure::TooLarge ? found.tooLarge : found.unreadable).push_back(path);
}

} // namespace

MatchingFiles FindMatchingFiles(const CString& folder, const CString& firstName) {
    MatchingFiles found;
    const std::string firstPath = folder + "/" + firstName;
    auto first = transfer::ReadCsvSignature(firstPath);
    // Without the first file's signature nothing can be compared, so only its path is noted.
    if (!first.value) {
        NoteFailure(found, firstPath, first.failure);
        return found;
    }
    found.signature = std::move(*first.value);
    for (const gaugelink::FileListItem& entry : ListHostFolderEntries(folder)) {
        if (!IsMergeListName(entry.m_strName))
            continue;
        const std::string path = folder + "/" + entry.m_strName;
        const platform::EntryKind kind = platform::EntryAt(path, platform::AtLink::Follow).kind;
        // None, an entry gone since the listing, is still tried, so its read reports the failure.
        if (kind != platform::EntryKind::File && kind != platform::EntryKind::None) {
            found.notFiles.emplace_back(path, kind);
            continue;
        }
        const MergeRead<bool> matches = transfer::HasCsvSignature(path, found.signature);
        if (!matches.value)
            NoteFailure(found, path, matches.failure);
        else if (*matches.value)
            found.matches.push_back({entry.m_strName, app::FormatLocalTimeStamp(entry.m_timeModified), ""});
    }
    // Pairs sort by path, then kind; the other lists keep the listing's order.
    std::sort(found.notFiles.begin(), found.notFiles.end());
    return found;
}

} // namespace transfer
