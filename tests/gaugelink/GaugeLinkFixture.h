#pragma once
// What every gauge-link test stands on: an empty emulated bus with instant
// time-outs, a fresh application object with the default settings, the
// program's reporter (its boxes in that application's language), a manual
// clock that records the waits, and scripted message boxes.
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "gaugelink/UsbDevice.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GaugeLinkTest : public ::testing::Test {
  protected:
    gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};
    platform::ScriptedMessageBoxes boxes;
    quorixs::AppLinkReporter appReporter;
    gaugelink::LinkReporter* reporter = &appReporter;

    // No test leaves the class-wide connection to the next.
    void TearDown() override { gaugelink::CUsbDevice().Close(); }

    gaugeemu::Gauge& AddDataGauge(int product = 0x9010) {
        return emu->AddGauge(0xFFFF, std::uint16_t(product));
    }

    // The bulk writes to an endpoint, as sent.
    std::vector<std::string> Writes(int endpoint = 0x02) {
        return gaugeemu::BulkWrites(emu->Transcript(), endpoint);
    }

    // The connection's steps in order: enumeration left out, each run of reads
    // as one "read", each write with its bytes.
    std::vector<std::string> Steps() {
        std::vector<std::string> out;
        for (const auto& c : emu->Transcript()) {
            if (c.name == "usb_bulk_read") {
                if (out.empty() || out.back() != "read")
                    out.push_back("read");
            } else if (c.name == "usb_bulk_write") {
                out.push_back("write " + c.bytes);
            } else if (c.name != "usb_set_debug" && c.name != "usb_init" && c.name != "usb_find_busses" &&
                       c.name != "usb_find_devices" && c.name != "usb_get_busses") {
                out.push_back(c.name);
            }
        }
        return out;
    }

    std::vector<platform::ManualClock::Wait> Sleeps() {
        std::vector<platform::ManualClock::Wait> out;
        for (const auto& w : clock.Waits())
            if (w.kind == platform::ManualClock::Wait::Sleep)
                out.push_back(w);
        return out;
    }
};

inline platform::ManualClock::Wait SleepOf(std::int64_t ms) {
    return {platform::ManualClock::Wait::Sleep, ms};
}
inline platform::ManualClock::Wait BusyWaitOf(std::int64_t us) {
    return {platform::ManualClock::Wait::BusyWait, us};
}
