/*
 * Lets the program reach one gauge through libusb 0.1, with every call on the class-wide handle
 * run under a lock that serves threads in turn. Open stores the handle before it configures it, so
 * a later Close releases whatever was opened. Reads go through a member packet buffer and record
 * libusb's result, so callers can tell a time-out from a lost device. Writes clear a stalled
 * endpoint and try again without giving up the lock.
 */
#include "gaugelink/UsbDevice.h"

#include <usb.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace gaugelink {

// It is atomic so that IsOpen can test it without the lock; every other use reads it under
// m_ioLock.
std::atomic<usb_dev_handle*> CUsbDevice::m_hDevice{nullptr};
CUsbDevice::TurnLock CUsbDevice::m_ioLock;

namespace {

constexpr int kConfiguration = 1;
constexpr int kInterface = 0;
constexpr int kDefaultReadTimeoutMs = 1000;

} // namespace

void CUsbDevice::TurnLock::lock() {
    std::unique_lock lock(mutex_);
    // Each locker draws the next ticket and waits until serving_ reaches it. With A holding ticket
    // 0 and B waiting on 1, A's unlock lets B in, and A locking again draws 2 and waits behind B.
    const std::uint64_t ticket = next_++;
    turn_.wait(lock, [&] { return serving_ == ticket; });
}

void CUsbDevice::TurnLock::unlock() {
    {
        std::lock_guard lock(mutex_);
        ++serving_;
    }
    // Every waiter checks its own ticket, so only waking them all is sure to wake the one whose
    // turn it is.
    turn_.notify_all();
}

CUsbDevice::CUsbDevice(const gaugelink::LinkSettings& settings, gaugelink::LinkReporter* reporter)
    : m_settings(settings), m_reporter(reporter) {}

CUsbDevice::~CUsbDevice() {
    Close();
}

struct usb_device* CUsbDevice::FindDevice(std::span<const commlib::core::UsbId> accepted) {
    std::lock_guard io(m_ioLock);
    return commlib::core::FindFirstDevice(accepted);
}

int CUsbDevice::Open(struct usb_device* device) {
    // A failed configuration or interface step leaves the handle set; do not leak it.
    Close();
    std::optional<gaugelink::LinkFailure> failure;
    {
        std::lock_guard io(m_ioLock);
        usb_dev_handle* handle = device ? usb_open(device) : nullptr;
        // The handle is stored before the configuration and interface steps, so a failure there
        // still leaves it for the next Close.
        m_hDevice = handle;
        if (!handle)
            failure = gaugelink::LinkFailure::NotOpened;
        else if (usb_set_configuration(handle, kConfiguration) < 0)
            failure = gaugelink::LinkFailure::NoConfiguration;
        else if (usb_claim_interface(handle, kInterface) < 0)
            failure = gaugelink::LinkFailure::NoInterface;
    }
    if (!failure)
        return 0;
    // The report comes after the lock: a box runs the event loop.
    if (m_reporter)
        m_reporter->Report(*failure);
    return -1;
}

int CUsbDevice::Read(char* buffer, int minTimeoutMs) {
    return ReadWithTimeout(buffer, ReadTimeoutMs(minTimeoutMs));
}

int CUsbDevice::ReadSlice(char* buffer, int timeoutMs) {
    return ReadWithTimeout(buffer, timeoutMs);
}

int CUsbDevice::ReadWithTimeout(char* buffer, int timeout) {
    std::lock_guard io(m_ioLock);
    usb_dev_handle* handle = m_hDevice;
    if (!handle) {
        m_nLastReadResult = -ENODEV;
        return -1;
    }
    std::memset(m_readBuffer, 0, sizeof m_readBuffer);
    // The read goes into the member buffer, so a failed read leaves the caller's buffer as it was.
    const int n = usb_bulk_read(handle, kReadEndpoint, m_readBuffer, kPacketSize, timeout);
    m_nLastReadResult = n;
    if (n < 0)
        return -1;
    const int count = std::min(n, kPacketSize);
    std::memcpy(buffer, m_readBuffer, std::size_t(count));
    buffer[count] = 0;
    return count;
}

int CUsbDevice::ReadTimeoutMs(int minTimeoutMs) const {
    const int configured = m_settings.readTimeoutMs;
    // A setting below 1 becomes 1000 ms, and then the longer of the two wins. A setting of 0 with
    // a minimum of 1000 gives 1000, and a setting of 3000 with a minimum of 1000 gives 3000.
    return std::max(configured < 1 ? kDefaultReadTimeoutMs : configured, minTimeoutMs);
}

bool CUsbDevice::LastReadTimedOut() const {
    // The -ENODEV stored for a missing handle does not count as a time-out.
    return m_nLastReadResult == -ETIMEDOUT;
}

int CUsbDevice::Write(int endpoint, const char* data, int length) {
    std::lock_guard io(m_ioLock);
    for (int attempt = 0; attempt < kMaxWriteAttempts; ++attempt) {
        usb_dev_handle* handle = m_hDevice;
        if (!handle)
            return -1;
        const int n = usb_bulk_write(handle, endpoint, data, length, kWriteTimeoutMs);
        // Linux reports a halted endpoint as -EPIPE or as nothing written.
        const bool stalled = n == -EPIPE || (n == 0 && length > 0);
        if (!stalled)
            return n < 0 ? -1 : n;
        // ClearHaltLocked is used because the lock is already held. ClearHalt would draw a second
        // ticket and wait behind itself forever.
        ClearHaltLocked(endpoint);
    }
    return -1;
}

int CUsbDevice::Reset() {
    std::lock_guard io(m_ioLock);
    usb_dev_handle* handle = m_hDevice;
    return handle ? usb_reset(handle) : 0;
}

int CUsbDevice::ClearHalt(int endpoint) {
    std::lock_guard io(m_ioLock);
    return ClearHaltLocked(endpoint);
}

int CUsbDevice::ClearHaltLocked(int endpoint) {
    usb_dev_handle* handle = m_hDevice;
    return handle ? usb_clear_halt(handle, unsigned(endpoint)) : 0;
}

int CUsbDevice::Close() {
    std::lock_guard io(m_ioLock);
    // The swap makes a later Close, from any object, find null and return 0.
    usb_dev_handle* handle = m_hDevice.exchange(nullptr);
    if (!handle)
        return 0;
    usb_release_interface(handle, kInterface);
    return usb_close(handle);
}

} // namespace gaugelink
