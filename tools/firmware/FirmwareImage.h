#pragma once
// An image file as the upgrade reads it: opaque bytes, of which only the
// first four are ever looked at ("MSTR", "RPRC" and "TIPA" mark an image the
// gauge's loader takes alone). The whole image is read and checked before
// anything of it goes to the gauge, so a missing, empty, oversized or
// unreadable file stops the upgrade before the gauge is touched, and a file
// that changes meanwhile cannot cut the image short.
#include "core/CString.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tools::firmware {

// Far above any image of the gauges, and a bound on what is held in memory.
inline constexpr std::int64_t kLargestImageBytes = std::int64_t(64) << 20;

enum class ImageProblem { None, Missing, NotRegular, Empty, TooLarge, Unreadable };

// Why the file is no image, as a sentence for the message box: its message
// key and built-in string ("The file is empty."); none for None.
struct ImageProblemMessage {
    const char* key;
    int builtInId;
};
ImageProblemMessage MessageOf(ImageProblem problem);

class FirmwareImage {
  public:
    // Reads the whole file: a regular file (a FIFO or a device at the name or
    // behind a link is refused at once, never waited on) of 1 to
    // kLargestImageBytes bytes. On a problem the image stays empty.
    ImageProblem Load(const CString& path);
    bool Loaded() const { return loaded_; }
    std::int64_t Size() const { return std::int64_t(bytes_.size()); }
    // Up to want bytes from where the last read stopped; fewer at the end.
    std::size_t Read(char* into, std::size_t want);
    // The first four bytes; empty when the image has fewer.
    std::string Tag() const;

  private:
    std::string bytes_;
    std::size_t position_ = 0;
    bool loaded_ = false;
};

// The image begins with "MSTR", "RPRC" or "TIPA".
bool IsTaggedImage(const FirmwareImage& image);
inline constexpr const char* kBootLoaderUpdateTag = "TIPA";

} // namespace tools::firmware
