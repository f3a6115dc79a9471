/*
 * Finds the home, documents and settings folders from absolute environment values, the password
 * database and the desktop's user-dirs file. It also wraps POSIX and std::filesystem calls for the
 * current directory, folder creation and entry inspection. HomeFolder feeds KnownFolder and
 * DocumentsFolder, and the account lookup can be swapped through a function pointer.
 * CheckWriteTarget combines EntryAt with the write-protection and folder checks to decide whether
 * a writer writes, asks or refuses.
 */
#include "core/Folders.h"

#include "core/TextFile.h"
#include "core/UserDirs.h"
#include "core/WholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// A folder the environment names. A relative one would move with the current
// directory, which the program changes: as the XDG rule says, it is ignored
// as if the variable were not set (a relative home is no home).
std::optional<std::string> FolderFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value != '/')
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> PasswordDatabaseHome() {
    // sysconf may return -1 when there is no fixed bound, hence the 1024-byte fallback.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 1024);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // A buffer too small for the entry doubles until it reaches 1 MiB; an ERANGE at that size
        // falls through and yields no home.
        if (error == ERANGE && buffer.size() < (std::size_t(1) << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found || !found->pw_dir)
            return std::nullopt;
        return std::string(found->pw_dir);
    }
}

AccountHomeLookup g_accountHome = nullptr;

std::optional<std::string> AccountHome() {
    return g_accountHome ? g_accountHome() : PasswordDatabaseHome();
}

std::optional<std::string> KnownFolder(const char* variable, const char* underHome) {
    if (auto folder = FolderFromEnv(variable))
        return folder;
    if (auto home = HomeFolder())
        return JoinPath(*home, underHome);
    return std::nullopt;
}

} // namespace

void SetAccountHomeLookup(AccountHomeLookup lookup) {
    g_accountHome = lookup;
}

std::optional<std::string> HomeFolder() {
    if (auto home = FolderFromEnv("HOME"))
        return home;
    // An account home that is not absolute is discarded, just like a relative $HOME.
    if (auto home = AccountHome(); home && home->starts_with('/'))
        return home;
    return std::nullopt;
}

std::optional<std::string> DocumentsFolder() {
    constexpr const char* kVariable = "XDG_DOCUMENTS_DIR";
    if (auto folder = FolderFromEnv(kVariable))
        return folder;
    const auto home = HomeFolder();
    if (!home)
        return std::nullopt;
    // The desktop writes a few lines there, only read here (through a link
    // too); a larger file is not read.
    constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;
    // SettingsBaseFolder always has a value here: with a home folder known, KnownFolder falls back
    // to <home>/.config.
    if (const auto text = textfile::ReadAll(JoinPath(*SettingsBaseFolder(), "user-dirs.dirs"),
                                            kMaxUserDirsBytes, AtLink::Follow))
        if (auto folder = UserDirFromText(*text, kVariable, *home))
            return folder;
    // When the file is missing, too large or has no usable entry, the default under home is used.
    return JoinPath(*home, "Documents");
}

std::optional<std::string> SettingsBaseFolder() {
    return KnownFolder("XDG_CONFIG_HOME", ".config");
}

std::string CurrentDirectory() {
    std::error_code ec;
    const auto path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

bool SetCurrentDirectory(const std::string& path) {
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::optional<FolderNotMade> MakeFolderPath(const std::string& path) {
    if (path.empty())
        return FolderNotMade{path, ENOENT};
    if (IsDirectory(path))
        return std::nullopt;
    // Every level: the text before each "/" and the whole path; the root ("" before
    // a leading "/") is none. A level that stands is passed over.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string level = path.substr(0, end);
        if (!IsDirectory(level) && ::mkdir(level.c_str(), 0777) != 0) {
            // errno is saved before IsDirectory runs, since that call may change it.
            const int error = errno;
            if (!IsDirectory(level)) // else made meanwhile
                return FolderNotMade{level, error};
        }
        if (end == std::string::npos)
            return std::nullopt;
    }
}

bool IsSymbolicLink(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

Entry EntryAt(const std::string& path, AtLink atLink) {
    struct stat info {};
    // With Follow, stat reports what a link leads to. When that fails (a dangling link), or Refuse
    // was asked, lstat reports the entry itself.
    const bool followed = atLink == AtLink::Follow && !path.empty() && ::stat(path.c_str(), &info) == 0;
    if (!followed && (path.empty() || ::lstat(path.c_str(), &info) != 0))
        return {};
    if (S_ISREG(info.st_mode))
        return {EntryKind::File, std::int64_t(info.st_size)};
    if (S_ISLNK(info.st_mode))
        return {EntryKind::SymbolicLink};
    if (S_ISDIR(info.st_mode))
        return {EntryKind::Folder};
    if (S_ISFIFO(info.st_mode))
        return {EntryKind::Fifo};
    if (S_ISSOCK(info.st_mode))
        return {EntryKind::Socket};
    // Anything else, such as a character or block device, counts as a device.
    return {EntryKind::Device};
}

WriteTarget CheckWriteTarget(const std::string& path, bool evenWhenEmpty) {
    const Entry entry = EntryAt(path);
    // Refusal is checked first, so a protected file or a refusing folder never reaches the Ask
    // cases.
    if (!FileMayTakeName(entry) || (entry.kind == EntryKind::File && IsWriteProtectedFile(path)) ||
        FolderRefusesName(path) != 0)
        return WriteTarget::Refuse;
    if (entry.kind == EntryKind::SymbolicLink)
        return WriteTarget::Ask;
    if (entry.kind == EntryKind::File && (evenWhenEmpty || entry.size > 0))
        return WriteTarget::Ask;
    // Only nothing at the name, or an empty file with evenWhenEmpty false, reaches this line.
    return WriteTarget::Write;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string ProgramFolder() {
    std::error_code ec;
    // On Linux, /proc/self/exe is a link to the running executable.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

} // namespace platform
