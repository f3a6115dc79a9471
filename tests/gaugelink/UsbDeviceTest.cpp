// CUsbDevice against the emulator: finding, opening, reading, writing.
#include "gaugelink/UsbDevice.h"
#include "GaugeLinkFixture.h"
#include "app/core/OpenFailureMessage.h"

#include <usb.h>

#include <cerrno>
#include <cstring>

using gaugeemu::Only;

namespace {

// Drives CUsbDevice against the libusb emulator from the GaugeLinkTest fixture. The tests cover
// which vendor:product pairs each id table finds, which match wins across buses, read and write
// shapes and time-outs, stall retries, the boxes shown when opening fails, and the one static
// handle shared by all objects. The emulator records every libusb call in a transcript, which
// tests clear before the step under test and then filter by call name. ProductOf gives a found
// device's product id, or -1 for none.
int ProductOf(struct usb_device* d) {
    return d ? int(d->descriptor.idProduct) : -1;
}

} // namespace

class UsbDeviceTest : public GaugeLinkTest {};

TEST_F(UsbDeviceTest, FindsOnlyTheIdsAsked) {
    struct Case {
        int vendor, product;
        bool dataPages, firmwarePage;
    };
    // Each case adds one gauge and says whether the data table and the firmware table should find
    // it. For example, 0xB61D:0x9001 matches neither table, while 0x0451:0x9001 is found only by
    // the firmware table.
    const Case cases[] = {
        {0xFFFF, 0xA7D2, true, false},  {0xFFFF, 0x9010, true, false}, {0xB61D, 0x1000, true, true},
        {0xB61D, 0x2000, true, true},   {0xB61D, 0x1001, true, true},  {0xB61D, 0x9001, false, false},
        {0x0451, 0x9001, false, true},  {0x0451, 0x9010, false, true}, {0x0451, 0x1000, false, false},
        {0xFFFF, 0x1000, false, false},
    };
    for (const Case& c : cases) {
        // Resetting drops the previous case's gauge, so each search sees exactly one device.
        emu->Reset();
        emu->AddGauge(std::uint16_t(c.vendor), std::uint16_t(c.product));
        gaugelink::CUsbDevice usb;
        EXPECT_EQ(usb.FindDevice(gaugelink::kDataGaugeIds) != nullptr, c.dataPages)
            << std::hex << c.vendor << ":" << c.product;
        EXPECT_EQ(usb.FindDevice(gaugelink::kFirmwareGaugeIds) != nullptr, c.firmwarePage)
            << std::hex << c.vendor << ":" << c.product;
    }
    // Only the first five recorded calls are checked, and they must be the libusb setup sequence
    // in this order.
    const auto names = gaugeemu::Names(emu->Transcript());
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"usb_set_debug", "usb_init", "usb_find_busses", "usb_find_devices",
                                        "usb_get_busses"}));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(UsbDeviceTest, TakesTheFirstMatchInBusThenDeviceOrder) {
    // Three gauges sit on bus 3 and one on bus 1. In the default bus order the search reaches bus
    // 3 first, skips 0x1234:0x0001, which is in no table, and picks 0x2000. After SetBusOrder puts
    // bus 1 first, 0x9010 wins even though it was added last.
    emu->AddGauge(0x1234, 0x0001, 3);
    emu->AddGauge(0xB61D, 0x2000, 3);
    emu->AddGauge(0xFFFF, 0xA7D2, 3);
    emu->AddGauge(0xFFFF, 0x9010, 1);
    gaugelink::CUsbDevice usb;
    EXPECT_EQ(ProductOf(usb.FindDevice(gaugelink::kDataGaugeIds)), 0x2000);
    emu->SetBusOrder({1, 3});
    EXPECT_EQ(ProductOf(usb.FindDevice(gaugelink::kDataGaugeIds)), 0x9010);
}

