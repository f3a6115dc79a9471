#pragma once
// Live readings of a thickness gauge: "get thk" makes the gauge send its
// current reading, as the text the display shows followed by CR LF
// ("0.2534 IN\r\n", "UFLO\r\n", "Thickness Unavailable\r\n"; a flaw detector
// "GATE A,45.2% FSH\r\n"). The gauge also sends a reading unasked when the
// user presses its send key (Send). Readings may come cut into chunks
// smaller than a packet, and an end mark may follow them.
#include "emulator/Gauge.h"

#include <deque>
#include <memory>
#include <string>

namespace gaugeemu {

struct LiveReadingsSetup {
    std::deque<std::string> readings;    // answers to "get thk", in order; the last one repeats
    std::size_t chunkSize = kPacketSize; // bytes per packet of a reading
    bool endMark = false;                // the end mark after each reading, in a packet of its own
};

class LiveReadings : public CommandHandler {
  public:
    explicit LiveReadings(LiveReadingsSetup setup) : setup_(std::move(setup)) {}
    bool OnCommand(Gauge& gauge, std::string_view command) override;
    // The reading goes out as if the send key had been pressed (call under
    // the emulator's lock while the program reads).
    void Send(Gauge& gauge, const std::string& reading) const;
    int Requests() const { return requests_; }

  private:
    LiveReadingsSetup setup_;
    int requests_ = 0;
};

// Adds the live readings to the gauge and returns them.
std::shared_ptr<LiveReadings> AddLiveReadings(Gauge& gauge, LiveReadingsSetup setup);

} // namespace gaugeemu
