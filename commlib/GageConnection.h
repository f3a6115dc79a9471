#pragma once
// The library's one global connection to a data gauge, the gauge folder of
// its listing and file reads, and the command write with its one reconnect.
#include "GageUsbDevice.h"

#include <array>
#include <string>

namespace varnlink {

// The gauges the library accepts: the data gauge, in either mode, and the newer gauge.
inline constexpr std::array<commlib::core::UsbId, 3> kAcceptedGaugeIds{
    {{0xFFFF, 0xA7D2}, {0xFFFF, 0x9010}, {0xB61D, 0x1000}}};
inline constexpr int kReconnectPauseMs = 500;
using commlib::core::kMaxCommandLength;

// The first accepted gauge on the buses, or null.
struct usb_device* FindAcceptedGauge(CGageUsbDevice& device);

CGageUsbDevice& GlobalDevice();
// Finds and opens a gauge unless connected; true when connected afterwards.
bool ConnectGage();
// Closes an open connection.
void CloseGage();
// Resets and closes an open connection.
void ResetAndCloseGage();
// Connects and drains stale input when no connection is open (an open
// connection is used as it is): GAGE_OK when connected afterwards, -1001
// when no gauge connects, -1004 when the gauge did not stop sending within
// the drain's limit (the connection is then reset and closed: its replies
// could not be told from what it still sends).
int ConnectAndDrain();

// Writes a whole command to the command endpoint; when that fails: close,
// pause 500 ms, reconnect and write once more. True when written.
bool WriteCommand(const std::string& command);
// Connects when needed, then WriteCommand: GAGE_OK, -1001 or -1003.
int SendCommand(const std::string& command);

const std::string& CurrentGageDir();
void SetCurrentGageDir(const char* dir);

} // namespace varnlink
