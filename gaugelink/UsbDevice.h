#pragma once
// The program's only way to the gauge: a thin layer over libusb 0.1. It finds
// the gauge by vendor and product id, opens it (configuration 1, interface 0),
// reads 64-byte packets from bulk IN 0x82 and writes to a bulk OUT endpoint.
// The device handle is class-wide: at most one gauge connection exists in the
// process, and whichever object closes it closes it for all.
//
// libusb 0.1 is not thread-safe: every call on the handle runs under one
// class-wide lock that serves its waiters in turn, so a reader thread that
// reads in short slices (ReadSlice) lets a write from the page in between.
#include "commlib/core/GaugeEndpoints.h"
#include "gaugelink/GaugeIds.h"
#include "gaugelink/LinkReporter.h"
#include "gaugelink/LinkSettings.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>

struct usb_device;
struct usb_dev_handle;

namespace gaugelink {

class CUsbDevice {
  public:
    static constexpr int kReadEndpoint = commlib::core::kReplyEndpoint;
    static constexpr int kPacketSize = commlib::core::kPacketSize;
    // Callers read into buffers of this size: the packet and a 0 byte after it.
    static constexpr int kReadBufferSize = commlib::core::kPacketBufferSize;
    static constexpr int kWriteTimeoutMs = 5000;
    static constexpr int kMaxWriteAttempts = 5;

    // Neither opens nor closes nor forgets a connection. The settings give
    // the read time-out; the reporter hears why an open failed (none: Open
    // shows nothing).
    explicit CUsbDevice(const gaugelink::LinkSettings& settings = {},
                        gaugelink::LinkReporter* reporter = nullptr);
    // Closes the connection, whichever object opened it.
    ~CUsbDevice();
    CUsbDevice(const CUsbDevice&) = delete;
    CUsbDevice& operator=(const CUsbDevice&) = delete;

    // Rescans the buses; the first device in bus order, then device order,
    // whose ids are in the table (GaugeIds.h); null when none is. Shows nothing.
    struct usb_device* FindDevice(std::span<const commlib::core::UsbId> accepted);

    // 0, or -1 after a report. A handle that an earlier failed open left
    // set is released and closed first.
    int Open(struct usb_device* device);

    // One 64-byte bulk read of 0x82, the only endpoint the gauge answers on;
    // the bytes and a 0 byte after them go to buffer (kReadBufferSize bytes).
    // Returns 0 to 64, or -1 (time-out, error, no device) leaving buffer
    // untouched. The time-out is the settings' read time-out (1000 ms below
    // 1), raised to minTimeoutMs when that is longer.
    int Read(char* buffer, int minTimeoutMs = 0);
    // The time-out of such a read.
    int ReadTimeoutMs(int minTimeoutMs) const;
    // The same read with its own time-out, for a reader thread that must
    // notice a stop request and let writes in between its reads.
    int ReadSlice(char* buffer, int timeoutMs);

    // One bulk write, 5000 ms; a halted endpoint (a stall reported as -EPIPE,
    // or as 0 bytes for a non-empty write) is cleared and the write tried
    // again, 5 attempts at most. Bytes written, or -1.
    int Write(int endpoint, const char* data, int length);

    int Reset();                 // usb_reset, 0 without a device; the handle stays
    int ClearHalt(int endpoint); // usb_clear_halt, 0 without a device
    int Close();                 // release interface 0 and close; 0 without a device

    static bool IsOpen() { return m_hDevice.load() != nullptr; }
    // libusb's result of the last read: tells a time-out from a lost device.
    int LastReadResult() const { return m_nLastReadResult; }
    // True when the last read ended for want of data (a time-out), not by an error.
    bool LastReadTimedOut() const;

    const gaugelink::LinkSettings& Settings() const { return m_settings; }
    gaugelink::LinkReporter* Reporter() const { return m_reporter; }

  private:
    // A lock that serves its waiters first come, first served: a thread that
    // unlocks and locks again at once cannot starve the others.
    class TurnLock {
      public:
        void lock();
        void unlock();

      private:
        std::mutex mutex_;
        std::condition_variable turn_;
        std::uint64_t next_ = 0;
        std::uint64_t serving_ = 0;
    };

    int ReadWithTimeout(char* buffer, int timeoutMs);
    int ClearHaltLocked(int endpoint);

    static TurnLock m_ioLock;
    static std::atomic<usb_dev_handle*> m_hDevice;
    gaugelink::LinkSettings m_settings;
    gaugelink::LinkReporter* m_reporter;
    char m_readBuffer[kPacketSize] = {};
    int m_nLastReadResult = 0;
};

} // namespace gaugelink
