#pragma once
// What every library test stands on: an empty emulated bus with instant
// time-outs whose waits move a manual clock, installed in the library; no
// connection and the default gauge folder before and after each test.
#include "ClockHook.h"
#include "Varnlink.h"
#include "emulator/Emulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class VarnlinkTest : public ::testing::Test {
  protected:
    gaugeemu::ScopedEmulator emu;
    ManualGageClock clock;

    void SetUp() override {
        VarnlinkTestSetClock(&clock);
        emu->SetWaitHook([this](int ms) { clock.Advance(ms); });
    }
    void TearDown() override {
        CloseUSB();
        SelectGageDirDev();
        VarnlinkTestSetClock(nullptr);
    }

    gaugeemu::Gauge& AddDataGauge(int product = 0x9010) {
        return emu->AddGauge(0xFFFF, std::uint16_t(product));
    }

    // The bulk writes to an endpoint, as sent (failed tries included).
    std::vector<std::string> Writes(int endpoint = 0x02) {
        return gaugeemu::BulkWrites(emu->Transcript(), endpoint);
    }
    std::string Joined(const std::vector<std::string>& parts) {
        std::string all;
        for (const auto& p : parts)
            all += p;
        return all;
    }

    // The connection's steps in order: enumeration left out, each run of reads
    // as one "read", each run of tries of one write as one "write <bytes>".
    std::vector<std::string> Steps() {
        std::vector<std::string> out;
        for (const auto& c : emu->Transcript()) {
            std::string step;
            if (c.name == "usb_bulk_read")
                step = "read";
            else if (c.name == "usb_bulk_write")
                step = "write " + c.bytes;
            else if (c.name != "usb_set_debug" && c.name != "usb_init" && c.name != "usb_find_busses" &&
                     c.name != "usb_find_devices" && c.name != "usb_get_busses")
                step = c.name;
            if (!step.empty() && (out.empty() || out.back() != step || step.starts_with("usb_")))
                out.push_back(step);
        }
        return out;
    }
    int Count(const std::string& name) { return int(gaugeemu::Only(emu->Transcript(), name).size()); }
};

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};
