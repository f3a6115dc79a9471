#pragma once
// An image file as the upgrade reads it: opaque bytes, of which only the
// first four are ever looked at ("MSTR", "RPRC" and "TIPA" mark an image the
// gauge's loader takes alone).
#include "core/CString.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tools::firmware {

class FirmwareImage {
  public:
    FirmwareImage() = default;
    ~FirmwareImage() { Close(); }
    FirmwareImage(const FirmwareImage&) = delete;
    FirmwareImage& operator=(const FirmwareImage&) = delete;

    // A regular file opened for reading; false for an empty path, a folder
    // or a file that does not open. The size is taken here.
    bool Open(const CString& path);
    std::int64_t Size() const { return size_; }
    // Up to want bytes from where the last read stopped; fewer only at the
    // end of the file or on a read error.
    std::size_t Read(char* into, std::size_t want);
    // The first four bytes; empty when the file has fewer.
    std::string Tag() const;
    void Close();

  private:
    int fd_ = -1;
    std::int64_t size_ = 0;
};

// The file opens and begins with "MSTR", "RPRC" or "TIPA".
bool IsTaggedImage(const CString& path);
inline constexpr const char* kBootLoaderUpdateTag = "TIPA";

} // namespace tools::firmware
