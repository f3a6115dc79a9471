// Sends a 4 MB firmware image through the emulated gauge with instant
// time-outs, once as the boot image's raw stream and once by the block
// protocol, and prints the bytes per second of the whole step and of the PC
// side. The PC side's time is the step's less the emulator's own time for
// the same traffic (the same writes and reads made with raw libusb calls),
// so it shows what the program itself costs per byte.
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "emulator/FirmwareLoader.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "tools/firmware/FirmwareUpgrade.h"

#include <usb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Seconds = std::chrono::duration<double>;
constexpr std::size_t kImageBytes = std::size_t(4) << 20;

template <class F> double Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

class QuietSink : public tools::firmware::UpgradeSink {
  public:
    void ShowStatus(const CString&) override {}
    void SetProgressRange(std::int64_t) override {}
    void ShowProgress(std::int64_t) override {}
    void ShowBox(const CString& text) override { std::printf("box: %s\n", text.c_str()); }
    void SetBusy(bool) override {}
};

usb_dev_handle* OpenRaw() {
    usb_find_busses();
    usb_find_devices();
    return usb_open(usb_get_busses()->devices);
}

// The emulator alone: the raw stream's packets.
double RawStreamSeconds(const std::string& image) {
    usb_dev_handle* h = OpenRaw();
    const double s = Time([&] {
        for (std::size_t at = 0; at < image.size(); at += 64)
            usb_bulk_write(h, 0x06, image.data() + at, int(std::min<std::size_t>(64, image.size() - at)),
                           5000);
    });
    usb_close(h);
    return s;
}

// The emulator alone: "init", each request and its block, "term".
double RawBlocksSeconds(const std::string& image) {
    usb_dev_handle* h = OpenRaw();
    const double s = Time([&] {
        char reply[64];
        usb_bulk_write(h, 0x02, "init", 4, 5000);
        for (std::size_t at = 0; at <= image.size(); at += 64) {
            usb_bulk_read(h, 0x82, reply, 64, 1000);
            std::string block = image.substr(at, 64);
            unsigned sum = 0;
            for (unsigned char c : block)
                sum += c;
            block += char((sum >> 8) & 0xFF);
            block += char(sum & 0xFF);
            usb_bulk_write(h, 0x06, block.data(), int(block.size()), 5000);
        }
        usb_bulk_write(h, 0x02, "term", 4, 5000);
        usb_bulk_read(h, 0x82, reply, 64, 1000);
    });
    usb_close(h);
    return s;
}

void Print(const char* what, std::size_t bytes, double whole, double emulator) {
    const double pc = whole - emulator;
    std::printf("%-12s %zu bytes: whole %.3f s (%.0f bytes/s), PC side %.3f s (%.0f bytes/s)\n", what, bytes,
                whole, whole > 0 ? double(bytes) / whole : 0, pc, pc > 0 ? double(bytes) / pc : 0);
}

} // namespace

int main() {
    app::CLumaqAppApp app;
    platform::ManualClock clock; // the protocol's pauses cost no time here
    platform::ScopedClock scopedClock(clock);
    platform::ScriptedMessageBoxes boxes;
    gaugeemu::ScopedEmulator emu;
    emu->SetRecording(false);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorix-firmware-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string image(kImageBytes, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = char(i * 131 % 251);
    std::ofstream(folder / "morvaboot.bin", std::ios::binary) << image;
    std::ofstream(folder / "firmware.bin", std::ios::binary) << image;

    tools::firmware::UpgradeSettings settings;
    settings.appFolder = folder.string();
    settings.message = [&](const char* key, int id) { return app.GetMessageText(key, id); };
    QuietSink sink;

    {
        gaugeemu::Gauge& gauge = emu->AddGauge(0x0451, 0x9001);
        auto loader = gaugeemu::AddFirmwareLoader(gauge, {"OK 64"});
        loader->EnterBootMode(gauge, {false, -1, true});
        tools::firmware::FirmwareUpgrade upgrade(settings, sink);
        const double whole = Time([&] { upgrade.DownloadBootImage(settings.appFolder + "/morvaboot.bin"); });
        const std::size_t taken = loader->BootImage().size();
        Print("raw stream", taken, whole, RawStreamSeconds(image));
    }
    emu->Reset();
    emu->SetRecording(false);
    {
        gaugeemu::Gauge& gauge = emu->AddGauge(0x0451, 0x9001);
        auto loader = gaugeemu::AddFirmwareLoader(gauge, {"OK 64"});
        loader->SetTermReply("OK done");
        tools::firmware::FirmwareUpgrade upgrade(settings, sink);
        const double whole = Time([&] { upgrade.DownloadSecondImage((folder / "firmware.bin").string()); });
        const std::size_t taken = loader->Image().size();
        Print("blocks of 64", taken, whole, RawBlocksSeconds(image));
    }
    std::filesystem::remove_all(folder);
    std::printf("a full-speed USB bulk pipe carries about 1.2 MB/s\n");
    return 0;
}
