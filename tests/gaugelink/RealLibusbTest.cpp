// The gauge link on a real libusb: without a gauge nothing is found and the
// listing reports it; with the emulator preloaded in front of libusb the same
// program reaches the emulated gauge and its store folder.
#include "UploadSource.h"
#include "app/core/LumaqApp.h"
#include "app/core/OpenFailureMessage.h"
#include "core/Clock.h"
#include "core/MessageBox.h"
#include "gaugelink/GaugeListing.h"
#include "gaugelink/GaugeProtocol.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Runs the same gauge-link code in two setups, chosen by the QUORIX_EMULATOR_STORE environment
// variable. When it is unset, the first test checks that no gauge is found and that the listing
// attempt fails with one error box. When it is set to the emulator's store folder, the second test
// lists, downloads and uploads through the gauge, then checks that the upload landed as a file
// under that folder. Each test skips itself when the variable shows the other setup, so one binary
// serves both.
const char* PreloadedStore() {
    return std::getenv("QUORIX_EMULATOR_STORE");
}

} // namespace

TEST(RealLibusb, WithoutAGaugeNothingIsFoundAndTheListingSaysSo) {
    if (PreloadedStore())
        GTEST_SKIP() << "running on the preloaded emulator";
    app::CLumaqAppApp app;
    platform::ManualClock clock;
    platform::ScopedClock scoped(clock);
    platform::ScriptedMessageBoxes boxes;
    gaugelink::CUsbDevice usb;
    // A real gauge on the machine would make the expected failure untrue, so the test skips
    // instead of failing. Only the data ids decide the skip, while the firmware ids must also find
    // nothing.
    if (usb.FindDevice(gaugelink::kDataGaugeIds))
        GTEST_SKIP() << "a gauge is plugged into this machine";
    EXPECT_EQ(usb.FindDevice(gaugelink::kFirmwareGaugeIds), nullptr);

    quorixs::AppLinkReporter reporter;
    gaugelink::GaugeConnection connection(quorixs::AppLinkSettings(app), &reporter);
    // With no device found, the result reports opened as false, an empty listing and the same
    // open-failure text the app shows. Exactly one error-icon box is expected.
    const gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(connection, nullptr);
    EXPECT_FALSE(r.opened);
    EXPECT_TRUE(r.listing.IsEmpty());
    EXPECT_EQ(r.status, app::UsbOpenFailureMessage());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
    // IsOpen is static, so this checks that the failed attempt left the one shared handle closed.
    EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
}

TEST(Preloaded, ListsFetchesAndUploadsThroughTheStoreFolder) {
    const char* store = PreloadedStore();
    if (!store)
        GTEST_SKIP() << "needs the emulator preloaded (QUORIX_EMULATOR_STORE)";
    app::CLumaqAppApp app;
    platform::ManualClock clock;
    platform::ScopedClock scoped(clock);
    platform::ScriptedMessageBoxes boxes;
    // The target is removed first, so the read at the end can only see bytes written by this run.
    const auto uploaded = std::filesystem::path(store) / "dev" / "datalog" / "UP1.CSV";
    std::filesystem::remove(uploaded);

    quorixs::AppLinkReporter reporter;
    gaugelink::GaugeConnection connection(quorixs::AppLinkSettings(app), &reporter);
    const gaugelink::ListingResult r = gaugelink::ReadGaugeDirectory(connection, nullptr);
    ASSERT_TRUE(r.opened);
    // The emulated store lists exactly one entry, GRID1.CSV of type 2D, whose modified time parsed
    // to something other than 0.
    const auto items = gaugelink::ParseGaugeListing(r.listing);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName, "GRID1.CSV");
    EXPECT_EQ(items[0].m_strType, "2D");
    EXPECT_NE(items[0].m_timeModified, 0);

    // Each operation is opened here with OpenGauge returning 1 and closed with EndOperation before
    // the next one starts.
    ASSERT_EQ(connection.OpenGauge(), 1);
    const gaugelink::FileDownload d = gaugelink::DownloadFile(
        connection, gaugelink::ReadCommand({}, "grid1.csv"), commlib::core::ReplyKind::TextFile);
    connection.EndOperation();
    EXPECT_TRUE(d.received);
    EXPECT_EQ(d.content, "Product:X,Version:1,\r\nFilename,Type,\r\nGRID1.CSV,2D,\r\n");

    UploadSource source("Filename,Type,\r\nUP1.CSV,3D,\r\n");
    ASSERT_EQ(connection.OpenGauge(), 1);
    EXPECT_EQ(
        gaugelink::RunWriteExchange(connection, gaugelink::WriteCommand({}, "up1.csv"), *source.file).end,
        gaugelink::WriteExchangeEnd::Complete);
    connection.EndOperation();
    std::ifstream in(uploaded, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Filename,Type,\r\nUP1.CSV,3D,\r\n");
    // No step, the upload included, may raise a message box.
    EXPECT_TRUE(boxes.Calls().empty());
}
