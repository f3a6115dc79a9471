#pragma once
// Folder enumeration in the class library's shape. A pattern is a folder and
// a last component that may hold "*" and "?" ("*.*" is every entry); names
// match without regard to (ASCII) case, as on Windows. A pattern without a
// wildcard finds that one entry. "." and ".." are listed for a wildcard
// search. Entries come in the order of their upper-cased names, the order
// the Windows file system lists them in.
//
//     CFileFind finder;
//     for (BOOL more = finder.FindFile(folder + "/*.*"); more;) {
//         more = finder.FindNextFile();
//         if (finder.IsDots()) continue;
//         ... finder.GetFileName() ...
//     }
#include "core/CString.h"
#include "core/WinTypes.h"

#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

class CFileFind {
  public:
    // TRUE when at least one entry matches; FindNextFile then moves to it.
    BOOL FindFile(const char* pattern = "*.*");
    // Moves to the next entry; TRUE when another follows it.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const; // folder, "/", name
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    std::uint64_t GetLength() const;
    std::time_t GetLastWriteTime() const;

  private:
    struct Entry {
        CString name;
        bool directory = false;
        std::uint64_t length = 0;
        std::time_t modified = 0;
    };
    const Entry* Current() const;

    CString root_;
    std::vector<Entry> entries_;
    std::size_t next_ = 0; // entries_[next_ - 1] is the current one
};

namespace platform {
// Windows wildcard matching of one name: "*" and "?", ASCII case ignored;
// "name.*" also matches "name" without an extension.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
} // namespace platform
