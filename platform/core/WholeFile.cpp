#include "core/WholeFile.h"

#include "core/RegularFile.h"
#include "core/StandardDescriptors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/capability.h>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// The temporary name: "." + stem + "." + 12 random letters + ".part", its
// stem cut to fit the names the target's file system takes.
constexpr std::size_t kMaxNameStem = 200;
constexpr std::size_t kTemporaryNameExtra = 1 + 1 + 12 + 5;
constexpr long kCommonNameMax = 255;
constexpr int kNameAttempts = 100;

std::string RandomSuffix() {
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        // No entropy yet: the clock and the process still make the name unlikely to be taken.
        const auto mix = static_cast<unsigned long long>(std::time(nullptr)) ^
                         static_cast<unsigned long long>(::getpid()) << 20 ^
                         reinterpret_cast<std::uintptr_t>(&random);
        std::memcpy(random, &mix, sizeof random);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix;
    for (unsigned char byte : random) {
        suffix += kHex[byte >> 4];
        suffix += kHex[byte & 0xF];
    }
    return suffix;
}

// The target as folder (with its "/", or empty) and name.
struct TargetName {
    std::string folder;
    std::string name;
};
TargetName SplitTarget(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), target};
    return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

// The longest name the folder's file system takes.
std::size_t NameMax(const std::string& folder) {
    const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return std::size_t(max > 0 ? max : kCommonNameMax);
}

// A hidden name of our own beside the target: ".<name>.<random>.part".
std::string TemporaryName(const TargetName& target, std::size_t nameMax) {
    const std::size_t stem =
        std::min(kMaxNameStem, nameMax > kTemporaryNameExtra ? nameMax - kTemporaryNameExtra : 1);
    return target.folder + "." + target.name.substr(0, stem) + "." + RandomSuffix() + ".part";
}

bool IsWriteProtected(const std::string& path, const struct stat& st) {
    return S_ISREG(st.st_mode) &&
           (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 || (st.st_mode & 0222) == 0);
}

// The capability to replace any user's file in a sticky folder, in the
// thread's effective set (root has it, unless it was dropped).
bool MayReplaceAnyonesFile() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, sets) != 0)
        return ::geteuid() == 0;
    return (sets[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// What the target allows before anything is written: a name the file system
// takes (else ENAMETOOLONG), when a regular file stands there one the user
// may write (else EACCES: IsWriteProtectedFile), and a folder that lets the
// user put a file under the name (else FolderRefusesName's error). A file
// there is to give its permission bits to the file that replaces it.
struct TargetCheck {
    int error = 0;
    bool replacesFile = false;
};
TargetCheck CheckTarget(const std::string& target, const TargetName& parts, std::size_t nameMax) {
    if (parts.name.size() > nameMax)
        return {ENAMETOOLONG};
    struct stat st {};
    const bool standing = ::lstat(target.c_str(), &st) == 0;
    if (!standing && errno == ENAMETOOLONG)
        return {ENAMETOOLONG};
    if (standing && IsWriteProtected(target, st))
        return {EACCES};
    if (const int refused = FolderRefusesName(target))
        return {refused};
    if (!standing || !S_ISREG(st.st_mode))
        return {}; // a link is replaced, never followed; what else stands there the rename refuses
    return {0, true};
}

// The process's umask, read without setting it (which another thread could
// see); nothing where /proc does not tell it.
std::optional<mode_t> ProcessUmask() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char status[4096];
    const ssize_t n = ::read(fd, status, sizeof status - 1);
    ::close(fd);
    if (n <= 0)
        return std::nullopt;
    status[n] = '\0';
    const char* line = std::strstr(status, "\nUmask:");
    if (!line)
        return std::nullopt;
    return mode_t(std::strtoul(line + 7, nullptr, 8) & 0777);
}

// The permission bits the file takes at its commit: those of the file it
// replaces, as that file is now; the bits of any new file when none stands
// there (a link is replaced, never followed). Nothing when the file has them
// already, or when they cannot be known: it then stays private.
std::optional<mode_t> ModeAtCommit(const std::string& target, bool createdPrivate) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return mode_t(st.st_mode & 0777);
    if (!createdPrivate)
        return std::nullopt; // made with the mode of a new file
    if (const auto mask = ProcessUmask())
        return mode_t(0666 & ~*mask);
    return std::nullopt;
}

} // namespace

