/*
 * Answers "get thk" from the queued readings and counts each request. Send adds CR LF, cuts the
 * text into packets and, if endMark is set, adds the end mark in a packet of its own.
 */
#include "emulator/LiveReadings.h"

#include <algorithm>

namespace gaugeemu {

bool LiveReadings::OnCommand(Gauge& gauge, std::string_view command) {
    if (command != "get thk")
        return false;
    ++requests_;
    // An empty queue still counts the request and claims the command, but sends nothing.
    if (setup_.readings.empty())
        return true;
    const std::string reading = setup_.readings.front();
    if (setup_.readings.size() > 1)
        setup_.readings.pop_front();
    Send(gauge, reading);
    return true;
}

void LiveReadings::Send(Gauge& gauge, const std::string& reading) const {
    const std::string text = reading + "\r\n";
    // The chunk size is clamped to between 1 and kPacketSize, so a chunk size of 0 gives 1-byte
    // packets; with 4, "UFLO\r\n" goes out as "UFLO" then "\r\n".
    const std::size_t step = std::max<std::size_t>(1, std::min(setup_.chunkSize, kPacketSize));
    for (std::size_t at = 0; at < text.size(); at += step)
        gauge.SendPacket(text.substr(at, step));
    if (setup_.endMark)
        gauge.SendPacket(kEndMark);
}

std::shared_ptr<LiveReadings> AddLiveReadings(Gauge& gauge, LiveReadingsSetup setup) {
    auto readings = std::make_shared<LiveReadings>(std::move(setup));
    gauge.AddHandler(readings);
    return readings;
}

} // namespace gaugeemu
