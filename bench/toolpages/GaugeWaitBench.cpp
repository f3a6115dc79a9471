// The pages while the gauge still sends before their command, headless, from
// the emulated gauge at full-speed USB pace with real time-outs, with the
// window's longest stall meanwhile (the goal: none longer than the read
// time-out that ends a reply, as the transfer page's fixed waits):
// - Stop Read two seconds into a 20 MB reply on the terminal page, then
//   "Refresh Gage Files List" on the transfer page, which first reads off
//   the rest of the reply;
// - a gauge that never stops sending: "Refresh Gage Files List", then Get on
//   the user-velocity page.
// Each prints the time, the longest stall, the status or the boxes shown.
#include "BenchHostFolder.h"
#include "PacedTextFiles.h"
#include "PageBenchApp.h"
#include "StallWatch.h"
#include "app/core/LumaqApp.h"
#include "emulator/Emulator.h"
#include "emulator/ToolCommands.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "tools/terminal/TerminalPage.h"
#include "tools/velocity/UserVelocity.h"
#include "transfer/FileTransferPage.h"
#include "ui/PropertySheet.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Seconds = std::chrono::duration<double>;

void WaitWhile(const std::function<bool()>& condition) {
    while (condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Runs a handler as the user's click would, and prints what it cost.
void Measure(const char* what, const std::function<void()>& handler,
             const std::function<std::string()>& shown) {
    const bench::StallWatch stalls;
    const auto start = std::chrono::steady_clock::now();
    handler();
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %.1f s, longest stall %lld ms; %s\n", what, seconds, stalls.LongestMs(),
                shown().c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    bench::PageBenchApp env(argc, argv);
    app::CLumaqAppApp& app = env.app;
    const bench::BenchHostFolder folders(app, "quorix-waitbench");
    gaugeemu::ScopedEmulator emu;
    gaugeemu::Gauge& gauge = bench::AddPacedGauge(*emu);
    const auto tool = gaugeemu::AddToolCommands(gauge);

    quorixs::AppLinkReporter reporter;
    const gaugelink::LinkSettings link = quorixs::AppLinkSettings(app);
    tools::terminal::CTerminalPage terminal(link, reporter);
    transfer::CFileTransferPage transferPage(link, reporter, app.m_hostFolders);
    tools::velocity::CUserVelocity velocity(link, reporter);
    CPropertySheet sheet("Gauge wait bench");
    sheet.AddPage(&terminal);
    sheet.AddPage(&transferPage);
    sheet.AddPage(&velocity);
    const auto status = [&]() -> std::string {
        return "status \"" + transferPage.GetDlgItemText(transfer::IDC_STATIC_STATUS_LINE) + "\", " +
               std::to_string(transferPage.m_listGaugeFiles.GetItemCount()) + " files listed";
    };
    const auto boxes = [&]() -> std::string {
        std::string shown = std::to_string(env.boxes.Texts().size()) + " boxes";
        for (const std::string& text : env.boxes.Texts())
            shown += " \"" + text + "\"";
        env.boxes.Clear();
        return shown;
    };
    QTimer::singleShot(50, [&] {
        terminal.OnBnClickedStartRead();
        terminal.SetDlgItemText(tools::terminal::IDC_EDIT_COMMAND, "read /dev/datalog/TXT20.CSV");
        terminal.OnBnClickedWriteToEp2();
        const auto started = std::chrono::steady_clock::now();
        WaitWhile([&] { return std::chrono::steady_clock::now() - started < std::chrono::seconds(2); });
        terminal.OnBnClickedStopRead();
        std::printf("terminal stopped at %.1f MB of 20 MB\n", double(terminal.m_nReceived) / 1e6);
        sheet.SetActivePage(&transferPage);
        Measure(
            "the rest of a stopped 20 MB reply, then Refresh Gage Files List",
            [&] { transferPage.OnBnClickedRefreshGaugeList(); }, status);

        emu->WithLock([&] { gauge.Fault().endlessStream = true; });
        Measure(
            "a gauge that never stops: Refresh Gage Files List",
            [&] { transferPage.OnBnClickedRefreshGaugeList(); }, status);
        sheet.SetActivePage(&velocity);
        Measure(
            "a gauge that never stops: Get User Velocity", [&] { velocity.OnBnClickedGetUserVelocity(); },
            boxes);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    return 0;
}
