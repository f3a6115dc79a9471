#pragma once
// A page's hold on the gauge for one operation: open (and drain), send a
// command with one retry, end with a reset and close. Every operation (one
// listing, one downloaded or uploaded file) opens the gauge again.
#include "commlib/core/GaugeEndpoints.h"
#include "core/CString.h"
#include "gaugelink/UsbDevice.h"

#include <functional>

namespace gaugelink {

using commlib::core::kCommandEndpoint;
inline constexpr int kRetryReopenWaitMs = 500;

class GaugeConnection {
  public:
    // The link's settings and reporter, for its device (see CUsbDevice).
    GaugeConnection(const gaugelink::LinkSettings& settings, gaugelink::LinkReporter* reporter)
        : m_usbDevice(settings, reporter) {}

    // 1 when this connection has the gauge open afterwards, else 0. Searches
    // the data gauges' ids; shows no message of its own (CUsbDevice::Open may).
    int OpenGauge();
    // Tells the reporter that the gauge did not open, after a failed OpenGauge.
    void ReportNotOpened() const;
    // Reads until a read brings nothing: whatever the gauge still had to send.
    void DrainGaugeInput();
    // Reset and close when open.
    void CloseGauge();
    // The end of every operation: a reset, then CloseGauge (so two resets).
    void EndOperation();

    // Writes the command to 0x02; when that writes nothing, closes, waits
    // 500 ms, opens again and writes once more. waitAfterWriteMs follows each
    // write of the command; onRetry hears the first failure. The last write's
    // result: below 1 means the command was not sent.
    int SendCommand(const CString& command, int waitAfterWriteMs = 0,
                    const std::function<void()>& onRetry = nullptr);

    bool IsOpen() const { return m_bUsbOpen != 0; }
    bool IsNewProtocol() const { return m_bNewProtocol != 0; }
    CUsbDevice& Device() { return m_usbDevice; }
    const gaugelink::LinkSettings& Settings() const { return m_usbDevice.Settings(); }

    CUsbDevice m_usbDevice;
    int m_bUsbOpen = 0;
    int m_bNewProtocol = 0; // the last opened gauge is a newer gauge
};

} // namespace gaugelink
