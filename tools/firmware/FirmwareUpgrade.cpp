/*
 * Carries out a gauge firmware upgrade over USB and reports through an UpgradeSink. Run first
 * loads the chosen image. A tagged image goes straight through the block protocol. Otherwise the
 * boot image is streamed raw, the gauge is given time to restart into its loader, and the chosen
 * image follows by blocks. The block protocol sends "init", answers each "OK n" with n image bytes
 * plus a 16-bit sum, and ends with "term". Each step searches for the gauge itself and opens its
 * own CUsbDevice and its own debug log in log_, and closes both when it ends.
 */
#include "tools/firmware/FirmwareUpgrade.h"

#include "app/core/StringIds.h"
#include "core/Clock.h"
#include "core/FormatText.h"
#include "gaugelink/GaugeConnection.h"
#include "gaugelink/UsbDevice.h"
#include "tools/firmware/BlockProtocol.h"
#include "tools/firmware/FirmwareImage.h"

#include <usb.h>

#include <cstring>

namespace tools::firmware {

// The two block steps, as the start handler uses them.
struct BlockStep {
    const char* logName;
    const char* fileLine;
    // When true, the step finds the gauge and opens its log before loading the image, and sets
    // busy after both. When false, it loads the image first, shows the downloading status, sets
    // busy and only then searches.
    bool searchBeforeImageChecks;
    // Adds the failed status to the box when no gauge is found.
    bool failedStatusWithoutGauge;
    bool downloadingStatus; // "Downloading file %s" before the transfer
    bool handshake;         // newer gauges: "update"/"update_ubl" and "ready"
    // Applied after any handshake and before "init".
    int pauseBeforeInitMs;
    // The largest n accepted in "OK n". It also bounds how many bytes one block reads.
    int largestBlock;
    // When true, Terminate busy-waits for waitBeforeTermUs before it sends "term".
    bool waitBeforeTerm;
};

namespace {

// Used for a tagged image sent alone. It uses debug.log, searches first, handshakes on newer
// gauges, pauses, sends 62-byte blocks and waits before term.
constexpr BlockStep kTaggedImageStep{"debug.log",
                                     "First file for download = %s\n",
                                     true,
                                     false,
                                     false,
                                     true,
                                     kPauseBeforeTaggedInitMs,
                                     kTaggedImageBlockBytes,
                                     true};
// Used for the image that follows the boot image. It uses debug2.log, checks the image first,
// shows the failed status without a gauge, skips the handshake, sends 64-byte blocks and has no
// pre-term wait.
constexpr BlockStep kSecondImageStep{
    "debug2.log", "Second file for download = %s\n", false, true, true, false, 0, kSecondImageBlockBytes,
    false};

void Sleep(int ms) {
    platform::CurrentClock().SleepMs(ms);
}

int SendCommand(gaugelink::CUsbDevice& usb, const char* command) {
    // Commands go without a terminator, so "init" is sent as its 4 bytes.
    return usb.Write(gaugelink::kCommandEndpoint, command, int(std::strlen(command)));
}

} // namespace

FirmwareUpgrade::FirmwareUpgrade(UpgradeSettings settings, UpgradeSink& sink)
    : settings_(std::move(settings)), sink_(sink) {}

CString FirmwareUpgrade::Message(const char* key, int builtInId) const {
    // Without a message source every text is empty.
    return settings_.message ? settings_.message(key, builtInId) : CString();
}

CString FirmwareUpgrade::SentBytesStatus(std::int64_t sent) const {
    return FormatText(Message("IDS_STATUS_SENT_BYTES_COUNT", app::IDS_STATUS_SENT_BYTES_COUNT),
                      std::to_string(sent));
}

void FirmwareUpgrade::Run(const CString& selectedImage) {
    // The selected image is read and checked before anything goes to the
    // gauge: a bad one found after the boot image would leave the gauge in
    // its loader with nothing to load.
    FirmwareImage selected;
    if (!selectedImage.IsEmpty()) {
        // A bad selected image shows its box and the failed status before any USB search happens.
        if (!LoadSelectedImage(selectedImage, selected))
            return;
        if (IsTaggedImage(selected)) {
            // A tagged image goes alone, with no boot image before it.
            DownloadBlocks(selectedImage, selected, kTaggedImageStep);
            return;
        }
    }
    // A nonzero result means the boot step has already shown its box or status.
    if (DownloadBootImage(settings_.appFolder + "/" + kDefaultBootImage) != 0)
        return;
    if (selectedImage.IsEmpty()) {
        sink_.ShowStatus(Message("IDS_STATUS_UPGRADECOMPLETE", app::IDS_STATUS_UPGRADECOMPLETE));
        return;
    }
    sink_.ShowStatus(Message("IDS_STATUS_BOOTLOADERCOMPLETE", app::IDS_STATUS_BOOTLOADERCOMPLETE));
    // Busy is shown during the wait so the page signals that work is still going on.
    sink_.SetBusy(true);
    // The gauge restarts into its loader meanwhile.
    Sleep(settings_.waitAfterBootMs < 1 ? kDefaultWaitAfterBootMs : settings_.waitAfterBootMs);
    sink_.SetBusy(false);
    // Selected is already loaded, so openImage in DownloadBlocks does not read the file a second
    // time.
    DownloadBlocks(selectedImage, selected, kSecondImageStep);
}

bool FirmwareUpgrade::LoadImage(const CString& path, FirmwareImage& image, const char* key, int builtInId) {
    const ImageProblem problem = image.Load(path);
    if (problem == ImageProblem::None)
        return true;
    CString box;
    const ImageProblemMessage why = MessageOf(problem);
    // The box reads the caller's message, the path, a blank line and then the reason, for example
    // the empty-file sentence.
    box.Format("%s %s\n\n%s", Message(key, builtInId).c_str(), path.c_str(),
               Message(why.key, why.builtInId).c_str());
    sink_.ShowBox(box);
    return false;
}

bool FirmwareUpgrade::LoadSelectedImage(const CString& path, FirmwareImage& image) {
    if (LoadImage(path, image, "IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN))
        return true;
    sink_.ShowStatus(Message("IDS_STATUS_UPGRADEFAILED", app::IDS_STATUS_UPGRADEFAILED));
    return false;
}

void FirmwareUpgrade::OpenLog(const char* name, const UpgradeGauge& gauge, const char* fileLine,
                              const CString& path) {
    // Closing first ends any log that a previous step left open, even when this step does not log.
    log_.Close();
    // Logging happens only in debug mode with a folder, and log_ stays closed otherwise.
    if (!settings_.debug || settings_.logFolder.IsEmpty())
        return;
    log_.Create(settings_.logFolder + "/" + name);
    log_.Write("Connected Device: VID = %x, PID = %x\n", gauge.vendor, gauge.product);
    log_.Write(fileLine, path.c_str());
}

std::optional<FirmwareUpgrade::Reply> FirmwareUpgrade::ReadReply(gaugelink::CUsbDevice& usb, int reads) {
    char buffer[gaugelink::CUsbDevice::kReadBufferSize];
    // Up to reads attempts, with a pause after each empty one. The reply records which attempt
    // succeeded, counted from 1.
    for (int i = 1; i <= reads; ++i) {
        const int n = usb.Read(buffer);
        if (n > 0)
            return Reply{std::string(buffer), n, i};
        Sleep(kPauseAfterEmptyReadMs);
    }
    return std::nullopt;
}

bool FirmwareUpgrade::Handshake(gaugelink::CUsbDevice& usb, const char* command) {
    log_.Write("Zenta mode\n");
    const int sent = SendCommand(usb, command);
    log_.Write("Sent command - update - on EP 0x02, sentCommandBytes = %d\n", sent);
    // The pause comes before the send result is checked, so a failed send still waits.
    Sleep(kHandshakePauseMs);
    if (sent < 1)
        return false;
    log_.Write("Reading back on EP 0x82\n");
    const auto reply = ReadReply(usb, kHandshakeReads);
    if (!reply) {
        sink_.ShowBox(Message("IDS_STATUS_GAGEERROR", app::IDS_STATUS_GAGEERROR));
        return false;
    }
    log_.Write("Read back from gage on EP 0x82, buffer = %s, readbytes = %d\n", reply->text.c_str(),
               reply->bytes);
    // Any reply that contains "ready" anywhere is accepted.
    if (reply->text.find("ready") != std::string::npos) {
        log_.Write("bIsZentaReady = true, bOkToDownloadFile = true\n");
        return true;
    }
    // Only ERROR as the first word gets a box. Any other reply fails the handshake without a
    // message.
    if (SplitReply(reply->text).first == "ERROR") {
        CString box;
        box.Format("%s - %s\n\n%s", Message("IDS_STATUS_GAGERESPONSE", app::IDS_STATUS_GAGERESPONSE).c_str(),
                   command, reply->text.c_str());
        sink_.ShowBox(box);
    }
    return false;
}

// ---- the boot image ----

int FirmwareUpgrade::DownloadBootImage(const CString& defaultBootPath) {
    // The device lives only for this step and is closed before the step returns.
    gaugelink::CUsbDevice usb(settings_.link, settings_.linkReporter);
    struct usb_device* device = usb.FindDevice(gaugelink::kFirmwareGaugeIds);
    if (!device) {
        sink_.ShowBox(settings_.openFailureMessage);
        return -1;
    }
    const UpgradeGauge gauge = UpgradeGaugeOf(device->descriptor.idVendor, device->descriptor.idProduct);
    // A gauge with its own boot image takes that file from the program folder, and any other gauge
    // takes the default path.
    const CString path =
        gauge.bootImage ? CString(settings_.appFolder + "/" + gauge.bootImage) : defaultBootPath;
    OpenLog("debug.log", gauge, "First file for download = %s\n", path);
    FirmwareImage image;
    // The program's own file, not the user's choice, is at fault.
    if (!LoadImage(path, image, "IDS_ERR_BOOTIMAGE_UNUSABLE", app::IDS_ERR_BOOTIMAGE_UNUSABLE)) {
        // Busy has not been set yet, so only the log needs closing here.
        log_.Close();
        return -1;
    }
    sink_.SetBusy(true);
    std::int64_t written = 0;
    // Written counts what went out even when the stream fails, so the log shows how far it got.
    const int result = StreamBootImage(usb, device, gauge, image, written);
    log_.Write("Total sent bytes = %ld\n", long(written));
    log_.Close();
    usb.Close();
    sink_.SetBusy(false);
    return result;
}

int FirmwareUpgrade::StreamBootImage(gaugelink::CUsbDevice& usb, struct usb_device* device,
                                     const UpgradeGauge& gauge, FirmwareImage& image, std::int64_t& written) {
    // A failed open returns -1 without a status, so the page keeps whatever status it showed
    // before.
    if (usb.Open(device) != 0)
        return -1;
    // Only newer gauges are asked for "update" first.
    if (gauge.newer && !Handshake(usb, "update"))
        return -1;
    log_.Write("bIsVidPidZenta = %d, bIsZentaReady = %d, bOkToDownloadFile = %d\n", int(gauge.newer),
               int(gauge.newer), 1);
    log_.Write("starting to download file...PID = %x, VID = %x\n", gauge.product, gauge.vendor);
    const std::int64_t size = image.Size();
    // The progress range is the image size, and the bar advances by image bytes.
    sink_.SetProgressRange(size);
    const CString failed = Message("IDS_STATUS_UPGRADEFAILED", app::IDS_STATUS_UPGRADEFAILED);
    for (std::int64_t position = 0; position < size;) {
        char packet[gaugelink::CUsbDevice::kReadBufferSize] = {};
        // Each packet is at most kPacketSize bytes, and the last one is shorter when the image
        // ends.
        const std::size_t got = image.Read(packet, gaugelink::CUsbDevice::kPacketSize);
        log_.Write("Sending file content to EP 0x%02X\n", gauge.dataEndpoint);
        const int n = usb.Write(gauge.dataEndpoint, packet, int(got));
        if (n != int(got)) {
            // Once this much came the gauge has its loader and restarts.
            if (written >= kBootStreamEnoughBytes)
                return 0;
            // Below kBootStreamEnoughBytes a short write fails the upgrade.
            sink_.ShowStatus(failed);
            return -1;
        }
        written += n;
        position += std::int64_t(got);
        // The status and the bar follow each packet.
        sink_.ShowStatus(SentBytesStatus(position));
        sink_.ShowProgress(position);
    }
    return 0;
}

// ---- the block protocol ----

int FirmwareUpgrade::DownloadSecondImage(const CString& path) {
    // The image is not loaded yet, so DownloadBlocks loads it from path.
    FirmwareImage image;
    return DownloadBlocks(path, image, kSecondImageStep);
}

int FirmwareUpgrade::DownloadBlocks(const CString& path, FirmwareImage& image, const BlockStep& step) {
    // An empty path ends the step with no box or status.
    if (path.IsEmpty())
        return -1;
    const CString failed = Message("IDS_STATUS_UPGRADEFAILED", app::IDS_STATUS_UPGRADEFAILED);
    gaugelink::CUsbDevice usb(settings_.link, settings_.linkReporter);
    struct usb_device* device = nullptr;
    UpgradeGauge gauge{};
    auto findGauge = [&] {
        // A new search each time, since the gauge may have restarted between steps.
        device = usb.FindDevice(gaugelink::kFirmwareGaugeIds);
        if (!device) {
            sink_.ShowBox(settings_.openFailureMessage);
            if (step.failedStatusWithoutGauge)
                sink_.ShowStatus(failed);
            return false;
        }
        gauge = UpgradeGaugeOf(device->descriptor.idVendor, device->descriptor.idProduct);
        OpenLog(step.logName, gauge, step.fileLine, path);
        return true;
    };
    // An image already loaded by Run is used as it is, and otherwise the file is loaded and
    // checked now.
    auto openImage = [&] { return image.Loaded() || LoadSelectedImage(path, image); };
    if (step.searchBeforeImageChecks) {
        if (!findGauge())
            return -1;
        if (!openImage()) {
            log_.Close();
            return -1;
        }
        sink_.SetBusy(true);
    } else {
        if (!openImage())
            return -1;
        sink_.ShowStatus(
            FormatText(Message("IDS_STATUS_DOWNLOADING_FILE", app::IDS_STATUS_DOWNLOADING_FILE), path.Str()));
        sink_.ShowProgress(0);
        sink_.SetBusy(true);
        if (!findGauge()) {
            sink_.SetBusy(false);
            return -1;
        }
    }
    // Reset and Close run whether or not the open or the transfer succeeded.
    const int result = usb.Open(device) == 0 ? TransferImage(usb, image, gauge, step, path) : -1;
    usb.Reset();
    usb.Close();
    sink_.SetBusy(false);
    log_.Close();
    return result;
}

int FirmwareUpgrade::TransferImage(gaugelink::CUsbDevice& usb, FirmwareImage& image,
                                   const UpgradeGauge& gauge, const BlockStep& step, const CString& path) {
    if (step.handshake && gauge.newer &&
        !Handshake(usb, image.Tag() == kBootLoaderUpdateTag ? "update_ubl" : "update"))
        return -1;
    if (step.pauseBeforeInitMs > 0)
        Sleep(step.pauseBeforeInitMs);
    const std::int64_t size = image.Size();
    // The range of size + 2 allows for the sum bytes of one block.
    sink_.SetProgressRange(size + 2);
    std::int64_t sent = 0;
    const bool transferred = SendBlocks(usb, image, gauge, step, sent);
    // Term is sent only after every block went out. A -1 from Terminate comes from an ERROR reply
    // whose box and status are already shown.
    if (transferred && Terminate(usb, step) != 0)
        return -1;
    // Sent includes the two sum bytes of each block. A 100-byte image asked for as "OK 62" twice
    // ends with sent = 64 + 40 = 104.
    if (!transferred || sent < size) {
        sink_.SetBusy(false);
        CString box;
        box.Format("%s %s, \n%s = %ld", Message("IDS_ERR_FILEDOWNLOAD", app::IDS_ERR_FILEDOWNLOAD).c_str(),
                   path.c_str(), Message("IDS_STATUS_TOTALSENTBYTES", app::IDS_STATUS_TOTALSENTBYTES).c_str(),
                   long(sent));
        sink_.ShowBox(box);
        sink_.ShowStatus(Message("IDS_STATUS_UPGRADEFAILED", app::IDS_STATUS_UPGRADEFAILED));
        return -1;
    }
    return 0;
}

void FirmwareUpgrade::WaitAfterOk() {
    // A setting of zero or less means no wait.
    if (settings_.waitAfterReceiveOkUs <= 0)
        return;
    // A busy wait rather than a sleep, so that microsecond delays are kept.
    platform::CurrentClock().BusyWaitUs(settings_.waitAfterReceiveOkUs);
    log_.Write("Waited for Delay of Microseconds = %d\n", settings_.waitAfterReceiveOkUs);
}

bool FirmwareUpgrade::SendBlocks(gaugelink::CUsbDevice& usb, FirmwareImage& image, const UpgradeGauge& gauge,
                                 const BlockStep& step, std::int64_t& sent) {
    const int init = SendCommand(usb, "init");
    log_.Write("Sent command - init - sentCommandBytes = %d\n", init);
    // The pause comes before the send result is checked, so a failed init still waits.
    Sleep(kPauseAfterInitMs);
    if (init < 1)
        return false;
    // The image is exhausted once a read meets its end: a block shorter than
    // asked (the sum alone when the image ends with a block) is the last.
    for (bool exhausted = false; !exhausted;) {
        const auto reply = ReadReply(usb, kRequestReads);
        if (!reply) {
            sink_.ShowBox(Message("IDS_STATUS_GAGEERROR", app::IDS_STATUS_GAGEERROR));
            return false;
        }
        log_.Write("Read back from gage on EP 0x82, buffer = %s, readbytes = %d, in %d seconds\n",
                   reply->text.c_str(), reply->bytes, reply->reads);
        // The limit comes from the step, so the same parser serves 62-byte and 64-byte blocks.
        const BlockRequest request = ParseBlockRequest(reply->text, step.largestBlock);
        if (request.kind == RequestKind::Error) {
            CString box;
            box.Format("%s - %s\n\n%s",
                       Message("IDS_STATUS_GAGERESPONSE", app::IDS_STATUS_GAGERESPONSE).c_str(), "init",
                       reply->text.c_str());
            sink_.ShowBox(box);
            return false;
        }
        // Other replies, such as "OK 0" or "OK 70" with a limit of 64, end the transfer without a
        // box of their own.
        if (request.kind != RequestKind::Block)
            return false;
        // The configured delay comes after each OK and before the block is sent.
        WaitAfterOk();
        // Sized to the larger limit, 64, which ParseBlockRequest keeps request.bytes within.
        char data[kSecondImageBlockBytes];
        const std::size_t got = image.Read(data, std::size_t(request.bytes));
        // When the image ends exactly at a block, the next request reads 0 bytes and sends the sum
        // alone, 00 00, as the last block.
        exhausted = got < std::size_t(request.bytes);
        const std::string block = MakeBlock(std::string_view(data, got));
        log_.Write("Sending file content to EP 0x%02X\n", gauge.dataEndpoint);
        const int written = usb.Write(gauge.dataEndpoint, block.data(), int(block.size()));
        if (written != int(block.size())) {
            CString box;
            box.Format("%s, buff = %s, length = %d",
                       Message("IDS_ERR_GAGESENDBUFF", app::IDS_ERR_GAGESENDBUFF).c_str(),
                       BlockText(block).c_str(), int(block.size()));
            sink_.ShowBox(box);
            CString status;
            status.Format("%s - %d", Message("IDS_STATUS_SENTBYTES", app::IDS_STATUS_SENTBYTES).c_str(),
                          written);
            sink_.ShowStatus(status);
            return false;
        }
        // Only a complete write reaches this point, so sent grows by the full block, sum included.
        sent += written;
        sink_.ShowStatus(SentBytesStatus(sent));
        sink_.ShowProgress(sent);
        log_.Write("Total sent bytes = %ld\n", long(sent));
    }
    return true;
}

int FirmwareUpgrade::Terminate(gaugelink::CUsbDevice& usb, const BlockStep& step) {
    // Only the tagged-image step waits, and only when a wait is set.
    if (step.waitBeforeTerm && settings_.waitBeforeTermUs > 0) {
        platform::CurrentClock().BusyWaitUs(settings_.waitBeforeTermUs);
        log_.Write("Waited before term command: for Delay of Microseconds = %d\n",
                   settings_.waitBeforeTermUs);
    }
    const int sent = SendCommand(usb, "term");
    log_.Write("Sent command - term - to EP 0x02, sentCommandbytes = %d\n", sent);
    // A failed send or a gauge that stays silent still counts as finished: only an ERROR reply
    // fails the step.
    if (sent < 1)
        return 0;
    char buffer[gaugelink::CUsbDevice::kReadBufferSize];
    if (usb.Read(buffer) <= 0)
        return 0;
    const std::string reply(buffer);
    const std::string_view first = SplitReply(reply).first;
    // OK waits the configured delay and then shows completion. Any other reply returns 0 with no
    // new status.
    if (first == "OK") {
        WaitAfterOk();
        sink_.ShowStatus(Message("IDS_STATUS_UPGRADECOMPLETE", app::IDS_STATUS_UPGRADECOMPLETE));
    } else if (first == "ERROR") {
        CString box;
        box.Format("%s \n\n%s", Message("IDS_ERR_GAGE_TERMCOMMAND", app::IDS_ERR_GAGE_TERMCOMMAND).c_str(),
                   reply.c_str());
        sink_.ShowBox(box);
        sink_.ShowStatus(Message("IDS_STATUS_UPGRADEFAILED", app::IDS_STATUS_UPGRADEFAILED));
        return -1;
    }
    return 0;
}

} // namespace tools::firmware
