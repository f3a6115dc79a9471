// Downloads 2 MB and 20 MB text files through the transfer page, headless,
// from the emulated gauge at full-speed USB pace with real time-outs, and
// prints the page's time beside the wire time: the same exchange made with
// raw libusb calls (the drain's time-out, the command, the reply at the same
// pace up to its end mark). The goal is a ratio within 1.1. The waits
// before and after a file are set to 0 so only the transfer counts. The PC
// side's CPU time is the page's less the raw exchange's (the emulator runs
// in this process), shown as a share of the wire time.
#include "BenchHostFolder.h"
#include "PacedTextFiles.h"
#include "PageBenchApp.h"
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "transfer/FileTransferPage.h"
#include "ui/PropertySheet.h"

#include <QApplication>
#include <QTimer>
#include <usb.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Seconds = std::chrono::duration<double>;
constexpr int kReadTimeoutMs = 200;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

template <class F> double Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

struct Cost {
    double seconds = 0;
    double cpu = 0;
};

template <class F> Cost Measure(F&& f) {
    const double cpu = CpuSeconds();
    const double seconds = Time(f);
    return {seconds, CpuSeconds() - cpu};
}

// The wire alone: the drain, the command and the file's packets.
Cost Wire(const std::string& command) {
    usb_find_busses();
    usb_find_devices();
    usb_dev_handle* h = usb_open(usb_get_busses()->devices);
    const Cost cost = Measure([&] {
        char buf[64];
        while (usb_bulk_read(h, 0x82, buf, 64, kReadTimeoutMs) > 0) {
        }
        usb_bulk_write(h, 0x02, command.data(), int(command.size()), 5000);
        for (int n; (n = usb_bulk_read(h, 0x82, buf, 64, kReadTimeoutMs)) >= 0;)
            if (n >= 2 && buf[n - 2] == '\xFF' && buf[n - 1] == '\xFF')
                break; // a text file ends at its end mark
    });
    usb_reset(h);
    usb_close(h);
    return cost;
}

void Bench(transfer::CFileTransferPage& page, const std::string& name, std::size_t bytes,
           const std::string& host) {
    const std::string base = name.substr(0, name.find('.'));
    const std::string command = "read /dev/datalog/" + base;
    Cost wire = Wire(command);
    std::filesystem::remove(host + "/" + name);
    page.OnBnClickedRefreshGaugeList();
    for (int row = 0; row < page.m_listGaugeFiles.GetItemCount(); ++row)
        page.m_listGaugeFiles.SetItemState(
            row, page.m_listGaugeFiles.GetItemText(row, 0) == name ? LVIS_SELECTED : 0, LVIS_SELECTED);
    const Cost pageCost = Measure([&] { page.OnBnClickedDownload(); });
    // The faster of two raw runs, before and after, against a busy machine.
    const Cost again = Wire(command);
    if (again.seconds < wire.seconds)
        wire = again;
    const double pcCpu = pageCost.cpu - wire.cpu;
    std::error_code ec;
    const auto saved = std::filesystem::file_size(host + "/" + name, ec);
    std::printf("%-9s %5.1f MB: page %.3f s, wire %.3f s, ratio %.3f (goal 1.1); PC side CPU %.3f s, %.1f%% "
                "of the wire time (goal 5%%); saved %s\n",
                name.c_str(), double(bytes) / 1e6, pageCost.seconds, wire.seconds,
                pageCost.seconds / wire.seconds, pcCpu, 100.0 * pcCpu / wire.seconds,
                !ec && saved + 2 == bytes ? "whole" : "NOT WHOLE");
}

} // namespace

int main(int argc, char** argv) {
    bench::PageBenchApp env(argc, argv);
    app::CLumaqAppApp& app = env.app;
    const bench::BenchHostFolder folders(app, "quorix-pagebench");
    app.m_nReadTimeout = kReadTimeoutMs;
    app.m_nWaitAfterSendingFileReadCommand = 0;
    app.m_nWaitMultipleFileTransfer = 0;

    gaugeemu::ScopedEmulator emu;
    gaugeemu::Gauge& gauge = bench::AddPacedGauge(*emu);

    quorixs::AppLinkReporter reporter;
    transfer::CFileTransferPage page(quorixs::AppLinkSettings(app), reporter, app.m_hostFolders);
    CPropertySheet sheet("Transfer bench");
    sheet.AddPage(&page);
    QTimer::singleShot(50, [&] {
        for (const auto& [name, size] : bench::kPacedTextFiles)
            Bench(page, name, gauge.Files().Find("/dev/datalog", name)->content.size() + 2, folders.host);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    return 0;
}
