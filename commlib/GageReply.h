#pragma once
// Collecting a reply from the gauge, and handing replies to callers.
//
// The reply's kind frames it (commlib/core/ReplyCollector.h). The library's
// text keeps every byte and is collected until the bytes received end with
// the end mark 0xFF 0xFF, wherever the packets cut it; only the 0xFF bytes
// actually at its end (at most two) are dropped; every text reply (a
// listing, a text file, the answer to a caller's command) is whole only with
// the mark. A binary reply keeps every byte and ends when
// a read fails; a bitmap is whole only with the size its header gives, a
// data-logger file only when its layout is whole. Either ends when the gauge
// stays silent for a read's 10 seconds, or sends nothing but zero-length
// packets for as long (an empty packet is "nothing arrived yet"). A reply
// fails when the device is lost or stalls mid-reply, or when it lasts past
// ten minutes, or, held in memory to be handed out, grows past 64 MiB:
// nothing of it is handed out then. A file saved to disk streams into its
// file (commlib/core/FileReplySink.h) and is never held whole.
#include "GageUsbDevice.h"
#include "commlib/core/Drain.h"
#include "commlib/core/ReplyCollector.h"

#include <chrono>
#include <string>

namespace varnlink {

// Empty packets only for this long: the gauge is quiet (a read's limit).
inline constexpr std::chrono::seconds kQuietTime{CGageUsbDevice::kRetryLimitSeconds};

struct Reply {
    std::string bytes;    // held in memory (none when the reply went into a sink)
    std::size_t size = 0; // the content's bytes, in memory or in the sink
    bool failed = false;  // lost, stalled, past a bound, or not whole
    bool notKept = false; // failed as its file could not be written (a full disk)
    // Nothing arrived to hand out or save.
    bool Empty() const { return failed || size == 0; }
};

// With a sink the content streams into it instead of memory.
Reply CollectReply(CGageUsbDevice& device, commlib::core::ReplyKind kind,
                   commlib::core::ReplySink* sink = nullptr);

// Reads and discards packets until the pipe is quiet: a read fails, or only
// empty packets come for kQuietTime; a gauge still sending after the
// drain's limit is given up.
commlib::core::DrainEnd DrainInput(CGageUsbDevice& device);

// A new block of the library's heap with the bytes and a 0 byte after them;
// false (nothing handed out) when there is no memory.
bool HandOut(const std::string& bytes, char** buffer, int* length);

} // namespace varnlink
