/*
 * Scans libusb's buses for the first device whose vendor and product pair is in a table.
 */
#include "commlib/core/BusMatch.h"

#include <usb.h>

#include <algorithm>

namespace commlib::core {

struct usb_device* FindFirstDevice(std::span<const UsbId> accepted) {
    // Every call reinitialises libusb and rescans, so a gauge plugged in since the last call is
    // found; an empty table finds nothing.
    usb_set_debug(0);
    usb_init();
    usb_find_busses();
    usb_find_devices();
    for (struct usb_bus* bus = usb_get_busses(); bus; bus = bus->next) {
        for (struct usb_device* dev = bus->devices; dev; dev = dev->next) {
            const int vendor = dev->descriptor.idVendor;
            const int product = dev->descriptor.idProduct;
            if (std::any_of(accepted.begin(), accepted.end(),
                            [&](const UsbId& id) { return id.vendor == vendor && id.product == product; }))
                return dev;
        }
    }
    return nullptr;
}

} // namespace commlib::core
