#include "core/WholeFile.h"

#include "core/RegularFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// The temporary name keeps room for its suffix within a name's 255 bytes.
constexpr std::size_t kMaxNameStem = 200;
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

// A hidden name of our own beside the target: ".<name>.<random>.part".
std::string TemporaryName(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
    return folder + "." + name.substr(0, kMaxNameStem) + "." + RandomSuffix() + ".part";
}

} // namespace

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
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temp = TemporaryName(target_);
        // Created new (a link or file planted under the name is never opened),
        // with the mode any new file gets.
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
    // EINVAL: a file system that has nothing to flush.
    const bool synced = ::fsync(fd_) == 0 || errno == EINVAL;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        Fail(WholeFileError::Sync);
    } else if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        Fail(WholeFileError::Rename);
    } else {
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
        temp_.clear();
    }
    used_ = 0;
}

} // namespace platform
