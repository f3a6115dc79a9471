/*
 * Plays the gauge's side of firmware uploads. FirmwareLoader is a command handler. On "init" it
 * sends the first scripted request and installs a data sink that checks each block's sum, keeps
 * good data and asks again, until a short block and then "term" end the transfer.
 * "update"/"update_ubl" get the handshake reply. EnterBootMode installs a data handler that
 * gathers a raw boot image, then unplugs the gauge and may plug it back. ReceiveRawStream is a
 * separate sink that only collects bytes.
 */
#include "emulator/FirmwareLoader.h"

#include "emulator/Emulator.h"

#include <cstdlib>

namespace gaugeemu {

FirmwareLoader::FirmwareLoader(std::vector<std::string> requests, int dataEndpoint)
    : requests_(std::move(requests)), dataEndpoint_(dataEndpoint) {}

void FirmwareLoader::SetHandshakeReply(std::string reply, int delayMs) {
    handshakeReply_ = std::move(reply);
    handshakeDelayMs_ = delayMs;
}

void FirmwareLoader::EnterBootMode(Gauge& gauge, BootMode mode) {
    boot_ = mode;
    inBootMode_ = true;
    // Without a handshake the raw stream is taken at once; otherwise OnCommand arms it.
    rawArmed_ = !mode.afterHandshake;
    gauge.SetDataHandler(
        [this](Gauge& g, int endpoint, std::string_view bytes) { OnRawData(g, endpoint, bytes); });
}

void FirmwareLoader::OnRawData(Gauge& gauge, int endpoint, std::string_view bytes) {
    if (!inBootMode_ || !rawArmed_ || endpoint != dataEndpoint_)
        return;
    bootImage_.append(bytes);
    if (boot_.imageBytes < 0 || long(bootImage_.size()) < boot_.imageBytes)
        return;
    // The boot image is complete: the gauge restarts into its loader.
    inBootMode_ = false;
    rawArmed_ = false;
    ++restarts_;
    Emulator::Instance().Unplug(gauge);
    if (boot_.comesBack)
        Emulator::Instance().Plug(gauge);
}

bool FirmwareLoader::OnCommand(Gauge& gauge, std::string_view command) {
    if (command == "update" || command == "update_ubl") {
        if (!handshakeReply_.empty())
            gauge.SendPacket(handshakeReply_, handshakeDelayMs_);
        // Only a reply containing "ready" arms the raw stream, and only in boot mode; an empty
        // reply sends nothing and disarms it.
        rawArmed_ = inBootMode_ && handshakeReply_.find("ready") != std::string::npos;
        return true;
    }
    if (command != "init")
        return false;
    next_ = 0;
    lastBlockSeen_ = false;
    Ask(gauge);
    gauge.SetDataSink(
        [this](Gauge& g, int endpoint, std::string_view bytes) { return OnBlock(g, endpoint, bytes); });
    return true;
}

void FirmwareLoader::Ask(Gauge& gauge) {
    asked_ = -1;
    if (requests_.empty())
        return;
    // The index stops at the last request, which then repeats. For example, {"OK 64","ERROR"} asks
    // once and afterwards always answers "ERROR".
    const std::string& request = requests_[std::min(next_++, requests_.size() - 1)];
    if (request.empty())
        return;
    gauge.SendPacket(request);
    // Any request but "OK n" leaves asked_ at -1, so a block arriving after it is refused with
    // "ERROR block".
    if (request.starts_with("OK "))
        asked_ = std::atoi(request.c_str() + 3);
}

bool FirmwareLoader::OnBlock(Gauge& gauge, int endpoint, std::string_view bytes) {
    if (endpoint == kCommandEndpoint) {
        if (bytes != "term")
            return true;
        terminated_ = true;
        if (!termReply_.empty())
            gauge.SendPacket(termReply_);
        // Returning false hands the command endpoint back to the handlers; other commands are
        // swallowed while the sink is set.
        return false;
    }
    if (endpoint != dataEndpoint_)
        return true;
    blocks_.emplace_back(bytes);
    if (observer_)
        observer_(int(blocks_.size()) - 1, bytes);
    // A block needs a pending request, must not follow the last block, needs its two sum bytes and
    // may carry at most the asked number of data bytes. An error keeps the sink but clears asked_,
    // so no further request is sent.
    if (asked_ < 0 || lastBlockSeen_ || bytes.size() < 2 || bytes.size() > std::size_t(asked_) + 2) {
        sumsGood_ = false;
        gauge.SendPacket("ERROR block");
        asked_ = -1;
        return true;
    }
    const std::string_view data = bytes.substr(0, bytes.size() - 2);
    unsigned sum = 0;
    for (unsigned char c : data)
        sum += c;
    // The last two bytes hold the sum, high byte first: data "AB" (0x41+0x42) must end in 0x00
    // 0x83.
    const unsigned sent = (unsigned(static_cast<unsigned char>(bytes[bytes.size() - 2])) << 8) |
                          static_cast<unsigned char>(bytes.back());
    if ((sum & 0xFFFF) != sent) {
        sumsGood_ = false;
        gauge.SendPacket("ERROR checksum");
        asked_ = -1;
        return true;
    }
    image_.append(data);
    if (data.size() < std::size_t(asked_)) {
        lastBlockSeen_ = true; // the image is complete: wait for "term"
        asked_ = -1;
        return true;
    }
    Ask(gauge);
    return true;
}

std::shared_ptr<FirmwareLoader> AddFirmwareLoader(Gauge& gauge, std::vector<std::string> requests,
                                                  int dataEndpoint) {
    auto loader = std::make_shared<FirmwareLoader>(std::move(requests), dataEndpoint);
    gauge.AddHandler(loader);
    return loader;
}

void ReceiveRawStream(Gauge& gauge, std::shared_ptr<std::string> received, int dataEndpoint,
                      long leaveAfterBytes) {
    // Both callbacks share this flag. The end callback also runs on EndSession, where the flag is
    // still false and the gauge stays plugged in.
    auto leaving = std::make_shared<bool>(false);
    gauge.SetDataSink(
        [=](Gauge&, int endpoint, std::string_view bytes) {
            if (endpoint != dataEndpoint)
                return true;
            received->append(bytes);
            *leaving = leaveAfterBytes >= 0 && long(received->size()) >= leaveAfterBytes;
            return !*leaving;
        },
        [=](Gauge& g) {
            // Leaving from here, after the sink has returned.
            if (*leaving)
                Emulator::Instance().Unplug(g);
        });
}

} // namespace gaugeemu
