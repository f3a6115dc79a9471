#pragma once
// The USB identities the pages search for.
#include "commlib/core/BusMatch.h"

#include <array>

namespace gaugelink {

// The data pages: file transfer, terminal, user velocity, live readings.
inline constexpr std::array<commlib::core::UsbId, 5> kDataGaugeIds{
    {{0xFFFF, 0xA7D2}, {0xFFFF, 0x9010}, {0xB61D, 0x1000}, {0xB61D, 0x2000}, {0xB61D, 0x1001}}};
// The firmware upgrade page: the gauges in boot mode and the newer gauges.
inline constexpr std::array<commlib::core::UsbId, 5> kFirmwareGaugeIds{
    {{0x0451, 0x9001}, {0x0451, 0x9010}, {0xB61D, 0x1000}, {0xB61D, 0x2000}, {0xB61D, 0x1001}}};

// The older gauge is product 0xA7D2; every other data-page product is a newer
// gauge, which has storages and folders.
constexpr bool IsNewerGaugeProduct(int productId) {
    return productId == 0x1000 || productId == 0x9010 || productId == 0x2000 || productId == 0x1001;
}

} // namespace gaugelink
