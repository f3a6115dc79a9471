#pragma once
// A tool page in a sheet of its own against the emulated gauge, with the
// scripted message boxes: the body runs while the sheet is on screen.
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "emulator/ToolCommands.h"
#include "gaugelink/UsbDevice.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "ui/PropertySheet.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Page> class ToolPageFixture : public ::testing::Test {
  protected:
    gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
    quorixs::AppLinkReporter reporter;
    std::unique_ptr<Page> page = std::make_unique<Page>(quorixs::AppLinkSettings(app), reporter);

    ToolPageFixture() { app.m_strGageName = "ZX-5"; }
    ~ToolPageFixture() override { gaugelink::CUsbDevice().Close(); }

    // A newer data gauge that answers the terminal and velocity commands.
    gaugeemu::Gauge& AddGauge() {
        gaugeemu::Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
        velocities = gaugeemu::AddToolCommands(g);
        return g;
    }

    // The page made again (before Run) with a shorter wait for a gauge that still sends.
    void MakePageWithDrainLimit(int drainLimitMs) {
        gaugelink::LinkSettings link = quorixs::AppLinkSettings(app);
        link.drainLimitMs = drainLimitMs;
        page = std::make_unique<Page>(link, reporter);
    }

    void Run(const char* caption, const std::function<void()>& body) {
        CPropertySheet sheet(caption);
        sheet.AddPage(page.get());
        testing_ui::WhenShown(caption, [&](QWidget* window) {
            QApplication::setActiveWindow(window);
            body();
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }

    QWidget* Control(int id) const { return page->GetDlgItem(id)->GetSafeHwnd(); }
    std::string Text(int id) const { return page->GetDlgItemText(id); }
    bool Enabled(int id) const { return Control(id)->isEnabled(); }
    void Press(int id) { static_cast<QPushButton*>(Control(id))->click(); }
    std::vector<std::string> Commands() { return gaugeemu::BulkWrites(emu->Transcript(), 0x02); }

    std::shared_ptr<gaugeemu::UserVelocities> velocities;
};
