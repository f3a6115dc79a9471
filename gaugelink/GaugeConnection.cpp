/*
 * Opens, drains, writes to and closes the gauge through CUsbDevice. m_bUsbOpen and m_bNewProtocol
 * are the state that every other method tests. OpenGauge does nothing when the gauge is already
 * open. SendCommand may close the gauge and open it again once. A drain that gives up and
 * EndOperation both leave the gauge closed.
 */
#include "gaugelink/GaugeConnection.h"

#include "core/Clock.h"
#include "gaugelink/GaugeProtocol.h"

#include <usb.h>

namespace gaugelink {

int GaugeConnection::OpenGauge() {
    if (m_bUsbOpen)
        return m_bUsbOpen;
    struct usb_device* device = m_usbDevice.FindDevice(kDataGaugeIds);
    if (!device)
        return 0;
    if (m_usbDevice.Open(device) != 0)
        return 0;
    m_bUsbOpen = 1;
    // This is set again on every open, from the found device's product id.
    m_bNewProtocol = IsNewerGaugeProduct(device->descriptor.idProduct) ? 1 : 0;
    return 1;
}

void GaugeConnection::ReportNotOpened() const {
    if (gaugelink::LinkReporter* reporter = m_usbDevice.Reporter())
        reporter->Report(gaugelink::LinkFailure::NotOpened);
}

commlib::core::DrainEnd GaugeConnection::DrainGaugeInput() {
    using commlib::core::DrainEnd;
    if (!m_bUsbOpen)
        return DrainEnd::Quiet;
    // Until the pipe is quiet: a failed read, or empty packets only for a read time-out.
    char buffer[CUsbDevice::kReadBufferSize];
    // Each read waits the device's read time-out (minimum 0). drainLimitMs bounds the whole drain,
    // and onRead hears every read.
    const DrainEnd end = commlib::core::DrainUntilQuiet(
        [&] { return m_usbDevice.Read(buffer); }, std::chrono::milliseconds(m_usbDevice.ReadTimeoutMs(0)),
        std::chrono::milliseconds(Settings().drainLimitMs), LinkClockNow, m_drainListener.onRead);
    // A gauge that keeps sending is closed here, so the caller sees IsOpen() false afterwards.
    if (end == DrainEnd::GivenUp)
        EndOperation();
    if (m_drainListener.onEnd)
        m_drainListener.onEnd(end);
    return end;
}

void GaugeConnection::CloseGauge() {
    if (!m_bUsbOpen)
        return;
    m_usbDevice.Reset();
    m_usbDevice.Close();
    m_bUsbOpen = 0;
}

void GaugeConnection::EndOperation() {
    m_usbDevice.Reset();
    CloseGauge();
}

int GaugeConnection::SendCommand(const CString& command, int waitAfterWriteMs,
                                 const std::function<void()>& onRetry) {
    platform::Clock& clock = platform::CurrentClock();
    auto pause = [&](int ms) {
        if (ms > 0)
            clock.SleepMs(ms);
    };
    int sent = m_usbDevice.Write(kCommandEndpoint, command.c_str(), command.GetLength());
    pause(waitAfterWriteMs);
    // A write of at least one byte counts as sent. Only 0 or a negative result leads to the retry.
    if (sent >= 1)
        return sent;
    if (onRetry)
        onRetry();
    // Closing first clears m_bUsbOpen, so OpenGauge really searches and opens again rather than
    // returning early.
    CloseGauge();
    clock.SleepMs(kRetryReopenWaitMs);
    if (!OpenGauge())
        return sent;
    sent = m_usbDevice.Write(kCommandEndpoint, command.c_str(), command.GetLength());
    pause(waitAfterWriteMs);
    return sent;
}

} // namespace gaugelink
