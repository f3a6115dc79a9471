#include "InputFile.h"

#include "core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace converter {

namespace {
constexpr std::size_t kWindowSize = 64 * 1024;
constexpr std::uint64_t kMaxOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
} // namespace

InputFile::InputFile(InputFile&& other) noexcept {
    *this = std::move(other);
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        memory_open_ = std::exchange(other.memory_open_, false);
        memory_ = other.memory_;
        size_ = std::exchange(other.size_, 0);
        window_ = std::move(other.window_);
        window_start_ = other.window_start_;
        other.window_.clear();
    }
    return *this;
}

InputFile::~InputFile() {
    Close();
}

bool InputFile::OpenPath(const std::string& path) {
    Close();
    int fd = platform::OpenRegularFile(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

void InputFile::OpenMemory(std::span<const std::uint8_t> bytes) {
    Close();
    memory_ = bytes;
    memory_open_ = true;
    size_ = bytes.size();
}

void InputFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    memory_open_ = false;
    memory_ = {};
    size_ = 0;
    window_.clear();
    window_start_ = 0;
}

bool InputFile::Fill(std::uint64_t offset) {
    window_.resize(kWindowSize);
    std::size_t got = 0;
    while (got < kWindowSize) {
        ssize_t n = ::pread(fd_, window_.data() + got, kWindowSize - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    window_.resize(got);
    window_start_ = offset;
    return got > 0;
}

InputFile::Result InputFile::ReadByte(std::uint64_t offset, std::uint8_t& out) {
    if (!IsOpen() || offset > kMaxOffset)
        return Result::SeekError;
    if (memory_open_) {
        if (offset >= memory_.size())
            return Result::ReadError;
        out = memory_[offset];
        return Result::Ok;
    }
    if (offset < window_start_ || offset - window_start_ >= window_.size()) {
        if (!Fill(offset))
            return Result::ReadError;
    }
    out = window_[offset - window_start_];
    return Result::Ok;
}

bool InputFile::ReadRaw(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
    if (!IsOpen() || offset > kMaxOffset || n > kMaxOffset - offset)
        return false;
    if (memory_open_) {
        if (offset > memory_.size() || n > memory_.size() - offset)
            return false;
        std::memcpy(out, memory_.data() + offset, n);
        return true;
    }
    std::size_t done = 0;
    while (done < n) {
        if (offset + done < window_start_ || offset + done - window_start_ >= window_.size()) {
            if (!Fill(offset + done))
                return false;
        }
        std::size_t in_window = window_.size() - static_cast<std::size_t>(offset + done - window_start_);
        std::size_t take = std::min(in_window, n - done);
        std::memcpy(out + done, window_.data() + (offset + done - window_start_), take);
        done += take;
    }
    return true;
}

} // namespace converter
