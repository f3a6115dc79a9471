#pragma once
// Where a file reply goes as it arrives, in place of the collector's memory:
// a reply that streams into its file is never held whole, so any file the
// disk can hold arrives (ReplyBounds.h bounds only what is held in memory).
#include <string_view>

namespace commlib::core {

class ReplySink {
  public:
    virtual ~ReplySink() = default;
    // Takes the next bytes of the content; false when they cannot be kept (a
    // full disk): the reply fails.
    virtual bool Append(std::string_view bytes) = 0;
    // A descriptor open for reading that holds every byte appended so far, as
    // appended (the whole-file check of a data-logger file reads it); -1 when
    // there is none.
    virtual int ContentDescriptor() = 0;
    // A write of the content failed (a full disk): the reply failed here, not at the gauge.
    virtual bool Refused() const = 0;
};

} // namespace commlib::core
