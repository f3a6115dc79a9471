#pragma once
// Finding a gauge on the USB buses by a table of accepted ids.
#include <span>

struct usb_device;

namespace commlib::core {

struct UsbId {
    int vendor;
    int product;
};

// Rescans the buses; the first device, in bus order and then device order,
// whose vendor and product are a pair of the table; null when none is.
struct usb_device* FindFirstDevice(std::span<const UsbId> accepted);

} // namespace commlib::core