TEST_F(UsbDeviceTest, NoGaugeFindsNothingAndShowsNothing) {
    emu->AddGauge(0x1234, 0x5678);
    gaugelink::CUsbDevice usb;
    EXPECT_EQ(usb.FindDevice(gaugelink::kDataGaugeIds), nullptr);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(UsbDeviceTest, ReadsOne64BytePacketFrom0x82WithTheConfiguredTimeOut) {
    gaugeemu::Gauge& g = AddDataGauge();
    struct Case {
        int readTimeout, minTimeout, expected;
    };
    // Each case traces the time-out choice. A read time-out of 0 or below falls back to 1000. 250
    // with no minimum stays 250. 300 with a minimum of 1000 is raised to 1000. 1500, already above
    // the minimum, stays 1500.
    for (Case c : {Case{0, 0, 1000}, Case{-5, 0, 1000}, Case{250, 0, 250}, Case{300, 1000, 1000},
                   Case{1500, 1000, 1500}}) {
        gaugelink::CUsbDevice usb(gaugelink::LinkSettings{.readTimeoutMs = c.readTimeout});
        ASSERT_EQ(usb.Open(usb.FindDevice(gaugelink::kDataGaugeIds)), 0);
        emu->ClearTranscript();
        char buffer[65];
        std::memset(buffer, 'x', sizeof buffer);
        // No packet is queued, so the read fails with -1 and must leave the buffer's first byte
        // untouched.
        EXPECT_EQ(usb.Read(buffer, c.minTimeout), -1);
        EXPECT_EQ(buffer[0], 'x') << "a failed read leaves the buffer as it was";
        const auto reads = Only(emu->Transcript(), "usb_bulk_read");
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].endpoint, 0x82);
        EXPECT_EQ(reads[0].size, 64);
        EXPECT_EQ(reads[0].timeout, c.expected);
    }
    gaugelink::CUsbDevice usb;
    ASSERT_EQ(usb.Open(usb.FindDevice(gaugelink::kDataGaugeIds)), 0);
    // A 10-byte packet returns 10 and is terminated at buffer[10]. A full 64-byte packet is
    // terminated at buffer[64], which is why the buffer holds 65 bytes.
    g.SendPacket("0123456789");
    char buffer[65];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(usb.Read(buffer), 10);
    EXPECT_EQ(std::string(buffer), "0123456789");
    EXPECT_EQ(buffer[10], 0);
    g.SendPacket(std::string(64, 'y'));
    EXPECT_EQ(usb.Read(buffer), 64);
    EXPECT_EQ(buffer[64], 0);
}

TEST_F(UsbDeviceTest, StalledWritesClearTheHaltAndTryFiveTimesAtMost) {
    gaugeemu::Gauge& g = AddDataGauge();
    gaugelink::CUsbDevice usb;
    ASSERT_EQ(usb.Open(usb.FindDevice(gaugelink::kDataGaugeIds)), 0);
    struct Case {
        int pipeStalls, zeroByteStalls, expected, clears;
    };
    // Each case traces the retry rule: every pipe stall or zero-byte stall costs one clear_halt
    // and one more try. So 1 stall, or 2 zero-byte stalls, still deliver all 12 bytes. 5 stalls,
    // or 2 plus 3, use up the five tries and return -1.
    for (Case c :
         {Case{5, 0, -1, 5}, Case{1, 0, 12, 1}, Case{0, 2, 12, 2}, Case{2, 3, -1, 5}, Case{0, 0, 12, 0}}) {
        emu->ClearTranscript();
        g.Fault().stallWrites = c.pipeStalls;
        g.Fault().zeroByteStalls = c.zeroByteStalls;
        EXPECT_EQ(usb.Write(0x02, "dir /dev/abc", 12), c.expected);
        const auto t = emu->Transcript();
        EXPECT_EQ(Only(t, "usb_clear_halt").size(), std::size_t(c.clears));
        // Every attempt, retries included, uses a 5000 write time-out.
        for (const auto& w : Only(t, "usb_bulk_write"))
            EXPECT_EQ(w.timeout, 5000);
        // Clearing the halt and the faults after each case keeps a leftover stall out of the next
        // case.
        usb.ClearHalt(0x02);
        g.Fault() = {};
    }
    EXPECT_EQ(usb.Write(0x02, "", 0), 0) << "a zero-length write is no stall";
    // A single time-out fails the write with -1, unlike a single stall, which is retried.
    g.Fault().writeTimeouts = 1;
    EXPECT_EQ(usb.Write(0x02, "x", 1), -1);
}

