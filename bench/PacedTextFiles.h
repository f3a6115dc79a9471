#pragma once
// The text files that the page benches read from the emulated gauge at
// full-speed USB pace: 2 MB and 20 MB of 64-byte lines in /dev/datalog.
#include "emulator/Emulator.h"
#include "emulator/Gauge.h"

#include <cstddef>
#include <string>
#include <utility>

namespace bench {

inline constexpr std::pair<const char*, std::size_t> kPacedTextFiles[] = {{"TXT2.CSV", 2u << 20},
                                                                          {"TXT20.CSV", 20u << 20}};

inline void PutPacedTextFiles(gaugeemu::Gauge& gauge) {
    std::string line(62, 'x');
    line += "\r\n";
    for (const auto& [name, size] : kPacedTextFiles) {
        std::string text;
        text.reserve(size);
        while (text.size() + line.size() <= size)
            text += line;
        gauge.Files().Put("/dev/datalog", name, "2D", text);
    }
}

// The page benches' gauge: a newer data gauge with the files, on a bus with
// real time-outs and full-speed USB pace, nothing recorded.
inline gaugeemu::Gauge& AddPacedGauge(gaugeemu::Emulator& emu) {
    emu.SetRecording(false);
    emu.SetTimeMode(gaugeemu::TimeMode::Real);
    emu.SetWirePacing(true);
    gaugeemu::Gauge& gauge = emu.AddGauge(0xFFFF, 0x9010);
    PutPacedTextFiles(gauge);
    return gauge;
}

} // namespace bench
