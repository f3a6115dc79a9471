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
// fails when the device is lost or stalls mid-reply, or when it grows past
// 64 MiB or ten minutes: nothing of it is handed out then.
#include "GageUsbDevice.h"
#include "commlib/core/ReplyCollector.h"

#include <chrono>
#include <string>

namespace varnlink {

// Empty packets only for this long: the gauge is quiet (a read's limit).
inline constexpr std::chrono::seconds kQuietTime{CGageUsbDevice::kRetryLimitSeconds};

struct Reply {
    std::string bytes;
    bool failed = false; // lost, stalled, past a bound, or not whole
    // Nothing to hand out.
    bool Empty() const { return failed || bytes.empty(); }
};

Reply CollectReply(CGageUsbDevice& device, commlib::core::ReplyKind kind);

// Reads and discards packets until the pipe is quiet: a read fails, or only
// empty packets come for kQuietTime (bounded as a reply is).
void DrainInput(CGageUsbDevice& device);

// A new block of the library's heap with the bytes and a 0 byte after them;
// false (nothing handed out) when there is no memory.
bool HandOut(const std::string& bytes, char** buffer, int* length);

} // namespace varnlink
