/*
 * Keeps one process-wide gauge USB device, a connected flag and a current gauge folder, and builds
 * connect, drain, write and close steps on them. ConnectAndDrain drains pending input only on a
 * fresh connection, and resets and closes if the drain gives up. SendCommand connects, then
 * writes; a write that does not send the whole command is retried once after a pause and a
 * reconnect.
 */
#include "GageConnection.h"

#include "GageClock.h"
#include "GageReply.h"
#include "Varnlink.h"

namespace varnlink {

namespace {

CGageUsbDevice g_gageDevice;
int g_bGageConnected = 0;
std::string g_currentGageDir = "/dev/datalog";

// Closes the connection when the library is unloaded.
struct GlobalDeviceLifetime {
    ~GlobalDeviceLifetime() { CloseGage(); }
} g_globalDeviceLifetime;

bool WriteWhole(const std::string& command) {
    const int length = int(command.size());
    // An empty command counts as a failure, as does a short write.
    return length > 0 &&
           g_gageDevice.Write(CGageUsbDevice::kCommandEndpoint, command.data(), length) == length;
}

} // namespace

struct usb_device* FindAcceptedGauge(CGageUsbDevice& device) {
    return device.FindDevice(kAcceptedGaugeIds);
}

CGageUsbDevice& GlobalDevice() {
    return g_gageDevice;
}

bool ConnectGage() {
    if (g_bGageConnected)
        return true;
    struct usb_device* device = FindAcceptedGauge(g_gageDevice);
    if (device && g_gageDevice.Open(device) == 0)
        g_bGageConnected = 1;
    return g_bGageConnected != 0;
}

void CloseGage() {
    g_gageDevice.Close();
    g_bGageConnected = 0;
}

void ResetAndCloseGage() {
    if (!g_bGageConnected)
        return;
    g_gageDevice.Reset();
    CloseGage();
}

int ConnectAndDrain() {
    // Skips the drain when already connected, so only a fresh connection is drained.
    if (g_bGageConnected)
        return GAGE_OK;
    if (!ConnectGage())
        return GAGE_ERR_NOT_CONNECTED;
    if (DrainInput(g_gageDevice) == commlib::core::DrainEnd::GivenUp) {
        ResetAndCloseGage();
        return GAGE_ERR_NO_RESPONSE;
    }
    return GAGE_OK;
}

bool WriteCommand(const std::string& command) {
    if (WriteWhole(command))
        return true;
    // Closing first clears the flag, so ConnectGage below really reopens the device.
    CloseGage();
    CurrentGageClock().SleepMs(kReconnectPauseMs);
    return ConnectGage() && WriteWhole(command);
}

int SendCommand(const std::string& command) {
    if (!ConnectGage())
        return GAGE_ERR_NOT_CONNECTED;
    return WriteCommand(command) ? GAGE_OK : GAGE_ERR_SEND_FAILED;
}

const std::string& CurrentGageDir() {
    return g_currentGageDir;
}

void SetCurrentGageDir(const char* dir) {
    g_currentGageDir = dir;
}

} // namespace varnlink
