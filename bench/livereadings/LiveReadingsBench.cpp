// Sends 10,000 readings back to back from the emulated gauge through the
// live-readings page into a hidden Calc (a profile of its own in a temporary
// folder) and prints the readings per second from the page's queue into the
// document, and the window's longest stall meanwhile: the longest gap
// between two ticks of a 5 ms timer on the window's thread. The goals: the
// bridge's own rate (about 100 a second) or better, no stall over 100 ms.
#include "PageBenchApp.h"
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "emulator/LiveReadings.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "tools/livereadings/CalcSpreadsheet.h"
#include "tools/livereadings/ExcelInterface.h"
#include "ui/PropertySheet.h"

#include <QApplication>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kReadings = 10000;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    bench::PageBenchApp env(argc, argv);
    app::CLumaqAppApp& app = env.app;
    platform::ScriptedMessageBoxes& boxes = env.boxes;
    app.m_strExcelProductNames[0] = "Corrosion";
    const std::string root =
        (std::filesystem::temp_directory_path() / ("quorix-livereadings-bench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(root);

    gaugeemu::ScopedEmulator emu;
    emu->SetRecording(false);
    emu->SetTimeMode(gaugeemu::TimeMode::Real);
    gaugeemu::Gauge& gauge = emu->AddGauge(0xFFFF, 0x9010);
    gaugeemu::AddLiveReadings(gauge, {});

    tools::livereadings::CalcOptions options;
    options.profileFolder = root + "/profile";
    options.hidden = true;
    quorixs::AppLinkReporter reporter;
    // The page ends (and its office with it) before its folder goes.
    {
        tools::livereadings::CExcelInterface page(quorixs::AppLinkSettings(app), reporter,
                                                  std::make_shared<tools::livereadings::CalcServer>(options));
        CPropertySheet sheet("Live readings bench");
        sheet.AddPage(&page);

        // The window's heartbeat, and the longest gap in it while the readings go.
        bool measuring = false;
        Clock::time_point lastTick = Clock::now(), start;
        Clock::duration longest{};
        QTimer heartbeat;
        heartbeat.setInterval(5);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            if (measuring)
                longest = std::max(longest, now - lastTick);
            lastTick = now;
        });
        heartbeat.start();

        enum class Step { WaitForCalc, WaitForDocument, Writing } step = Step::WaitForCalc;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (step != Step::Writing && !page.SpreadsheetIdle())
                return;
            switch (step) {
            case Step::WaitForCalc:
                if (page.InstanceCount() == 0) {
                    std::printf("Calc did not start: %s\n",
                                boxes.Calls().empty() ? "?" : boxes.Calls()[0].text.c_str());
                    sheet.EndDialog(IDCANCEL);
                    return;
                }
                page.OnBnClickedIncrementByRow();
                page.OnBnClickedOk();
                step = Step::WaitForDocument;
                return;
            case Step::WaitForDocument:
                emu->WithLock([&] {
                    for (int i = 0; i < kReadings; ++i)
                        gauge.SendPacket("0." + std::to_string(1000 + i % 9000) + " IN\r\n");
                });
                start = lastTick = Clock::now();
                measuring = true;
                step = Step::Writing;
                return;
            case Step::Writing:
                if (page.PendingReadings() > 0 || gauge.PendingPackets() > 0 || !page.SpreadsheetIdle())
                    return;
                const double seconds = Ms(Clock::now() - start) / 1000;
                std::printf(
                    "%d readings into a hidden Calc in %.2f s: %.0f readings/s (goal 100); the window's "
                    "longest stall %.0f ms (goal 100); %zu message(s)\n",
                    kReadings, seconds, kReadings / seconds, Ms(longest), boxes.Calls().size());
                sheet.EndDialog(IDCANCEL);
                return;
            }
        });
        driver.start();
        sheet.DoModal();
    }
    std::filesystem::remove_all(root);
    return 0;
}
