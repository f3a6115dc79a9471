/*
 * A FirmwareUpgrade is built for each call from shared settings and one RecordingSink, so the
 * sink's records pile up across calls until a test replaces it. AddGauge must come before
 * EnterBootMode or any use of gauge->Fault(), since both reach the gauge it stores. Commands,
 * Sleeps and BusyWaits read back the emulator transcript and the clock's recorded waits for the
 * assertions.
 */
#pragma once
// The upgrade engine against the emulated gauge: a fresh application object
// for the message texts, instant time-outs, a manual clock that records the
// waits, scripted boxes for the device's own messages, an application folder
// with the three boot images and a data folder for the logs. The sink
// records what the page would show.
#include "ImageBytes.h"
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "emulator/FirmwareLoader.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "tools/firmware/FirmwareUpgrade.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Lets gtest print CString values in failure messages as quoted text.
inline void PrintTo(const CString& text, std::ostream* out) {
    *out << '"' << text.Str() << '"';
}

// Keeps every callback in call order, one vector per kind, so tests compare whole sequences.
class RecordingSink : public tools::firmware::UpgradeSink {
  public:
    std::vector<std::string> statuses;
    std::vector<std::int64_t> ranges;
    std::vector<std::int64_t> positions;
    std::vector<std::string> boxes;
    std::vector<bool> busy; // every change of the wait cursor
    // Set once any box arrives while the last recorded busy change was on, and never cleared.
    bool busyWhileBoxed = false;

    void ShowStatus(const CString& status) override { statuses.push_back(status); }
    void SetProgressRange(std::int64_t upper) override { ranges.push_back(upper); }
    void ShowProgress(std::int64_t position) override { positions.push_back(position); }
    void ShowBox(const CString& text) override {
        boxes.push_back(text);
        busyWhileBoxed = busyWhileBoxed || (!busy.empty() && busy.back());
    }
    void SetBusy(bool on) override { busy.push_back(on); }
    // Empty when no status was ever shown, so comparisons need no size check.
    std::string LastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }
};

// The open-failure text set by the fixture, which no message function translates.
inline constexpr const char* kNoGauge = "No gauge here";

class UpgradeTest : public ::testing::Test {
  protected:
    // mutable so the const helpers can read the emulator's transcript.
    mutable gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};
    platform::ScriptedMessageBoxes deviceBoxes;
    std::filesystem::path root;
    std::string appFolder, dataFolder;
    quorixs::AppLinkReporter reporter;
    tools::firmware::UpgradeSettings settings;
    RecordingSink sink;
    // The boot images as they lie in the application folder.
    std::string morvaBoot = Pattern(150, 1);
    std::string encryptedUpdate = Pattern(200, 2);
    std::string unencryptedUpdate = Pattern(130, 3);

    UpgradeTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "firmware-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in the buffer and creates a folder of that unique name.
        root = ::mkdtemp(pattern.data());
        appFolder = (root / "app").string();
        dataFolder = (root / "data").string();
        std::filesystem::create_directories(appFolder);
        std::filesystem::create_directories(dataFolder);
        Write(appFolder + "/morvaboot.bin", morvaBoot);
        Write(appFolder + "/Zenta_USB_update_encrypted.bin", encryptedUpdate);
        Write(appFolder + "/Zenta_USB_update_unencrypted.bin", unencryptedUpdate);
        settings.appFolder = appFolder;
        settings.logFolder = dataFolder;
        settings.openFailureMessage = kNoGauge;
        settings.linkReporter = &reporter;
        // Message texts come from the fresh application object, and a test may swap in another
        // function.
        settings.message = [this](const char* key, int id) { return app.GetMessageText(key, id); };
    }
    ~UpgradeTest() override { std::filesystem::remove_all(root); }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A selected image in the data folder.
    std::string Image(const std::string& name, const std::string& bytes) const {
        const std::string path = dataFolder + "/" + name;
        Write(path, bytes);
        return path;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A gauge with its loader (and its boot mode, for the gauges that take a boot image).
    std::shared_ptr<gaugeemu::FirmwareLoader> AddGauge(int vendor, int product, int endpoint,
                                                       std::vector<std::string> requests = {"OK 64"}) {
        // The new gauge replaces any earlier one in gauge. Term is answered "OK done", so a
        // transfer completes unless a test changes that.
        gaugeemu::Gauge& g = emu->AddGauge(std::uint16_t(vendor), std::uint16_t(product));
        gauge = &g;
        auto loader = gaugeemu::AddFirmwareLoader(g, std::move(requests), endpoint);
        loader->SetTermReply("OK done");
        return loader;
    }
    void EnterBootMode(gaugeemu::FirmwareLoader& loader, bool newer, long imageBytes, bool comesBack = true) {
        loader.EnterBootMode(*gauge, {newer, imageBytes, comesBack});
    }

    // A new engine on every call, sharing settings and sink.
    tools::firmware::FirmwareUpgrade Upgrade() { return tools::firmware::FirmwareUpgrade(settings, sink); }

    std::vector<std::string> Writes(int endpoint) const {
        return gaugeemu::BulkWrites(emu->Transcript(), endpoint);
    }
    // Commands are the bulk writes on endpoint 0x02.
    std::vector<std::string> Commands() const { return Writes(0x02); }
    std::vector<std::int64_t> Sleeps() const { return clock.WaitsOf(platform::ManualClock::Wait::Sleep); }
    std::vector<std::int64_t> BusyWaits() const {
        return clock.WaitsOf(platform::ManualClock::Wait::BusyWait);
    }

    // Null until AddGauge runs.
    gaugeemu::Gauge* gauge = nullptr;
};

inline constexpr const char* kFailed = "Software upgrade failed";
inline constexpr const char* kComplete = "Software upgrade complete";
