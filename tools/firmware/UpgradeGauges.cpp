/*
 * Maps a USB vendor and product pair to the gauge's upgrade row, and finds the first firmware
 * gauge on the bus to look its row up. The row then decides the endpoint, the boot image and the
 * handshake for the upgrade steps.
 */
#include "tools/firmware/UpgradeGauges.h"

#include "gaugelink/UsbDevice.h"

#include <usb.h>

namespace tools::firmware {

namespace {

constexpr const char* kEncryptedUpdate = "Zenta_USB_update_encrypted.bin";
constexpr const char* kUnencryptedUpdate = "Zenta_USB_update_unencrypted.bin";

constexpr UpgradeGauge kGauges[] = {
    {0x0451, 0x9001, 0x06, false, nullptr, Instructions::General},
    {0x0451, 0x9010, 0x01, false, kEncryptedUpdate, Instructions::Zenta},
    {0xB61D, 0x1000, 0x01, true, kUnencryptedUpdate, Instructions::Zenta},
    {0xB61D, 0x2000, 0x01, true, kUnencryptedUpdate, Instructions::Zenta},
    {0xB61D, 0x1001, 0x01, true, kUnencryptedUpdate, Instructions::ZentaPro},
};

} // namespace

UpgradeGauge UpgradeGaugeOf(int vendor, int product) {
    // The search is by exact vendor and product, and the first match wins.
    for (const UpgradeGauge& gauge : kGauges)
        if (gauge.vendor == vendor && gauge.product == product)
            return gauge;
    // An unknown pair keeps its own ids but gets endpoint 0x06, no handshake and a null boot
    // image, which means the default boot image.
    return {vendor, product, 0x06, false, nullptr, Instructions::General};
}

std::optional<UpgradeGauge> FindUpgradeGauge() {
    gaugelink::CUsbDevice usb;
    const struct usb_device* device = usb.FindDevice(gaugelink::kFirmwareGaugeIds);
    // When no device matches the firmware ids, there is no row at all, not a default one.
    if (!device)
        return std::nullopt;
    return UpgradeGaugeOf(device->descriptor.idVendor, device->descriptor.idProduct);
}

} // namespace tools::firmware