bool IsWriteProtectedFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && IsWriteProtected(path, st);
}

int FolderRefusesName(const std::string& path) {
    const std::string named = SplitTarget(path).folder;
    const char* folder = named.empty() ? "." : named.c_str();
    // A folder that is missing or no folder is the open's to find.
    if (::faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EROFS ? errno : 0;
    struct stat atName {
    }, folderInfo{};
    if (::lstat(path.c_str(), &atName) != 0 || ::stat(folder, &folderInfo) != 0 ||
        (folderInfo.st_mode & S_ISVTX) == 0)
        return 0;
    const uid_t user = ::geteuid();
    if (atName.st_uid == user || folderInfo.st_uid == user || MayReplaceAnyonesFile())
        return 0;
    return EPERM;
}

WholeFileWriter::WholeFileWriter(std::string targetPath) : target_(std::move(targetPath)) {}

WholeFileWriter::~WholeFileWriter() {
    Discard();
}

bool WholeFileWriter::Fail(WholeFileError error) {
    if (error_ == WholeFileError::None) {
        error_ = error;
        errorNumber_ = errno;
    }
    return false;
}

bool WholeFileWriter::Open() {
    Discard();
    error_ = WholeFileError::None;
    errorNumber_ = 0;
    used_ = 0;
    const TargetName parts = SplitTarget(target_);
    const std::size_t nameMax = NameMax(parts.folder);
    const TargetCheck check = CheckTarget(target_, parts, nameMax);
    if (check.error != 0) {
        errno = check.error;
        return Fail(WholeFileError::Create);
    }
    createdPrivate_ = check.replacesFile;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temp = TemporaryName(parts, nameMax);
        if (!listed_.Add(temp)) {
            errno = EINTR; // the process is being ended by a signal
            break;
        }
        // Created new (a link or file planted under the name is never opened),
        // with the mode any new file gets; private while it is written when
        // it is to take the bits of a file it replaces.
        const int opened = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  createdPrivate_ ? 0600 : 0666);
        // In a caller that closed its console the file would take its number
        // and get what the caller writes there.
        const int fd = MoveAboveStandardDescriptors(opened);
        if (opened >= 0 && fd < 0) {
            const int error = errno;
            ::unlink(temp.c_str());
            errno = error;
        }
        listed_.Created(fd >= 0);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = std::move(temp);
            if (!buffer_)
                buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return Fail(WholeFileError::Create);
}

bool WholeFileWriter::Append(std::string_view bytes) {
    if (fd_ < 0)
        return Fail(WholeFileError::Write);
    if (Failed())
        return false;
    if (bytes.size() > kBufferSize - used_) {
        if (!Flush())
            return false;
        if (bytes.size() >= kBufferSize)
            return WriteAll(fd_, bytes.data(), bytes.size()) || Fail(WholeFileError::Write);
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return true;
}

bool WholeFileWriter::Flush() {
    if (fd_ < 0 || Failed())
        return Fail(WholeFileError::Write);
    const bool written = WriteAll(fd_, buffer_.get(), used_);
    used_ = 0;
    return written || Fail(WholeFileError::Write);
}

bool WholeFileWriter::Commit() {
    if (fd_ < 0 || !Flush()) {
        Discard();
        return Fail(WholeFileError::Write);
    }
    // Taken just before the rename: a file the user made private while this
    // one was written stays private.
    if (const auto mode = ModeAtCommit(target_, createdPrivate_))
        ::fchmod(fd_, *mode); // where the file system keeps no modes the file stays as made
    // EINVAL: a file system that has nothing to flush.
    const bool synced = ::fsync(fd_) == 0 || errno == EINVAL;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        Fail(WholeFileError::Sync);
    } else if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        Fail(WholeFileError::Rename);
    } else {
        listed_.Drop();
        temp_.clear();
        return true;
    }
    Discard();
    return false;
}

void WholeFileWriter::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        listed_.Drop();
        temp_.clear();
    }
    used_ = 0;
}

} // namespace platform
