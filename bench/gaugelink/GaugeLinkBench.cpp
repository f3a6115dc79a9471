// Lists 10,000 files and fetches 1 MB and 10 MB text and binary files from
// the emulated gauge with instant time-outs, and prints the PC side's MB/s
// and the process's peak memory. The PC side's time is the whole operation
// less the emulator's own time for the same packets (raw reads of the same
// reply), so it shows what the program itself costs per byte. The peak
// memory is the whole process's: it includes the emulator's file store and
// the packets it queues for each reply. The fetched files are served packet
// by packet as they are read, so the emulator holds no queued reply then and
// the resident high-water mark above the resident memory before the fetch is
// the PC side's alone: its peak per MB fetched.
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "gaugelink/GaugeListing.h"
#include "gaugelink/GaugeProtocol.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <usb.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using Seconds = std::chrono::duration<double>;

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Resident memory now, and the high-water mark since the last ResetPeakRss, in bytes.
std::size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::size_t(std::stoull(line.substr(field.size() + 1))) * 1024;
    return 0;
}

// Freed memory goes back to the system first, so a fetch cannot hide in it.
void ResetPeakRss() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <class F> double Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

// The emulator alone: the same command and its packets read with raw libusb calls.
double RawReplySeconds(const std::string& command) {
    usb_find_busses();
    usb_find_devices();
    usb_dev_handle* h = usb_open(usb_get_busses()->devices);
    const double s = Time([&] {
        usb_bulk_write(h, 0x02, command.data(), int(command.size()), 5000);
        char buf[64];
        while (usb_bulk_read(h, 0x82, buf, 64, 1000) >= 0) {
        }
    });
    usb_close(h);
    return s;
}

// Answers command with content in 64-byte packets made as they are read
// (with the end mark after a text).
void ServeAsRead(gaugeemu::Gauge& gauge, const std::string& command, std::string content, bool text) {
    auto bytes = std::make_shared<const std::string>(std::move(content));
    gauge.AddHandler([=](gaugeemu::Gauge& g, std::string_view c) {
        if (c != command)
            return false;
        auto offset = std::make_shared<std::size_t>(0);
        g.SetPacketSource([=](gaugeemu::Gauge&) -> std::optional<gaugeemu::Packet> {
            if (*offset < bytes->size()) {
                gaugeemu::Packet p{bytes->substr(*offset, gaugeemu::kPacketSize)};
                *offset += p.bytes.size();
                return p;
            }
            if (text && (*offset)++ == bytes->size())
                return gaugeemu::Packet{"\xFF\xFF"};
            return std::nullopt;
        });
        return true;
    });
}

struct Fetch {
    double totalSeconds = 0;
    double pcSeconds = 0;
    std::size_t bytes = 0;
    std::size_t pcPeakBytes = 0; // resident growth on the PC side, the content included
};

Fetch FetchFile(const CString& command, bool binary) {
    quorixs::AppLinkReporter reporter;
    gaugelink::GaugeConnection connection(quorixs::AppLinkSettings(app::LumaqApp()), &reporter);
    Fetch f;
    connection.OpenGauge();
    f.totalSeconds = Time([&] {
        ResetPeakRss();
        const std::size_t baseline = StatusBytes("VmRSS");
        const gaugelink::FileDownload d = gaugelink::DownloadFile(
            connection, command,
            binary ? commlib::core::ReplyKind::Binary : commlib::core::ReplyKind::TextFile);
        f.bytes = d.content.size();
        f.pcPeakBytes = StatusBytes("VmHWM") - baseline;
    });
    connection.EndOperation();
    f.pcSeconds = f.totalSeconds - RawReplySeconds(command);
    return f;
}

double MBps(std::size_t bytes, double seconds) {
    return seconds > 0 ? double(bytes) / 1e6 / seconds : 0;
}

} // namespace

int main() {
    // A fixed threshold: every large buffer is mapped on its own and returned
    // when freed, so the resident peaks follow the buffers.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    app::CLumaqAppApp app;
    platform::ManualClock clock; // the protocol's sleeps cost no time here
    platform::ScopedClock scopedClock(clock);
    platform::ScriptedMessageBoxes boxes;
    gaugeemu::ScopedEmulator emu;
    emu->SetRecording(false);
    gaugeemu::Gauge& gauge = emu->AddGauge(0xFFFF, 0x9010);

    for (int i = 0; i < 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FILE%05d.CSV", i);
        gauge.Files().Put("/dev/datalog", name, "2D", "x", "12/31/2021 11:59:59 PM");
    }
    quorixs::AppLinkReporter reporter;
    gaugelink::GaugeConnection connection(quorixs::AppLinkSettings(app::LumaqApp()), &reporter);
    gaugelink::ListingResult listing;
    std::vector<gaugelink::FileListItem> items;
    const double listSeconds = Time([&] {
        listing = gaugelink::ReadGaugeDirectory(connection, nullptr);
        items = gaugelink::ParseGaugeListing(listing.listing);
    });
    std::printf("listing: %zu files, %zu bytes in %.3f s (%.1f MB/s with parsing), peak %.1f MiB\n",
                items.size(), listing.listing.size(), listSeconds, MBps(listing.listing.size(), listSeconds),
                PeakMiB());

    std::string line(62, 'x');
    line += "\r\n";
    for (std::size_t mb : {1u, 10u}) {
        std::string text, bytes;
        text.reserve(mb << 20);
        while (text.size() < (mb << 20))
            text += line;
        bytes.reserve(mb << 20);
        for (std::size_t i = 0; i < (mb << 20); ++i)
            bytes += char(i * 131 % 256);
        const std::string size = std::to_string(mb);
        ServeAsRead(gauge, "read /dev/datalog/TXT" + size, std::move(text), true);
        ServeAsRead(gauge, "read /dev/datalog/BIN" + size, std::move(bytes), false);
        for (bool binary : {false, true}) {
            const Fetch f = FetchFile(
                CString((binary ? "read /dev/datalog/BIN" : "read /dev/datalog/TXT") + size), binary);
            std::printf("%-6s %2zu MB: %zu bytes, whole %.3f s (%.1f MB/s), PC side %.3f s (%.1f MB/s), "
                        "PC side per MB %.2f ms, PC side peak per MB fetched %.2f MB, peak %.1f MiB\n",
                        binary ? "binary" : "text", mb, f.bytes, f.totalSeconds,
                        MBps(f.bytes, f.totalSeconds), f.pcSeconds, MBps(f.bytes, f.pcSeconds),
                        f.pcSeconds * 1000.0 / double(mb), double(f.pcPeakBytes) / double(f.bytes),
                        PeakMiB());
        }
    }
    std::printf("a full-speed USB bulk pipe carries about 1.2 MB/s\n");
    return 0;
}
