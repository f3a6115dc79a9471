#include "GageUsbDevice.h"

#include "GageClock.h"

#include <usb.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace varnlink {

usb_dev_handle* CGageUsbDevice::s_hDevice = nullptr;

namespace {

// Runs attempt until it succeeds or 10 whole seconds have passed since the
// first try; the last failure is left in lastResult. A try that fails sooner
// than its time-out (a stall, a lost device) waits out the rest, so a dead
// endpoint costs a hundred tries, not a busy loop.
template <class Attempt, class Succeeded>
int RetryForTenSeconds(Attempt attempt, Succeeded succeeded, int& lastResult) {
    auto& clock = varnlink::CurrentGageClock();
    const std::int64_t startSecond = clock.NowMs() / 1000;
    for (;;) {
        const std::int64_t tryStart = clock.NowMs();
        const int result = attempt();
        if (succeeded(result))
            return result;
        lastResult = result;
        const std::int64_t now = clock.NowMs();
        if (now / 1000 - startSecond >= CGageUsbDevice::kRetryLimitSeconds)
            return -1;
        const std::int64_t spent = now - tryStart;
        if (spent < CGageUsbDevice::kTryTimeoutMs)
            clock.SleepMs(int(CGageUsbDevice::kTryTimeoutMs - spent));
    }
}

} // namespace

struct usb_device* CGageUsbDevice::FindDevice(std::span<const commlib::core::UsbId> accepted) {
    return commlib::core::FindFirstDevice(accepted);
}

int CGageUsbDevice::Open(struct usb_device* device) {
    Close(); // never leak a handle an earlier open left
    if (!device)
        return -1;
    usb_dev_handle* handle = usb_open(device);
    if (!handle)
        return -1;
    if (usb_set_configuration(handle, 1) < 0 || usb_claim_interface(handle, 0) < 0) {
        usb_close(handle);
        return -1;
    }
    s_hDevice = handle;
    return 0;
}

int CGageUsbDevice::Read(char* buffer) {
    if (!s_hDevice)
        return -1;
    std::memset(m_readBuffer, 0, sizeof m_readBuffer);
    int lastResult = 0;
    const int n = RetryForTenSeconds(
        [&] { return usb_bulk_read(s_hDevice, kReadEndpoint, m_readBuffer, kPacketSize, kTryTimeoutMs); },
        [](int result) { return result >= 0; }, lastResult);
    if (n < 0) {
        m_lastReadTimedOut = lastResult == -ETIMEDOUT;
        return -1;
    }
    // A read never hands back more than it asked for, whatever the driver says.
    const int count = std::min(n, kPacketSize);
    std::memcpy(buffer, m_readBuffer, std::size_t(count));
    buffer[count] = '\0';
    return count;
}

int CGageUsbDevice::Write(int endpoint, const char* data, int length) {
    if (!s_hDevice)
        return -1;
    int lastResult = 0;
    // A stall may also show as 0 bytes written for a non-empty write.
    return RetryForTenSeconds(
        [&] { return usb_bulk_write(s_hDevice, endpoint, data, length, kTryTimeoutMs); },
        [&](int result) { return result > 0 || (result == 0 && length == 0); }, lastResult);
}

void CGageUsbDevice::Reset() {
    if (s_hDevice)
        usb_reset(s_hDevice);
}

void CGageUsbDevice::Close() {
    if (!s_hDevice)
        return;
    usb_release_interface(s_hDevice, 0);
    usb_close(s_hDevice);
    s_hDevice = nullptr;
}

} // namespace varnlink
