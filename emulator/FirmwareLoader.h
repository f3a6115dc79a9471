#pragma once
// The gauge's side of firmware uploads, as plug-ins of an emulated gauge.
//
// FirmwareLoader answers "init" of the firmware block protocol: it asks for
// each block with the next of its scripted requests ("OK 64", or anything
// else, e.g. "ERROR", which ends the transfer; an empty request is silence;
// the last request repeats), takes the blocks on the data endpoint, checks
// their 16-bit sums (a bad sum is answered "ERROR checksum") and answers
// "term" with its term reply. A block shorter than asked is the last.
//
// ReceiveRawStream is the gauge in its boot mode: it takes the raw bytes
// written on the data endpoint and, once it has leaveAfterBytes, leaves the
// bus as the gauge does when it restarts into its loader (a test plugs it in
// again).
#include "emulator/Gauge.h"

#include <memory>
#include <string>
#include <vector>

namespace gaugeemu {

class FirmwareLoader : public CommandHandler {
  public:
    explicit FirmwareLoader(std::vector<std::string> requests, int dataEndpoint = 0x06);

    bool OnCommand(Gauge& gauge, std::string_view command) override;

    void SetTermReply(std::string reply) { termReply_ = std::move(reply); }
    // The image bytes taken, the blocks as written (sums included).
    const std::string& Image() const { return image_; }
    const std::vector<std::string>& Blocks() const { return blocks_; }
    bool SumsGood() const { return sumsGood_; }
    bool Terminated() const { return terminated_; }

  private:
    void Ask(Gauge& gauge);
    bool OnBlock(Gauge& gauge, int endpoint, std::string_view bytes);

    std::vector<std::string> requests_;
    int dataEndpoint_;
    std::string termReply_ = "OK";
    std::size_t next_ = 0;
    int asked_ = -1; // bytes of the pending request; -1 none
    bool lastBlockSeen_ = false;
    std::string image_;
    std::vector<std::string> blocks_;
    bool sumsGood_ = true;
    bool terminated_ = false;
};

// Plugs a loader into the gauge and returns it.
std::shared_ptr<FirmwareLoader> AddFirmwareLoader(Gauge& gauge, std::vector<std::string> requests,
                                                  int dataEndpoint = 0x06);

// The bytes land in *received; leaveAfterBytes < 0: the gauge stays.
void ReceiveRawStream(Gauge& gauge, std::shared_ptr<std::string> received, int dataEndpoint = 0x06,
                      long leaveAfterBytes = -1);

} // namespace gaugeemu
