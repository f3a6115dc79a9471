#pragma once
// The gauges the upgrade talks to, one row each: a gauge in its boot mode
// (vendor 0x0451) or a newer gauge (vendor 0xB61D). The row says which bulk
// OUT endpoint takes the image, which boot image the gauge needs and whether
// it wants the "update"/"ready" handshake first.
#include <optional>

namespace tools::firmware {

// Which instruction texts the page shows for the gauge.
enum class Instructions { General, Zenta, ZentaPro };

struct UpgradeGauge {
    int vendor;
    int product;
    int dataEndpoint;
    bool newer;            // the "update"/"ready" handshake before any image
    const char* bootImage; // in the application folder; null: the default boot image
    Instructions instructions;
};

inline constexpr const char* kDefaultBootImage = "morvaboot.bin";

// The row of a device; an unknown one is treated as the first gauges were
// (endpoint 0x06, the default boot image, no handshake).
UpgradeGauge UpgradeGaugeOf(int vendor, int product);

// The first upgrade gauge on the bus, found without opening it. Its device
// object closes the shared connection when done, as every step's does: call
// it only while no page holds the gauge.
std::optional<UpgradeGauge> FindUpgradeGauge();

} // namespace tools::firmware
