/*
 * Loads a firmware image file into memory, reports why a file is not usable, and lets the upgrade
 * read the image in pieces. Load clears any earlier image, then reads the whole file through
 * ReadBounded with a size cap, and maps each read or open failure to an ImageProblem. Only a
 * successful load sets loaded_. Read then walks position_ forward through bytes_, and Tag and
 * IsTaggedImage look at the first four bytes only.
 */
#include "tools/firmware/FirmwareImage.h"

#include "app/core/StringIds.h"
#include "core/BoundedRead.h"

#include <algorithm>
#include <cstring>

namespace tools::firmware {

namespace {

// Unreadable, and any value not listed, falls through to ImageProblem::Unreadable.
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

} // namespace

ImageProblemMessage MessageOf(ImageProblem problem) {
    switch (problem) {
    // None leaves the switch and gets an empty key with kNoBuiltInString.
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
    // Swapping with an empty string releases the memory of an earlier image, not just its
    // contents, so a failed load holds nothing.
    std::string().swap(bytes_);
    position_ = 0;
    loaded_ = false;
    if (path.IsEmpty())
        return ImageProblem::Missing;
    // At most one byte beyond the largest image is read, so a file that grows
    // while it is read, or yields without end, is found too large.
    platform::BoundedBytes read =
        platform::ReadBounded(path, std::size_t(kLargestImageBytes), platform::AtLink::Follow);
    switch (read.failure) {
    case platform::ReadFailure::None:
        break;
    case platform::ReadFailure::Open:
        // The raw error is classified again, so that a missing file can be told from a name that
        // is not a regular file.
        return OpenProblem(platform::OpenFailureOf(read.error));
    case platform::ReadFailure::TooLarge:
        return ImageProblem::TooLarge;
    case platform::ReadFailure::Read:
        return ImageProblem::Unreadable;
    }
    // A zero-byte file reads without error but is refused as Empty, and loaded_ stays false.
    if (read.bytes.empty())
        return ImageProblem::Empty;
    bytes_ = std::move(read.bytes);
    loaded_ = true;
    return ImageProblem::None;
}

std::size_t FirmwareImage::Read(char* into, std::size_t want) {
    // Position_ never passes the size, so the subtraction cannot wrap. At the end got is 0 and
    // nothing is copied.
    const std::size_t got = std::min(want, bytes_.size() - position_);
    std::memcpy(into, bytes_.data() + position_, got);
    position_ += got;
    return got;
}

std::string FirmwareImage::Tag() const {
    // A 3-byte image gives an empty tag and so never counts as tagged.
    return bytes_.size() < 4 ? std::string() : bytes_.substr(0, 4);
}

bool IsTaggedImage(const FirmwareImage& image) {
    const std::string tag = image.Tag();
    // The tag is compared exactly and with case, so "mstr" is not a tagged image.
    return tag == "MSTR" || tag == "RPRC" || tag == kBootLoaderUpdateTag;
}

} // namespace tools::firmware
