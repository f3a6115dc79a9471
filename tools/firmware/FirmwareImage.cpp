#include "tools/firmware/FirmwareImage.h"

#include "core/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tools::firmware {

bool FirmwareImage::Open(const CString& path) {
    Close();
    if (path.IsEmpty())
        return false;
    // A FIFO, device or link at the name is no image: never wait on one.
    fd_ = platform::OpenRegularFile(path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        Close();
        return false;
    }
    size_ = st.st_size;
    return true;
}

std::size_t FirmwareImage::Read(char* into, std::size_t want) {
    std::size_t got = 0;
    while (fd_ >= 0 && got < want) {
        const ssize_t n = ::read(fd_, into + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    return got;
}

std::string FirmwareImage::Tag() const {
    char tag[4];
    if (fd_ < 0 || ::pread(fd_, tag, sizeof tag, 0) != ssize_t(sizeof tag))
        return {};
    return std::string(tag, sizeof tag);
}

void FirmwareImage::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

bool IsTaggedImage(const CString& path) {
    FirmwareImage image;
    if (!image.Open(path))
        return false;
    const std::string tag = image.Tag();
    return tag == "MSTR" || tag == "RPRC" || tag == kBootLoaderUpdateTag;
}

} // namespace tools::firmware
