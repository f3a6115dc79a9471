/*
 * Implements case-insensitive wildcard matching and CFileFind on POSIX directory reads. FindFile
 * splits the pattern into folder and last component, then gathers the matching names (or the one
 * named entry). It stats each joined path, keeps those that exist, and sorts them. FindNextFile
 * advances a cursor whose previous slot is the current entry, so the getters return empty values
 * until it is first called.
 */
#include "core/FileFind.h"

#include "core/Ascii.h"
#include "core/Folders.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool Match(std::string_view p, std::string_view n) {
    // Iterative glob with one backtrack point for the last "*".
    std::size_t pi = 0, ni = 0, star = std::string_view::npos, resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || ascii::ToUpper(p[pi]) == ascii::ToUpper(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            resume = ni;
        } else if (star != std::string_view::npos) {
            // After a mismatch, the last star absorbs one more name character and matching
            // restarts just after it. For "a*c" against "abc", the star is at 1, "c" fails against
            // "b", resume moves to 2, and "c" then matches.
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

} // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    if (Match(pattern, name))
        return true;
    // For "readme.*" against "readme", the full match fails because the name lacks the dot, so
    // "readme" is matched against the pattern without its ".*".
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           name.find('.') == std::string_view::npos && Match(pattern.substr(0, pattern.size() - 2), name);
}

} // namespace platform

BOOL CFileFind::FindFile(const char* pattern) {
    Close();
    const std::string full = pattern && *pattern ? pattern : "*.*";
    const std::size_t slash = full.rfind('/');
    // A pattern such as "/x" keeps "/" as the root rather than an empty folder, which would mean
    // the current directory.
    root_ = slash == std::string::npos ? CString() : CString(full.substr(0, slash == 0 ? 1 : slash));
    const std::string spec = slash == std::string::npos ? full : full.substr(slash + 1);
    const bool wildcard = spec.find_first_of("*?") != std::string::npos;

    std::vector<CString> names;
    if (!wildcard) {
        names.emplace_back(spec);
    } else if (DIR* dir = ::opendir(root_.IsEmpty() ? "." : root_.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (platform::MatchesWildcard(spec, e->d_name))
                names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    for (const CString& name : names) {
        struct stat st {};
        // Names that vanished or cannot be stat-ed are dropped, as is an empty name.
        if (name.IsEmpty() || ::stat(platform::JoinPath(root_, name).c_str(), &st) != 0)
            continue;
        entries_.push_back({name, S_ISDIR(st.st_mode), std::uint64_t(st.st_size), st.st_mtime});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        const int c = ascii::CompareNoCase(a.name, b.name);
        // Names equal without regard to case fall back to byte order, keeping the order total.
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return !entries_.empty();
}

BOOL CFileFind::FindNextFile() {
    // The cursor stops at one past the last entry, so Current keeps returning the last one.
    if (next_ < entries_.size())
        ++next_;
    return next_ < entries_.size();
}

void CFileFind::Close() {
    root_.Empty();
    entries_.clear();
    next_ = 0;
}

const CFileFind::Entry* CFileFind::Current() const {
    return next_ > 0 ? &entries_[next_ - 1] : nullptr;
}

CString CFileFind::GetFileName() const {
    return Current() ? Current()->name : CString();
}

CString CFileFind::GetFilePath() const {
    return Current() ? CString(platform::JoinPath(root_, Current()->name)) : CString();
}

BOOL CFileFind::IsDirectory() const {
    return Current() && Current()->directory;
}

BOOL CFileFind::IsDots() const {
    return Current() && Current()->directory && (Current()->name == "." || Current()->name == "..");
}

std::uint64_t CFileFind::GetLength() const {
    return Current() ? Current()->length : 0;
}

std::time_t CFileFind::GetLastWriteTime() const {
    return Current() ? Current()->modified : 0;
}
