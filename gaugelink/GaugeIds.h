#pragma once
// The USB identities the pages search for, in the argument order of
// CUsbDevice::FindDevice: vendor A with two products, vendor B with three.

struct UsbDeviceIds {
    int vendorA;
    int productA1;
    int productA2;
    int vendorB;
    int productB1;
    int productB2;
    int productB3;
};

// The data pages: file transfer, terminal, user velocity, live readings.
inline constexpr UsbDeviceIds kDataGaugeIds{0xFFFF, 0xA7D2, 0x9010, 0xB61D, 0x1000, 0x2000, 0x1001};
// The firmware upgrade page: the gauges in boot mode and the newer gauges.
inline constexpr UsbDeviceIds kFirmwareGaugeIds{0x0451, 0x9001, 0x9010, 0xB61D, 0x1000, 0x2000, 0x1001};

// The older gauge is product 0xA7D2; every other data-page product is a newer
// gauge, which has storages and folders.
constexpr bool IsNewerGaugeProduct(int productId) {
    return productId == 0x1000 || productId == 0x9010 || productId == 0x2000 || productId == 0x1001;
}
