#pragma once
// A page's hold on the gauge for one operation: open (and drain), send a
// command with one retry, end with a reset and close. Every operation (one
// listing, one downloaded or uploaded file) opens the gauge again.
#include "commlib/core/Drain.h"
#include "commlib/core/GaugeEndpoints.h"
#include "core/CString.h"
#include "gaugelink/UsbDevice.h"

#include <functional>

namespace gaugelink {

using commlib::core::kCommandEndpoint;
inline constexpr int kRetryReopenWaitMs = 500;

// Hears a drain of the connection as it goes: a page that drains on the
// window's thread keeps its window painted and says what it waits for.
struct DrainListener {
    std::function<void(std::size_t bytesSoFar)> onRead; // after every read of the drain
    std::function<void(commlib::core::DrainEnd)> onEnd; // once it is over
};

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
    // When open: reads off whatever the gauge still had to send, until it is
    // quiet (a read brings nothing), or gives it up when it still sends after
    // the settings' drainLimitMs: the operation then ends (reset and close),
    // as no reply could be told from what it sends. Quiet when not open.
    commlib::core::DrainEnd DrainGaugeInput();
    // Every drain tells the listener (the page's, for the window's thread).
    void SetDrainListener(DrainListener listener) { m_drainListener = std::move(listener); }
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

  private:
    DrainListener m_drainListener;
};

} // namespace gaugelink
