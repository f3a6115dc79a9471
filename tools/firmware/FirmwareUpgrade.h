#pragma once
// The firmware upgrade over the gauge's USB device: the boot image streamed
// raw in 64-byte packets, and an image sent by the firmware block protocol
// ("init"; the gauge asks "OK n" for each block; "term"), with the newer
// gauges' "update"/"ready" handshake. Every step finds, opens, uses and
// closes the gauge itself. It reports through a sink and takes its folders
// and waits as settings; the sleeps and busy waits run on the replaceable
// clock.
#include "core/CString.h"
#include "core/TextLog.h"
#include "gaugelink/LinkReporter.h"
#include "gaugelink/LinkSettings.h"
#include "tools/firmware/UpgradeGauges.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct usb_device;

namespace gaugelink {
class CUsbDevice;
}

namespace tools::firmware {

class FirmwareImage;

// What the upgrade shows while it runs.
class UpgradeSink {
  public:
    virtual ~UpgradeSink() = default;
    virtual void ShowStatus(const CString& status) = 0;
    virtual void SetProgressRange(std::int64_t upper) = 0; // 0 to upper
    virtual void ShowProgress(std::int64_t position) = 0;
    virtual void ShowBox(const CString& text) = 0; // a box with the error icon
    virtual void SetBusy(bool busy) = 0;           // the wait cursor; does not nest
};

struct UpgradeSettings {
    CString appFolder; // holds the boot images
    CString logFolder; // the debug logs go here when debug is set; empty: no logs
    bool debug = false;
    int waitAfterReceiveOkUs = 0; // busy wait after each "OK"; 0 or less: none
    int waitBeforeTermUs = 0;     // busy wait before "term" of a tagged image
    int waitAfterBootMs = 10000;  // pause before the second image; below 1: 10000
    CString openFailureMessage;   // the box when no gauge is found
    gaugelink::LinkSettings link; // the read time-out of the gauge's device
    // Hears why the found gauge did not open; null: nothing is shown.
    gaugelink::LinkReporter* linkReporter = nullptr;
    // A message by its key, in the language in use (the English text of the id without one).
    std::function<CString(const char* key, int builtInId)> message;
};

inline constexpr std::int64_t kBootStreamEnoughBytes = 100000;
inline constexpr int kDefaultWaitAfterBootMs = 10000;
inline constexpr int kHandshakePauseMs = 6000;
inline constexpr int kHandshakeReads = 5;
inline constexpr int kPauseAfterInitMs = 6000;
inline constexpr int kRequestReads = 30;
inline constexpr int kPauseAfterEmptyReadMs = 1000;
inline constexpr int kPauseBeforeTaggedInitMs = 10000;

// How the two block steps differ.
struct BlockStep;

class FirmwareUpgrade {
  public:
    FirmwareUpgrade(UpgradeSettings settings, UpgradeSink& sink);

    // The start button: a tagged image alone by blocks; else the boot image,
    // then the selected image (when there is one) by blocks. Each image is
    // read and checked before anything is sent.
    void Run(const CString& selectedImage);

    // Each returns 0 on success, -1 on failure.
    int DownloadBootImage(const CString& defaultBootPath);
    int DownloadSecondImage(const CString& path);

  private:
    struct Reply {
        std::string text; // up to the packet's first 0 byte
        int bytes = 0;
        int reads = 0; // reads it took
    };

    CString Message(const char* key, int builtInId) const;
    // "Sent 66 bytes", in the language in use.
    CString SentBytesStatus(std::int64_t sent) const;
    // Reads the image; on a problem the box: the message, the path and why.
    bool LoadImage(const CString& path, FirmwareImage& image, const char* key, int builtInId);
    // The same for the selected image, which also fails the upgrade's status.
    bool LoadSelectedImage(const CString& path, FirmwareImage& image);
    void OpenLog(const char* name, const UpgradeGauge& gauge, const char* fileLine, const CString& path);
    std::optional<Reply> ReadReply(gaugelink::CUsbDevice& usb, int reads);
    bool Handshake(gaugelink::CUsbDevice& usb, const char* command);
    int StreamBootImage(gaugelink::CUsbDevice& usb, struct usb_device* device, const UpgradeGauge& gauge,
                        FirmwareImage& image, std::int64_t& written);
    // The image as read before, or read here when it is not loaded yet.
    int DownloadBlocks(const CString& path, FirmwareImage& image, const BlockStep& step);
    int TransferImage(gaugelink::CUsbDevice& usb, FirmwareImage& image, const UpgradeGauge& gauge,
                      const BlockStep& step, const CString& path);
    bool SendBlocks(gaugelink::CUsbDevice& usb, FirmwareImage& image, const UpgradeGauge& gauge,
                    const BlockStep& step, std::int64_t& sent);
    // "term" and its reply: -1 when the gauge answered "ERROR".
    int Terminate(gaugelink::CUsbDevice& usb, const BlockStep& step);
    void WaitAfterOk();

    UpgradeSettings settings_;
    UpgradeSink& sink_;
    platform::TextLog log_;
};

} // namespace tools::firmware
