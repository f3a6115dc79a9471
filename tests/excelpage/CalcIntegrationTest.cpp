// The live-readings page against LibreOffice Calc through the python3-uno
// bridge, headless (documents made hidden, a temporary user profile): the
// gauge emulator's readings land in a new document and in an opened .ods
// file, numbers as numbers. With the office hidden the page shows the start
// error and goes on.
#include "PageRunner.h"
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "emulator/LiveReadings.h"
#include "tools/excel/CalcSpreadsheet.h"
#include "tools/excel/ExcelInterface.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace tools::excel;
using testing_excel::WaitFor;

namespace {

// The first test is skipped when either file is missing.
constexpr const char* kOffice = "/usr/lib/libreoffice/program/soffice";
constexpr const char* kUnoModule = "/usr/lib/python3/dist-packages/uno.py";

// Forwards to an application the test keeps, so it can read the cells back.
class SharedApplication : public SpreadsheetApplication {
  public:
    // Every call is forwarded to the shared application. The page owns this wrapper, while the
    // test keeps the shared_ptr, so the application stays alive and its cells can be read during
    // and after the page's use.
    explicit SharedApplication(std::shared_ptr<SpreadsheetApplication> a) : a_(std::move(a)) {}
    std::unique_ptr<SpreadsheetWorkbooks> Workbooks() override { return a_->Workbooks(); }
    std::unique_ptr<SpreadsheetSheet> ActiveSheet() override { return a_->ActiveSheet(); }
    std::unique_ptr<SpreadsheetRange> ActiveCell() override { return a_->ActiveCell(); }
    std::unique_ptr<SpreadsheetRange> Selection() override { return a_->Selection(); }
    bool PutVisible(bool visible) override { return a_->PutVisible(visible); }
    std::optional<bool> Visible() override { return a_->Visible(); }
    bool PutUserControl(bool user) override { return a_->PutUserControl(user); }
    std::optional<int> WindowState() override { return a_->WindowState(); }

  private:
    std::shared_ptr<SpreadsheetApplication> a_;
};

// Wraps a real CalcServer and records each application it creates in started, in creation order;
// when creation fails, null is passed on and nothing is recorded. Start, NeedsStart and
// CancelStart are forwarded unchanged.
class KeepingServer : public SpreadsheetServer {
  public:
    explicit KeepingServer(CalcOptions options) : calc_(std::move(options)) {}
    std::unique_ptr<SpreadsheetApplication> CreateApplication() override {
        std::shared_ptr<SpreadsheetApplication> app = calc_.CreateApplication();
        if (!app)
            return nullptr;
        started.push_back(app);
        return std::make_unique<SharedApplication>(app);
    }
    bool NeedsStart() override { return calc_.NeedsStart(); }
    bool Start() override { return calc_.Start(); }
    void CancelStart() override { calc_.CancelStart(); }
    // Index 0 is the first application created, 1 the next, and so on; the test uses these to
    // reach each document the page opened.
    std::vector<std::shared_ptr<SpreadsheetApplication>> started;

  private:
    CalcServer calc_;
};

class CalcPageTest : public ::testing::Test {
  protected:
    gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    // A canonical path, so the profile folder and the .ods path handed to the office are absolute
    // and free of symlinks.
    std::string root = std::filesystem::canonical(testing_ui::MakeTempFolder("excelcalc")).string();
    CalcOptions options;
    gaugeemu::Gauge* gauge = nullptr;

    CalcPageTest() {
        emu->SetTimeMode(gaugeemu::TimeMode::Real);
        app.m_strExcelProductNames[0] = "Corrosion";
        options.profileFolder = root + "/profile";
        options.hidden = true;
        gauge = &emu->AddGauge(0xFFFF, 0x9010);
        // The readings come in this order: a number with a unit, a text reading, and a second
        // number with a unit.
        gaugeemu::AddLiveReadings(*gauge, {{"0.2534 IN", "UFLO", "12 MM"}});
    }
    // The gauge device is closed first, then the temporary folder with its profile and data is
    // removed.
    ~CalcPageTest() override {
        gaugelink::CUsbDevice().Close();
        std::filesystem::remove_all(root);
    }

    void Run(std::shared_ptr<SpreadsheetServer> server,
             const std::function<void(tools::excel::CExcelInterface&, CPropertySheet&)>& body) {
        // The page takes ownership of the server; the body runs inside a property sheet made for
        // the page.
        auto page = std::make_unique<tools::excel::CExcelInterface>(std::move(server));
        testing_excel::RunInSheet("Calc test", *page, [&](CPropertySheet& sheet) { body(*page, sheet); });
    }

    // Returns nullopt when there is no active sheet, the reference is not a cell, or the read
    // fails, so a WaitFor poll keeps trying while Calc is still busy.
    static std::optional<CellValue> Value(SpreadsheetApplication& app, const std::string& reference) {
        auto sheet = app.ActiveSheet();
        auto range = sheet ? sheet->Range(reference) : nullptr;
        return range ? range->GetValue2() : std::nullopt;
    }

