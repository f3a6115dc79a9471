#pragma once
// Known folders, the current directory and folder tests. "<My Documents>"
// is the user's documents folder ($XDG_DOCUMENTS_DIR, else the one the
// desktop names in user-dirs.dirs, see UserDirs.h, else <home>/Documents);
// "<My Settings>" the per-user settings base ($XDG_CONFIG_HOME, else
// <home>/.config). A relative value of a variable is ignored, as if it were not
// set. Without a home folder neither has a value.
#include <cstdint>
#include <optional>
#include <string>

#include "core/RegularFile.h"

namespace platform {

// The home folder: $HOME, else (HOME unset, empty or relative, as a service
// or an "env -i" start has it) the home the password database names for the
// real user; nothing when neither is an absolute path.
std::optional<std::string> HomeFolder();
// Tests put a lookup of their own in place of the password database's
// (getpwuid_r); nullptr: the real one again.
using AccountHomeLookup = std::optional<std::string> (*)();
void SetAccountHomeLookup(AccountHomeLookup lookup);

std::optional<std::string> DocumentsFolder();
std::optional<std::string> SettingsBaseFolder();

// Empty when the current directory cannot be named.
std::string CurrentDirectory();
bool SetCurrentDirectory(const std::string& path);

// The folder of the running program file; empty when it cannot be named.
std::string ProgramFolder();

// True when the path names a folder (a link to a folder counts).
bool IsDirectory(const std::string& path);
// Makes the folder and every missing level of it (a relative path below the
// current directory). Nothing when the folder stands afterwards; else the
// first level that could not be made and why (errno of its making: EEXIST
// when something other than a folder, or a link to one, stands at its name).
struct FolderNotMade {
    std::string level;
    int error = 0;
};
std::optional<FolderNotMade> MakeFolderPath(const std::string& path);

// True when the path's last component is a symbolic link (dangling or not).
bool IsSymbolicLink(const std::string& path);

// What stands at a path: nothing (or nothing that can be looked at), a
// regular file and its size, or another kind of entry. A link in the last
// component is that entry, or, for an input only read (core/RegularFile.h),
// what it leads to (a link that leads nowhere stays a link).
enum class EntryKind { None, File, SymbolicLink, Folder, Fifo, Device, Socket };
struct Entry {
    EntryKind kind = EntryKind::None;
    std::int64_t size = 0;
};
Entry EntryAt(const std::string& path, AtLink atLink = AtLink::Refuse);
// A file written whole may take the name of the entry: nothing, a file or a
// link (replaced, never followed) stands there; never a folder, FIFO, device or socket.
inline bool FileMayTakeName(const Entry& entry) {
    return entry.kind == EntryKind::None || entry.kind == EntryKind::File ||
           entry.kind == EntryKind::SymbolicLink;
}

// What a writer meets at the name it is about to write, the name never
// followed; one rule for every writer of the programs. Nothing there, or an
// empty file when evenWhenEmpty is false: it writes (Write). A file of size
// above 0 (of any size when evenWhenEmpty), or a symbolic link, dangling or
// not, which the write replaces: it asks first (Ask). A folder, FIFO, device
// or socket, which a file must not replace, a file the user may not write
// (IsWriteProtectedFile, core/WholeFile.h), or a name its folder does not let
// the user put a file under (FolderRefusesName: a folder the user may not
// write, another user's file in a sticky folder), which the write would
// refuse only after the question and the work: it writes nothing and says
// what is there (Refuse).
enum class WriteTarget { Write, Ask, Refuse };
WriteTarget CheckWriteTarget(const std::string& path, bool evenWhenEmpty = false);

// folder + "/" + name; name alone for an empty folder, no doubled "/".
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace platform
