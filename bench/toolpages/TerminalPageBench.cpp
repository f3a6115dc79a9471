// Reads 2 MB and 20 MB replies ("read /dev/datalog/<file>") through the
// terminal page, headless, from the emulated gauge at full-speed USB pace
// with real time-outs, and prints the page's time (the write to the end of
// the reading) beside the wire time (the same exchange with raw libusb
// calls), with the window's longest stall meanwhile: the largest gap
// between two ticks of a 10 ms timer on the user-interface thread, less the
// 10 ms. Then Stop Read a tenth of the way through the 20 MB reply: the time
// until the page has drained the rest and is ready again, the longest stall
// meanwhile, and whether the next command ("ver") gets its own answer.
// Goals: a ratio within 1.1, no stall over 100 ms.
#include "PacedTextFiles.h"
#include "PageBenchApp.h"
#include "StallWatch.h"
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "emulator/ToolCommands.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "tools/terminal/TerminalPage.h"
#include "ui/PropertySheet.h"

#include <QApplication>
#include <QTimer>
#include <usb.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Seconds = std::chrono::duration<double>;
// The wire alone: the command and the reply's packets up to its end mark.
double WireSeconds(const std::string& command) {
    usb_find_busses();
    usb_find_devices();
    usb_dev_handle* h = usb_open(usb_get_busses()->devices);
    const auto start = std::chrono::steady_clock::now();
    usb_bulk_write(h, 0x02, command.data(), int(command.size()), 5000);
    char buf[64];
    for (int n; (n = usb_bulk_read(h, 0x82, buf, 64, 200)) >= 0;)
        if (n >= 2 && buf[n - 2] == '\xFF' && buf[n - 1] == '\xFF')
            break;
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    usb_reset(h);
    usb_close(h);
    return seconds;
}

long PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void WaitWhile(const std::function<bool()>& condition) {
    while (condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void Bench(tools::terminal::CTerminalPage& page, const std::string& name, std::size_t bytes) {
    const std::string command = "read /dev/datalog/" + name;
    const double wire = WireSeconds(command);

    page.OnBnClickedStartRead();
    page.SetDlgItemText(tools::terminal::IDC_EDIT_COMMAND, command);
    const auto start = std::chrono::steady_clock::now();
    page.OnBnClickedWriteToEp2();
    const bench::StallWatch stalls;
    int receivedShown = 0; // how often "Received" showed a new count during the read
    std::string lastReceived;
    while (page.Session().Reading()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const std::string count = page.GetDlgItemText(tools::terminal::IDC_EDIT_RECEIVED);
        receivedShown += count != lastReceived;
        lastReceived = count;
    }
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    const qint64 longestStall = stalls.LongestMs();
    const bool whole = page.m_nReceived == int(bytes);
    std::printf("%-9s %5.1f MB: page %.3f s, wire %.3f s, ratio %.3f (goal 1.1); longest stall %lld ms "
                "(goal 100); \"Received\" shown %d times; %s; peak RSS %ld MB\n",
                name.c_str(), double(bytes) / 1e6, seconds, wire, seconds / wire, longestStall, receivedShown,
                whole ? "received whole" : "NOT WHOLE", PeakRssMb());
}

void BenchStopInTheMiddle(tools::terminal::CTerminalPage& page, const std::string& name, std::size_t bytes,
                          const std::string& version) {
    page.OnBnClickedStartRead();
    page.SetDlgItemText(tools::terminal::IDC_EDIT_COMMAND, "read /dev/datalog/" + name);
    page.OnBnClickedWriteToEp2();
    WaitWhile([&] { return std::size_t(page.m_nReceived) < bytes / 10; });
    const bench::StallWatch stalls;
    const auto stop = std::chrono::steady_clock::now();
    page.OnBnClickedStopRead();
    const std::size_t stoppedAt = std::size_t(page.m_nReceived);
    WaitWhile([&] { return page.Session().Reading(); });
    const double drained = Seconds(std::chrono::steady_clock::now() - stop).count();
    page.OnBnClickedStartRead();
    page.SetDlgItemText(tools::terminal::IDC_EDIT_COMMAND, "ver");
    page.OnBnClickedWriteToEp2();
    WaitWhile([&] { return page.Session().Reading(); });
    const bool own = page.m_strResponse == version + "\r\n\\xFF\\xFF";
    std::printf("%-9s stopped at %.1f MB: ready again after %.3f s (the rest drained, then a quiet read "
                "time-out); longest stall %lld ms (goal 100); the next command %s\n",
                name.c_str(), double(stoppedAt) / 1e6, drained, stalls.LongestMs(),
                own ? "gets its own answer" : "DOES NOT GET ITS OWN ANSWER");
}

} // namespace

int main(int argc, char** argv) {
    bench::PageBenchApp env(argc, argv);
    app::CLumaqAppApp& app = env.app;

    gaugeemu::ScopedEmulator emu;
    gaugeemu::Gauge& gauge = bench::AddPacedGauge(*emu);
    const auto tool = gaugeemu::AddToolCommands(gauge);

    quorixs::AppLinkReporter reporter;
    tools::terminal::CTerminalPage page(quorixs::AppLinkSettings(app), reporter);
    CPropertySheet sheet("Terminal bench");
    sheet.AddPage(&page);
    QTimer::singleShot(50, [&] {
        std::size_t bytes = 0;
        const char* last = nullptr;
        for (const auto& [name, size] : bench::kPacedTextFiles) {
            bytes = gauge.Files().Find("/dev/datalog", name)->content.size() + 2;
            last = name;
            Bench(page, name, bytes);
        }
        BenchStopInTheMiddle(page, last, bytes, tool->version);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    return 0;
}
