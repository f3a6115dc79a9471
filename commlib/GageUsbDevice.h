#pragma once
// The library's own way to the gauge over libusb 0.1. Reads poll bulk IN 0x82
// in 100 ms tries and writes retry in 100 ms tries, each for at most 10
// seconds. The device handle is class-wide: the global connection and the
// upgrade exports share it, so at most one gauge is open.
#include "commlib/core/BusMatch.h"
#include "commlib/core/GaugeEndpoints.h"

#include <span>

struct usb_device;
struct usb_dev_handle;

namespace varnlink {

class CGageUsbDevice {
  public:
    static constexpr int kCommandEndpoint = commlib::core::kCommandEndpoint;
    static constexpr int kReadEndpoint = commlib::core::kReplyEndpoint;
    static constexpr int kPacketSize = commlib::core::kPacketSize;
    // Callers read into buffers of this size: the packet and a 0 byte after it.
    static constexpr int kReadBufferSize = commlib::core::kPacketBufferSize;
    static constexpr int kTryTimeoutMs = 100;
    static constexpr int kRetryLimitSeconds = 10;

    // Leaves the class-wide handle alone.
    CGageUsbDevice() = default;

    // Rescans the buses; the first device, in bus order and then device
    // order, whose ids are in the table.
    static struct usb_device* FindDevice(std::span<const commlib::core::UsbId> accepted);
    // Configuration 1, interface 0. 0, or -1 with nothing left open.
    int Open(struct usb_device* device);
    // One packet into buffer (kReadBufferSize bytes, 0 byte appended): its
    // size (0 to 64), or -1 when every try failed for 10 seconds.
    int Read(char* buffer);
    // The bytes written (a short write returns its count), or -1 when every
    // try failed for 10 seconds.
    int Write(int endpoint, const char* data, int length);
    void Reset();
    void Close();

    static bool IsOpen() { return s_hDevice != nullptr; }
    // The last failed read ended for want of data, not by an error (a lost
    // device, a stall).
    bool LastReadTimedOut() const { return m_lastReadTimedOut; }

  private:
    static usb_dev_handle* s_hDevice;
    char m_readBuffer[kPacketSize] = {};
    bool m_lastReadTimedOut = true;
};

} // namespace varnlink
