#include "tools/firmware/FirmwareImage.h"

#include "app/core/StringIds.h"
#include "core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tools::firmware {

namespace {

ImageProblem OpenProblem(platform::OpenFailure failure) {
    switch (failure) {
    case platform::OpenFailure::Missing:
        return ImageProblem::Missing;
    case platform::OpenFailure::Link: // an input is read through a link: not met here
    case platform::OpenFailure::NotRegular:
        return ImageProblem::NotRegular;
    case platform::OpenFailure::Unreadable:
        break;
    }
    return ImageProblem::Unreadable;
}

// The file's bytes, at most one beyond the largest image, so a file that
// grows while it is read is found too large rather than read without end.
ImageProblem ReadAll(int fd, std::string& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return ImageProblem::Unreadable;
    if (st.st_size > kLargestImageBytes)
        return ImageProblem::TooLarge;
    bytes.reserve(std::size_t(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ImageProblem::Unreadable;
        if (n == 0)
            break;
        bytes.append(chunk, std::size_t(n));
        if (std::int64_t(bytes.size()) > kLargestImageBytes)
            return ImageProblem::TooLarge;
    }
    return bytes.empty() ? ImageProblem::Empty : ImageProblem::None;
}

} // namespace

ImageProblemMessage MessageOf(ImageProblem problem) {
    switch (problem) {
    case ImageProblem::None:
        break;
    case ImageProblem::Missing:
        return {"IDS_ERR_IMAGE_MISSING", app::IDS_ERR_IMAGE_MISSING};
    case ImageProblem::NotRegular:
        return {"IDS_ERR_IMAGE_NOT_REGULAR", app::IDS_ERR_IMAGE_NOT_REGULAR};
    case ImageProblem::Empty:
        return {"IDS_ERR_IMAGE_EMPTY", app::IDS_ERR_IMAGE_EMPTY};
    case ImageProblem::TooLarge:
        return {"IDS_ERR_IMAGE_TOO_LARGE", app::IDS_ERR_IMAGE_TOO_LARGE};
    case ImageProblem::Unreadable:
        return {"IDS_ERR_IMAGE_UNREADABLE", app::IDS_ERR_IMAGE_UNREADABLE};
    }
    return {"", app::kNoBuiltInString};
}

ImageProblem FirmwareImage::Load(const CString& path) {
    bytes_.clear();
    position_ = 0;
    loaded_ = false;
    if (path.IsEmpty())
        return ImageProblem::Missing;
    const int fd = platform::OpenInputFile(path.c_str());
    if (fd < 0)
        return OpenProblem(platform::OpenFailureOf(errno));
    const ImageProblem problem = ReadAll(fd, bytes_);
    ::close(fd);
    if (problem != ImageProblem::None) {
        std::string().swap(bytes_);
        return problem;
    }
    loaded_ = true;
    return ImageProblem::None;
}

std::size_t FirmwareImage::Read(char* into, std::size_t want) {
    const std::size_t got = std::min(want, bytes_.size() - position_);
    std::memcpy(into, bytes_.data() + position_, got);
    position_ += got;
    return got;
}

std::string FirmwareImage::Tag() const {
    return bytes_.size() < 4 ? std::string() : bytes_.substr(0, 4);
}

bool IsTaggedImage(const FirmwareImage& image) {
    const std::string tag = image.Tag();
    return tag == "MSTR" || tag == "RPRC" || tag == kBootLoaderUpdateTag;
}

} // namespace tools::firmware