    // A one-sheet .ods file with "Existing" in B1, made by python's zipfile.
    std::string MakeOds() {
        const std::string path = root + "/data/readings.ods";
        std::filesystem::create_directories(root + "/data");
        // The mimetype entry goes first, as OpenDocument requires; the content holds one sheet,
        // "Readings", with B1 set to the string Existing.
        const std::string script =
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
            "z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')\n"
            "z.writestr('META-INF/manifest.xml', '<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
            "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
            "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
            "</manifest:manifest>')\n"
            "z.writestr('content.xml', '<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
            "<office:body><office:spreadsheet><table:table table:name=\"Readings\"><table:table-row>"
            "<table:table-cell/><table:table-cell office:value-type=\"string\"><text:p>Existing</text:p>"
            "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
            "</office:document-content>')\n"
            "z.close()\n";
        const std::string scriptPath = root + "/make_ods.py";
        std::FILE* f = std::fopen(scriptPath.c_str(), "w");
        std::fputs(script.c_str(), f);
        std::fclose(f);
        // Both paths are single-quoted so spaces in them don't split the arguments. An empty
        // result means the script failed, and the caller asserts on that.
        const std::string command = "/usr/bin/python3 '" + scriptPath + "' '" + path + "'";
        return std::system(command.c_str()) == 0 ? path : std::string();
    }
};

TEST_F(CalcPageTest, ReadingsFromTheGaugeLandInCalcAsNumbers) {
    if (access(kOffice, X_OK) != 0 || access(kUnoModule, R_OK) != 0)
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    auto server = std::make_shared<KeepingServer>(options);
    const auto start = std::chrono::steady_clock::now();
    Run(server, [&](tools::excel::CExcelInterface& page, CPropertySheet& sheet) {
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        // The streamed text is evaluated only when the assertion fails, that is, when a box
        // exists, so [0] is valid.
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        ASSERT_EQ(server->started.size(), 1u);
        SpreadsheetApplication& first = *server->started[0];

        page.OnBnClickedGetThickness(); // the first instance's new document, A1 selected: stay
        // Readings arrive asynchronously, so the cell is polled, with 30 as the limit.
        ASSERT_TRUE(WaitFor(
            [&] {
                const auto a1 = Value(first, "A1");
                return a1 && a1->text == "0.2534";
            },
            30));
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("time from start to the first cell in Calc: %lld ms\n",
                    static_cast<long long>(elapsed.count()));
        // "0.2534 IN" lands as the number 0.2534, without its unit.
        EXPECT_TRUE(Value(first, "A1")->number);

        page.OnBnClickedIncrementByRow();
        page.OnBnClickedOk(); // a new document in the next slot
        ASSERT_EQ(server->started.size(), 2u);
        SpreadsheetApplication& second = *server->started[1];
        // The second and third readings fill the new document: UFLO stays text in A1 and "12 MM"
        // becomes the number 12 in A2, leaving row 3 active.
        page.OnBnClickedGetThickness();
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(WaitFor(
            [&] {
                const auto a2 = Value(second, "A2");
                return a2 && a2->text == "12";
            },
            30));
        const auto a1 = Value(second, "A1");
        ASSERT_TRUE(a1);
        EXPECT_EQ(a1->text, "UFLO");
        EXPECT_FALSE(a1->number);
        EXPECT_TRUE(Value(second, "A2")->number);
        auto active = second.ActiveCell();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->Row(), 3);

        const std::string ods = MakeOds();
        ASSERT_FALSE(ods.empty());
        files.Answer({ods});
        page.OnBnClickedOpenFile();
        ASSERT_EQ(server->started.size(), 3u);
        SpreadsheetApplication& opened = *server->started[2];
        // The opened file keeps its existing cell, and the next reading, 12 again, goes to A1
        // beside it.
        EXPECT_EQ(Value(opened, "B1")->text, "Existing");
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(WaitFor(
            [&] {
                const auto cell = Value(opened, "A1");
                return cell && cell->text == "12";
            },
            30));
        EXPECT_TRUE(Value(opened, "A1")->number);
        EXPECT_TRUE(boxes.Calls().empty());
    });
}

TEST_F(CalcPageTest, HiddenOfficeShowsTheStartErrorAndThePageGoesOn) {
    // The office path points to no program, so starting it fails.
    options.office = root + "/no-office/soffice";
    Run(std::make_shared<CalcServer>(options),
        [&](tools::excel::CExcelInterface& page, CPropertySheet& sheet) {
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, "Could not start Excel and get Workbook");
            // The page keeps reading despite the failed start; a reading with no workbook then
            // brings up a second box, and the gauge stays open.
            EXPECT_TRUE(page.Reading());
            page.OnBnClickedGetThickness();
            EXPECT_TRUE(WaitFor([&] { return boxes.Calls().size() == 2; }, 5));
            EXPECT_EQ(boxes.Calls()[1].text,
                      "No active Excel workbooks are open - You must first start a new file");
            EXPECT_TRUE(page.GaugeOpen());
        });
}

} // namespace
