// Set-up of the preloaded emulator from the environment, so a real program
// runs against an emulated gauge:
//   QUORIX_EMULATOR_STORE=<folder>   the gauge's file store: <folder>/dev/datalog/A.CSV is
//                                    "/dev/datalog" "A.CSV"; uploads are written back there
//   QUORIX_EMULATOR_DEVICES=ffff:9010[,vvvv:pppp...]  the gauges plugged in (default ffff:9010)
//   QUORIX_EMULATOR_TIMEOUTS=real|instant             time-outs (default real)
//   QUORIX_EMULATOR_PACING=usb|none                   usb: replies at full-speed USB pace (default none)
//   QUORIX_EMULATOR_TRANSCRIPT=<file>                 every call appended as a line
//   QUORIX_EMULATOR_ENDMARK=own|glued|none            where text replies put 0xFF 0xFF (default own)
//   QUORIX_EMULATOR_PACKING=stream|line               how a listing is cut (default stream)
//   QUORIX_EMULATOR_CUT_AFTER=<bytes>                 every reply stalls after that many bytes (default none)
#include "emulator/Emulator.h"
#include "emulator/ToolCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

__attribute__((constructor)) void ConfigureFromEnvironment() {
    auto& emu = gaugeemu::Emulator::Instance();
    emu.Reset();
    emu.SetRecording(false);
    emu.SetTimeMode(Env("QUORIX_EMULATOR_TIMEOUTS") == "instant" ? gaugeemu::TimeMode::Instant
                                                                 : gaugeemu::TimeMode::Real);
    emu.SetWirePacing(Env("QUORIX_EMULATOR_PACING") == "usb");
    emu.SetTranscriptFile(Env("QUORIX_EMULATOR_TRANSCRIPT"));
    std::string devices = Env("QUORIX_EMULATOR_DEVICES");
    if (devices.empty())
        devices = "ffff:9010";
    const std::string store = Env("QUORIX_EMULATOR_STORE");
    std::size_t p = 0;
    while (p <= devices.size()) {
        const std::size_t comma = std::min(devices.find(',', p), devices.size());
        const std::string item = devices.substr(p, comma - p);
        unsigned vendor = 0, product = 0;
        if (std::sscanf(item.c_str(), "%x:%x", &vendor, &product) == 2) {
            auto& gauge = emu.AddGauge(std::uint16_t(vendor), std::uint16_t(product));
            const std::string mark = Env("QUORIX_EMULATOR_ENDMARK");
            gauge.SetEndMark(mark == "glued"  ? gaugeemu::EndMark::Glued
                             : mark == "none" ? gaugeemu::EndMark::None
                                              : gaugeemu::EndMark::OwnPacket);
            gauge.SetPacking(Env("QUORIX_EMULATOR_PACKING") == "line" ? gaugeemu::Packing::PerLine
                                                                      : gaugeemu::Packing::Stream);
            if (const std::string cut = Env("QUORIX_EMULATOR_CUT_AFTER"); !cut.empty())
                gauge.Fault().cutReplyAfterBytes = std::strtol(cut.c_str(), nullptr, 10);
            gaugeemu::AddToolCommands(gauge);
            if (!store.empty() && !gauge.Files().LoadFromDisk(store))
                std::fprintf(stderr, "gauge emulator: %s is not a folder\n", store.c_str());
        } else if (!item.empty()) {
            std::fprintf(stderr, "gauge emulator: device \"%s\" is not vendor:product in hex\n",
                         item.c_str());
        }
        p = comma + 1;
    }
}

} // namespace
