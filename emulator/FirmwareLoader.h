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
// A newer gauge first hears "update" or "update_ubl" and answers with its
// handshake reply ("ready" unless set). In boot mode the gauge also takes
// the raw stream of a boot image on the data endpoint: a newer gauge only
// after its handshake, a gauge in its boot mode (vendor 0x0451) at once.
// Once the whole boot image has come the gauge restarts into its loader: it
// leaves the bus and is back at once under a new device number (or stays
// away, as a gauge that never comes up again).
//
// ReceiveRawStream is the simpler boot mode of the library's tests: it takes
// the raw bytes written on the data endpoint and, once it has
// leaveAfterBytes, leaves the bus as the gauge does when it restarts into
// its loader (a test plugs it in again).
#include "emulator/Gauge.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gaugeemu {

// How a gauge in boot mode takes its boot image.
struct BootMode {
    bool afterHandshake = false; // a newer gauge: only once "update"/"update_ubl" was answered "ready"
    long imageBytes = -1;        // the boot image's size: then the gauge restarts; -1 never
    bool comesBack = true;       // after the restart the gauge is on the bus again
};

class FirmwareLoader : public CommandHandler {
  public:
    explicit FirmwareLoader(std::vector<std::string> requests, int dataEndpoint = 0x06);

    bool OnCommand(Gauge& gauge, std::string_view command) override;

    void SetTermReply(std::string reply) { termReply_ = std::move(reply); }
    // The answer to "update" and "update_ubl" (empty: silence), ready after
    // delayMs (reads that time out meanwhile bring nothing).
    void SetHandshakeReply(std::string reply, int delayMs = 0);
    void EnterBootMode(Gauge& gauge, BootMode mode);
    // Hears every block taken (its number from 0, the bytes with the sum).
    void SetBlockObserver(std::function<void(int block, std::string_view bytes)> observer) {
        observer_ = std::move(observer);
    }

    // The image bytes taken, the blocks as written (sums included).
    const std::string& Image() const { return image_; }
    const std::vector<std::string>& Blocks() const { return blocks_; }
    bool SumsGood() const { return sumsGood_; }
    bool Terminated() const { return terminated_; }
    // The raw stream of the boot image as taken; the restarts so far.
    const std::string& BootImage() const { return bootImage_; }
    int Restarts() const { return restarts_; }

  private:
    void Ask(Gauge& gauge);
    bool OnBlock(Gauge& gauge, int endpoint, std::string_view bytes);
    void OnRawData(Gauge& gauge, int endpoint, std::string_view bytes);

    std::vector<std::string> requests_;
    int dataEndpoint_;
    std::string termReply_ = "OK";
    std::string handshakeReply_ = "ready";
    int handshakeDelayMs_ = 0;
    std::size_t next_ = 0;
    int asked_ = -1; // bytes of the pending request; -1 none
    bool lastBlockSeen_ = false;
    std::string image_;
    std::vector<std::string> blocks_;
    bool sumsGood_ = true;
    bool terminated_ = false;
    std::function<void(int, std::string_view)> observer_;
    BootMode boot_;
    bool inBootMode_ = false;
    bool rawArmed_ = false;
    std::string bootImage_;
    int restarts_ = 0;
};

// Plugs a loader into the gauge and returns it.
std::shared_ptr<FirmwareLoader> AddFirmwareLoader(Gauge& gauge, std::vector<std::string> requests,
                                                  int dataEndpoint = 0x06);

// The bytes land in *received; leaveAfterBytes < 0: the gauge stays.
void ReceiveRawStream(Gauge& gauge, std::shared_ptr<std::string> received, int dataEndpoint = 0x06,
                      long leaveAfterBytes = -1);

} // namespace gaugeemu