TEST_F(UsbDeviceTest, WithoutAnOpenDeviceNothingReachesLibusb) {
    gaugelink::CUsbDevice usb;
    char buffer[65] = "untouched";
    EXPECT_EQ(usb.Read(buffer), -1);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(usb.Write(0x02, "x", 1), -1);
    EXPECT_EQ(usb.Reset(), 0);
    EXPECT_EQ(usb.ClearHalt(0x02), 0);
    EXPECT_EQ(usb.Close(), 0);
    // The empty transcript shows none of these calls reached libusb, even though Reset, ClearHalt
    // and Close report 0.
    EXPECT_TRUE(emu->Transcript().empty());
}

TEST_F(UsbDeviceTest, OpenFailuresShowTheirBoxAndLeakNoHandle) {
    gaugeemu::Gauge& g = AddDataGauge();
    gaugelink::CUsbDevice usb({}, reporter);

    // A failed open returns -1 and leaves no handle open. Through the reporter passed in, it shows
    // one error box with the app's open-failure text.
    g.Fault().openFails = true;
    EXPECT_EQ(usb.Open(usb.FindDevice(gaugelink::kDataGaugeIds)), -1);
    EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, app::UsbOpenFailureMessage());
    EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
    // Without a reporter the same failure shows nothing.
    boxes.Clear();
    gaugelink::CUsbDevice silent;
    EXPECT_EQ(silent.Open(silent.FindDevice(gaugelink::kDataGaugeIds)), -1);
    EXPECT_TRUE(boxes.Calls().empty());
    g.Fault() = {};

    struct Case {
        bool config, claim;
        const char* text;
    };
    // Configuration and claim failures each show their own OK box. Unlike a failed open, they
    // leave the shared handle set, so IsOpen stays true until something closes it.
    for (Case c : {Case{true, false, "Error in setting configuration to USB device"},
                   Case{false, true, "Error in getting interface to USB device"}}) {
        boxes.Clear();
        g.Fault().configurationFails = c.config;
        g.Fault().claimFails = c.claim;
        EXPECT_EQ(usb.Open(usb.FindDevice(gaugelink::kDataGaugeIds)), -1);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, c.text);
        EXPECT_EQ(boxes.Calls()[0].type, MB_OK);
        EXPECT_TRUE(gaugelink::CUsbDevice::IsOpen()) << "the handle stays set until closed";
        g.Fault() = {};
    }
    // Opening again first closes what the failed step left.
    emu->ClearTranscript();
    EXPECT_EQ(usb.Open(usb.FindDevice(gaugelink::kDataGaugeIds)), 0);
    // The expected sequence shows the leftover interface released and the handle closed before the
    // fresh open, configure and claim.
    EXPECT_EQ(gaugeemu::Lifecycle(emu->Transcript()),
              (std::vector<std::string>{"usb_release_interface", "usb_close", "usb_open",
                                        "usb_set_configuration", "usb_claim_interface"}));
    EXPECT_EQ(usb.Close(), 0);
    EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
}

TEST_F(UsbDeviceTest, TheHandleIsSharedByAllObjects) {
    AddDataGauge();
    gaugelink::CUsbDevice opener;
    ASSERT_EQ(opener.Open(opener.FindDevice(gaugelink::kDataGaugeIds)), 0);
    {
        gaugelink::CUsbDevice other; // constructing forgets nothing
        EXPECT_TRUE(gaugelink::CUsbDevice::IsOpen());
        // This object never opened anything, yet its 16-byte write goes through the handle that
        // opener set.
        EXPECT_EQ(other.Write(0x02, "dir /dev/datalog", 16), 16);
    } // destroying any object closes the one connection
    // Leaving the scope destroyed only the inner object, and that alone closed the shared
    // connection while opener still exists.
    EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    EXPECT_EQ(gaugeemu::Lifecycle(emu->Transcript()).back(), "usb_close");
}
