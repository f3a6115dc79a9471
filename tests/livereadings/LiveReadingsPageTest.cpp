// The live-readings page in a sheet of its own, headless, against the gauge
// emulator's live readings and a recording fake spreadsheet: single send and
// the grid in both directions with headings, the advance rules, readings cut
// into chunks or paused inside, overlong readings, the end mark, ",MAX DATA",
// bursts of readings, a silent read counted as a read, an unplugged gauge, a
// failed first open, the instance slots; the writer's transitions with an
// office that dies, a document the user closes, a call that hangs or waits
// on a dialog, a start that fails; and a picture of the page.
#include "FakeSpreadsheet.h"
#include "PageRunner.h"
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/MessageBox.h"
#include "emulator/Emulator.h"
#include "emulator/LiveReadings.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "tools/livereadings/ExcelInterface.h"
#include "tools/livereadings/ReadingAssembler.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using testing_livereadings::FakeSpreadsheetServer;
using testing_livereadings::WaitFor;

namespace {

constexpr const char* kNewDocument =
    "The spreadsheet the readings went into is no longer open: they go on in a new document.";

class LiveReadingsPageTest : public ::testing::Test {
  protected:
    gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock{clock};
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::shared_ptr<FakeSpreadsheetServer> server = std::make_shared<FakeSpreadsheetServer>();
    quorixs::AppLinkReporter reporter;
    std::unique_ptr<tools::livereadings::CExcelInterface> page;
    gaugeemu::Gauge* gauge = nullptr;
    std::shared_ptr<gaugeemu::LiveReadings> live;
    std::string folder = testing_ui::MakeTempFolder("livereadings");

    LiveReadingsPageTest() {
        emu->SetTimeMode(gaugeemu::TimeMode::Real);
        app.m_strGageName = "ZX-5";
        app.m_strExcelProductNames[0] = "Corrosion";
        app.m_strExcelProductNames[3] = "Flaw Detector";
    }
    ~LiveReadingsPageTest() override {
        gaugelink::CUsbDevice().Close();
        std::filesystem::remove_all(folder);
    }

    void AddGauge(gaugeemu::LiveReadingsSetup setup = {}) {
        gauge = &emu->AddGauge(0xFFFF, 0x9010);
        live = gaugeemu::AddLiveReadings(*gauge, std::move(setup));
    }

    void Run(const std::function<void(CPropertySheet&)>& body, bool waitForSpreadsheet = true) {
        page = std::make_unique<tools::livereadings::CExcelInterface>(quorixs::AppLinkSettings(app), reporter,
                                                                      server);
        testing_livereadings::RunInSheet("Excel test", *page, body, waitForSpreadsheet);
        page.reset();
    }

    // The reading goes out as if the gauge's send key had been pressed.
    void Press(const std::string& reading) {
        emu->WithLock([&] { live->Send(*gauge, reading); });
    }

    // Under server->Edit.
    testing_livereadings::FakeBook& LastBook() { return server->Book(int(server->state->apps.size()) - 1); }
    std::string Cell(const std::string& reference) {
        std::string text = "<none>";
        server->Edit([&] {
            if (server->state->apps.empty() || server->state->apps.back()->books.empty())
                return;
            auto& cells = LastBook().cells;
            if (auto at = cells.find(reference); at != cells.end())
                text = at->second;
        });
        return text;
    }
    bool Active(int row, int column) {
        return WaitFor([&] {
            bool active = false;
            server->Edit([&] {
                active = !server->state->apps.empty() && !server->state->apps.back()->books.empty() &&
                         LastBook().activeRow == row && LastBook().activeColumn == column;
            });
            return active;
        });
    }
    // The writer has done what it was given.
    bool Settled() {
        const bool settled = WaitFor([&] { return page->SpreadsheetIdle() && page->PendingReadings() == 0; });
        ui::ProcessPendingEvents(); // what the writer told on its way
        return settled;
    }
    std::string MakeFile(const std::string& name) {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << "1,2\n";
        return path;
    }
    // The user closes every document the page started.
    void CloseEveryBook() {
        server->Edit([&] {
            for (auto& started : server->state->apps)
                started->books.back()->closed = true;
        });
    }
    int CallsNamed(const std::string& name) {
        int n = 0;
        for (const std::string& call : server->Calls())
            n += call == name;
        return n;
    }

    CComboBox& Combo(int id) { return *static_cast<CComboBox*>(page->GetDlgItem(id)); }
    void ApplyGrid(int direction, int number, int startColumn, int startRow, bool headings) {
        page->OnBnClickedGridSpaceSettings();
        Combo(tools::livereadings::IDC_COMBO_DIRECTION).SetCurSel(direction);
        page->OnCbnSelchangeDirection();
        Combo(tools::livereadings::IDC_COMBO_NUMBER).SetCurSel(number - 1);
        Combo(tools::livereadings::IDC_COMBO_START_COLUMN).SetCurSel(startColumn - 1);
        Combo(tools::livereadings::IDC_COMBO_START_ROW).SetCurSel(startRow - 1);
        page->CheckDlgButton(tools::livereadings::IDC_CHECK_USE_COL_ROW_HEADINGS, headings ? 1 : 0);
        page->OnBnClickedOk();
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& call : boxes.Calls())
            texts.push_back(call.text);
        return texts;
    }
};

TEST(ReadingPlacement, ParseReadingByGaugeType) {
    using tools::livereadings::ParseReading;
    using tools::livereadings::ReadingKind;
    const struct {
        const char* reading;
        ReadingKind kind;
        const char* value;
    } cases[] = {
        {"0.2534 IN", ReadingKind::Thickness, "0.2534"},
        {"  6.43 MM ", ReadingKind::Thickness, "6.43"},
        {"UFLO", ReadingKind::Thickness, "UFLO"},
        {"Thickness Unavailable", ReadingKind::Thickness, ""},
        {"0.2534", ReadingKind::Thickness, ""},
        {"0.2534 IN", ReadingKind::None, ""},
        {"GATE A,45.2% FSH", ReadingKind::FlawDetector, "45.2"},
        {"GATE A, 80%", ReadingKind::FlawDetector, "80"},
        // The two special texts win for the flaw detector too.
        {"UFLO", ReadingKind::FlawDetector, "UFLO"},
        {"THICKNESS UNAVAILABLE", ReadingKind::FlawDetector, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseReading(c.reading, c.kind), c.value) << c.reading;
}

TEST_F(LiveReadingsPageTest, SingleSendByRowWritesTheSelectedCellAndSelectsTheOneBelow) {
    AddGauge({{"0.2534 IN", "UFLO", "Thickness Unavailable"}});
    Run([&](CPropertySheet& sheet) {
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_TRUE(page->Reading());
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk(); // a change: a new workbook in the next slot
        ASSERT_TRUE(Settled());
        ASSERT_EQ(page->InstanceCount(), 2);
        for (int i = 0; i < 3; ++i)
            page->OnBnClickedGetThickness();
        ASSERT_TRUE(Active(4, 1));
        EXPECT_EQ(Cell("A1"), "0.2534");
        EXPECT_EQ(Cell("A2"), "UFLO");
        EXPECT_EQ(Cell("A3"), "");
        EXPECT_EQ(live->Requests(), 3);
        server->Edit([&] { EXPECT_TRUE(server->state->apps.back()->visible); });
    });
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(LiveReadingsPageTest, SingleSendByColumnAndStay) {
    AddGauge({{"1.5 MM"}});
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByColumn();
        page->OnBnClickedOk();
        Press("1.5 MM");
        Press("1.6 MM");
        ASSERT_TRUE(Active(1, 3));
        EXPECT_EQ(Cell("A1"), "1.5");
        EXPECT_EQ(Cell("B1"), "1.6");
        page->OnBnClickedStay();
        page->OnBnClickedOk();
        Press("2.0 MM");
        Press("2.1 MM");
        ASSERT_TRUE(WaitFor([&] { return Cell("A1") == "2.1"; }));
        EXPECT_TRUE(Active(1, 1));
    });
}

TEST_F(LiveReadingsPageTest, GridByColumnWithHeadingsFillsRowsAndNumbersThem) {
    AddGauge();
    Run([&](CPropertySheet&) {
        ApplyGrid(0, 3, 2, 2, true); // three columns from B2
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Cell("C2"), "Point 1");
        EXPECT_EQ(Cell("D2"), "Point 2");
        EXPECT_EQ(Cell("E2"), "Point 3");
        EXPECT_EQ(Cell("B3"), "1");
        for (const char* reading : {"0.11 IN", "0.12 IN", "0.13 IN", "0.21 IN"})
            Press(reading);
        ASSERT_TRUE(WaitFor([&] { return Cell("C4") == "0.21"; }));
        EXPECT_EQ(Cell("C3"), "0.11");
        EXPECT_EQ(Cell("D3"), "0.12");
        EXPECT_EQ(Cell("E3"), "0.13");
        EXPECT_EQ(Cell("B4"), "2");
        // The next target is selected, and left as it is until its reading comes.
        EXPECT_EQ(Cell("D4"), "<none>");
        EXPECT_TRUE(Active(4, 4));
    });
}

TEST_F(LiveReadingsPageTest, GridByRowWithHeadingsFillsColumnsAndNumbersThem) {
    AddGauge();
    Run([&](CPropertySheet&) {
        ApplyGrid(1, 2, 1, 1, true); // two rows from A1
        EXPECT_EQ(page->GetDlgItemText(tools::livereadings::IDC_STATIC_NUM_COLUMNS), "Enter Number of Ro&ws");
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Cell("A2"), "Point 1");
        EXPECT_EQ(Cell("A3"), "Point 2");
        EXPECT_EQ(Cell("B1"), "1");
        for (const char* reading : {"1 MM", "2 MM", "3 MM"})
            Press(reading);
        ASSERT_TRUE(WaitFor([&] { return Cell("C2") == "3"; }));
        EXPECT_EQ(Cell("B2"), "1");
        EXPECT_EQ(Cell("B3"), "2");
        EXPECT_EQ(Cell("C1"), "2");
        EXPECT_TRUE(Active(3, 3));
    });
}

TEST_F(LiveReadingsPageTest, CancelRestoresTheAppliedSettings) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedGridSpaceSettings();
        EXPECT_TRUE(page->GetDlgItem(tools::livereadings::IDC_COMBO_NUMBER)->IsWindowEnabled());
        EXPECT_FALSE(page->GetDlgItem(tools::livereadings::IDC_RADIO_STAY)->IsWindowEnabled());
        page->OnBnClickedCancel();
        EXPECT_EQ(page->IsDlgButtonChecked(tools::livereadings::IDC_RADIO_SINGLE_SEND), 1);
        EXPECT_EQ(page->IsDlgButtonChecked(tools::livereadings::IDC_RADIO_GRID_SPACE_SETTINGS), 0);
        EXPECT_FALSE(page->GetDlgItem(tools::livereadings::IDC_COMBO_NUMBER)->IsWindowEnabled());
        EXPECT_TRUE(page->GetDlgItem(tools::livereadings::IDC_RADIO_STAY)->IsWindowEnabled());
        EXPECT_FALSE(page->AppliedSettings().grid);
    });
}

TEST(ReadingAssembler, ReadingsAreWholeWhateverThePacketSplit) {
    const struct {
        std::vector<std::string> packets;
        std::vector<std::string> readings; // "|" marks a quiet read after the packets
    } cases[] = {
        {{"0.2534 IN\r\n"}, {"0.2534 IN"}},
        {{"0.25", "34 I", "N\r\n"}, {"0.2534 IN"}},
        {{"0.2534 IN\r", "\n"}, {"0.2534 IN"}},
        {{"12\n34 IN\r\n"}, {"12", "34 IN"}},
        {{"1 MM\r\n2 M", "M\r\n3 MM\r\n"}, {"1 MM", "2 MM", "3 MM"}},
        {{"\r\n", "\n\r"}, {}},
        {{"UFLO\r"}, {"UFLO"}},
        // No line end: the quiet read ends it, and only once.
        {{"0.5 ", "IN", "|", "|"}, {"0.5 IN"}},
        // Once the gauge has sent a line end, a quiet read cuts nothing.
        {{"7 MM\r\n8", "|", "9 MM\n"}, {"7 MM", "89 MM"}},
        {{"1 MM\r\n0.25", "|", "|", "34 IN\r\n"}, {"1 MM", "0.2534 IN"}},
        // Longer than a reading can be: dropped to its end.
        {{std::string(tools::livereadings::ReadingAssembler::kMaxReadingBytes + 1, '9'), "9 MM\r\n",
          "2 MM\r\n"},
         {"2 MM"}},
        {{std::string(tools::livereadings::ReadingAssembler::kMaxReadingBytes + 1, '9'), "|", "2 MM", "|"},
         {"2 MM"}},
        {{std::string(tools::livereadings::ReadingAssembler::kMaxReadingBytes, '9'), "\r\n"},
         {std::string(tools::livereadings::ReadingAssembler::kMaxReadingBytes, '9')}},
    };
    for (const auto& c : cases) {
        tools::livereadings::ReadingAssembler assembler;
        std::vector<std::string> readings;
        for (const std::string& packet : c.packets) {
            if (packet == "|") {
                if (auto reading = assembler.Quiet())
                    readings.push_back(*reading);
                continue;
            }
            for (std::string& reading : assembler.Add(packet))
                readings.push_back(std::move(reading));
        }
        EXPECT_EQ(readings, c.readings) << c.packets.front();
    }
}

TEST_F(LiveReadingsPageTest, ReadingsCutIntoPacketsOrSharingOneAreWrittenWhole) {
    AddGauge({{"0.2534 IN"}, 4});
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        page->OnBnClickedGetThickness(); // "0.25", "34 I", "N\r\n"
        ASSERT_TRUE(Active(2, 1));
        EXPECT_EQ(Cell("A1"), "0.2534");
        emu->WithLock([&] {
            gauge->SendPacket("0.11 IN\r\n0.12 IN\r\n");
            gauge->SendPacket("0.13 IN"); // its line end comes after a pause
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        emu->WithLock([&] { gauge->SendPacket("\r\n"); });
        ASSERT_TRUE(Active(5, 1));
        EXPECT_EQ(Cell("A2"), "0.11");
        EXPECT_EQ(Cell("A3"), "0.12");
        EXPECT_EQ(Cell("A4"), "0.13");
    });
}

TEST_F(LiveReadingsPageTest, MovingToTheNextCellLeavesTheUsersContentAsItIs) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        server->Edit([&] { LastBook().cells["A2"] = "=A1*2"; });
        Press("0.4 IN");
        ASSERT_TRUE(Active(2, 1));
        EXPECT_EQ(Cell("A2"), "=A1*2");
        page->OnBnClickedIncrementByColumn();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        server->Edit([&] { LastBook().cells["B1"] = "007"; });
        Press("0.5 IN");
        ASSERT_TRUE(Active(1, 2));
        EXPECT_EQ(Cell("A1"), "0.5");
        EXPECT_EQ(Cell("B1"), "007");
        for (const std::string& call : server->Calls())
            EXPECT_TRUE(call.find("A2=") == std::string::npos && call.find("B1=") == std::string::npos)
                << call;
    });
}

TEST_F(LiveReadingsPageTest, EndMarkAddsNoReadingAndTheGaugeIsResetOnLeaving) {
    AddGauge({{"0.2534 IN"}, 64, true});
    Run([&](CPropertySheet& sheet) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        page->OnBnClickedGetThickness();
        ASSERT_TRUE(WaitFor([&] { return gauge->PendingPackets() == 0 && page->PendingReadings() == 0; }));
        ASSERT_TRUE(Active(2, 1));
        EXPECT_EQ(Cell("A1"), "0.2534");
        EXPECT_EQ(Cell("A2"), "<none>"); // selected, never written
        EXPECT_TRUE(WaitFor(
            [&] { return page->GetDlgItemText(tools::livereadings::IDC_EDIT_EXCEL_READ_TEXT).empty(); }));
        sheet.SetActivePage(0);
        EXPECT_FALSE(page->GaugeOpen());
        bool reset = false;
        for (const auto& call : emu->Transcript())
            reset = reset || call.name == "usb_reset";
        EXPECT_TRUE(reset);
    });
}

TEST_F(LiveReadingsPageTest, MaxDataIsNotWrittenUntilTheEndMarkClearsIt) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        emu->WithLock([&] {
            gauge->SendPacket("0.20 IN,MAX DATA\r\n");
            gauge->SendPacket("0.21 IN\r\n");
            gauge->SendPacket(gaugeemu::kEndMark);
            gauge->SendPacket("0.30 IN\r\n");
        });
        ASSERT_TRUE(Active(2, 1));
        EXPECT_EQ(Cell("A1"), "0.30");
    });
}

TEST_F(LiveReadingsPageTest, QuickSuccessiveReadingsAreAllWrittenInOrder) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        emu->WithLock([&] {
            for (int i = 1; i <= 30; ++i)
                live->Send(*gauge, "0." + std::to_string(100 + i) + " IN");
        });
        ASSERT_TRUE(Active(31, 1));
        for (int i = 1; i <= 30; ++i)
            EXPECT_EQ(Cell("A" + std::to_string(i)), "0." + std::to_string(100 + i));
    });
}

TEST_F(LiveReadingsPageTest, AReadThatTimedOutCountsAsARead) {
    AddGauge({{"0.2534 IN"}});
    Run([&](CPropertySheet&) {
        // Reads follow one another: once two slices ended silent, the page
        // has heard of the first.
        ASSERT_TRUE(WaitFor([&] {
            int silent = 0;
            for (const auto& call : gaugeemu::Only(emu->Transcript(), "usb_bulk_read"))
                silent += call.result == -ETIMEDOUT;
            return silent >= 2;
        }));
        clock.ClearWaits();
        page->OnBnClickedGetThickness();
        ASSERT_TRUE(WaitFor([&] { return Cell("A1") == "0.2534"; }));
        // So Get Thickness neither starts a reader nor waits for one.
        EXPECT_TRUE(clock.WaitsOf(platform::ManualClock::Wait::Sleep).empty());
    });
}

TEST_F(LiveReadingsPageTest, UnpluggedGaugeFailsGetThicknessAndTheGaugeIsClosed) {
    AddGauge({{"0.2534 IN"}});
    Run([&](CPropertySheet&) {
        ASSERT_TRUE(page->Reading());
        emu->Unplug(*gauge);
        page->OnBnClickedGetThickness();
        EXPECT_FALSE(page->GaugeOpen());
        EXPECT_FALSE(page->Reading());
        ASSERT_FALSE(boxes.Calls().empty());
        EXPECT_EQ(boxes.Calls()[0].text, "Error in writing command to USB device");
        // Plugged in again, the next Get Thickness opens it and reads again.
        emu->Plug(*gauge);
        page->OnBnClickedGetThickness();
        EXPECT_TRUE(page->GaugeOpen());
        ASSERT_TRUE(WaitFor([&] { return Cell("A1") == "0.2534"; }));
    });
}

TEST_F(LiveReadingsPageTest, FailedFirstOpenRefusesActivationAndSetsUpAtTheNextOpen) {
    boxes.Answer(IDCANCEL);
    Run([&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Buttons(), unsigned(MB_RETRYCANCEL));
        EXPECT_EQ(server->Apps(), 0u);
        AddGauge({{"7.5 MM"}});
        ASSERT_TRUE(sheet.SetActivePage(1));
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_TRUE(Settled());
        ASSERT_EQ(server->Apps(), 1u); // the skipped set-up ran now
        EXPECT_EQ(Combo(tools::livereadings::IDC_COMBO_GAGETYPE).GetCount(), 2);
        EXPECT_TRUE(page->Reading());
        page->OnBnClickedGetThickness();
        EXPECT_TRUE(WaitFor([&] { return Cell("A1") == "7.5"; }));
    });
}

TEST_F(LiveReadingsPageTest, TenSlotsAtMostAndEveryDocumentClosedGivesOneNewDocument) {
    AddGauge();
    Run([&](CPropertySheet&) {
        for (int i = 1; i < tools::livereadings::CExcelInterface::kMaxInstances; ++i) {
            files.Answer({MakeFile("book" + std::to_string(i) + ".ods")});
            page->OnBnClickedOpenFile();
        }
        ASSERT_TRUE(Settled());
        ASSERT_EQ(page->InstanceCount(), 10);
        server->Edit([&] { EXPECT_EQ(server->Book(9).path, folder + "/book9.ods"); });
        files.Answer({MakeFile("one-too-many.ods")});
        page->OnBnClickedOpenFile();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(page->InstanceCount(), 10);
        EXPECT_EQ(server->Apps(), 10u);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Could not start Excel and get Workbook"});
        // Every workbook closed: the rescan covers all ten and finds none; a
        // new document takes the reading, and the user is told once.
        CloseEveryBook();
        Press("0.5 IN");
        Press("0.6 IN");
        ASSERT_TRUE(WaitFor([&] { return Cell("A1") == "0.6"; }));
        ASSERT_TRUE(Settled());
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(BoxTexts()[1], kNewDocument);
        EXPECT_EQ(page->InstanceCount(), 10);
        EXPECT_EQ(page->CurrentInstance(), 9);
    });
}

TEST_F(LiveReadingsPageTest, ExistingSpreadsheetIsFoundByItsActiveCell) {
    AddGauge();
    Run([&](CPropertySheet&) {
        files.Answer({MakeFile("first.ods")});
        page->OnBnClickedOpenFile(); // slot 1 is current
        ASSERT_TRUE(Settled());
        server->Edit([&] { server->Book(1).closed = true; });
        page->CheckDlgButton(tools::livereadings::IDC_CHECK_USE_EXISTING, 1);
        page->OnBnClickedOk();
        Press("0.9 IN");
        ASSERT_TRUE(WaitFor([&] { return server->Cell(0, "A1") == "0.9"; }));
        EXPECT_EQ(page->CurrentInstance(), 0);
    });
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(LiveReadingsPageTest, NoSpreadsheetServerShowsTheStartErrorAndThePageKeepsWorking) {
    AddGauge({{"0.2534 IN"}});
    server->state->failing.insert("Create");
    Run([&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_TRUE(WaitFor([&] { return boxes.Calls().size() == 1; }));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Could not start Excel and get Workbook"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), unsigned(MB_ICONERROR));
        EXPECT_TRUE(page->Reading());
        // Without a document a reading is told once, however many come.
        Press("0.1 IN");
        Press("0.2 IN");
        ASSERT_TRUE(WaitFor([&] { return boxes.Calls().size() == 2; }));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(BoxTexts()[1], "No active Excel workbooks are open - You must first start a new file");
        server->Edit([&] { server->state->failing.clear(); });
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        page->OnBnClickedGetThickness();
        EXPECT_TRUE(WaitFor([&] { return Cell("A1") == "0.2534"; }));
    });
    EXPECT_EQ(boxes.Calls().size(), 2u);
}

TEST_F(LiveReadingsPageTest, ReadingsWaitInOrderWhileTheOfficeStartsAndThePageStaysAlive) {
    AddGauge();
    auto slow = std::make_shared<testing_livereadings::SlowStartServer>();
    server = slow;
    Run(
        [&](CPropertySheet& sheet) {
            ASSERT_TRUE(page->Starting());
            ASSERT_TRUE(WaitFor([&] {
                return page->GetDlgItemText(tools::livereadings::IDC_STATIC_SPREADSHEET_STATE) ==
                       "Calc is starting...";
            }));
            EXPECT_FALSE(
                page->GetDlgItem(tools::livereadings::IDC_BUTTON_OK_SAVE_SETTINGS)->IsWindowEnabled());
            EXPECT_FALSE(page->GetDlgItem(tools::livereadings::IDC_BTN_OPENFILE)->IsWindowEnabled());
            ui::ProcessPendingEvents();
            EXPECT_TRUE(testing_ui::SaveScreenshot(sheet.GetSafeHwnd(), "excel_interface_starting.png"));
            Press("0.1 IN");
            Press("0.2 IN");
            // The user-interface thread runs on and takes the readings, which wait.
            ASSERT_TRUE(WaitFor([&] { return page->PendingReadings() == 2; }));
            // A change of tab keeps them.
            sheet.SetActivePage(0);
            sheet.SetActivePage(1);
            Press("0.3 IN");
            ASSERT_TRUE(WaitFor([&] { return page->PendingReadings() == 3; }));
            EXPECT_EQ(server->Apps(), 0u);
            slow->Release();
            ASSERT_TRUE(WaitFor([&] { return !page->Starting() && page->PendingReadings() == 0; }));
            EXPECT_EQ(Cell("A1"), "0.3"); // Stay: all into A1, in their order
            std::vector<std::string> writes;
            for (const std::string& call : server->Calls())
                if (call.find("A1=") != std::string::npos)
                    writes.push_back(call);
            EXPECT_EQ(writes, (std::vector<std::string>{"app0.A1=0.1", "app0.A1=0.2", "app0.A1=0.3"}));
            ASSERT_TRUE(WaitFor([&] {
                return page->GetDlgItem(tools::livereadings::IDC_BUTTON_OK_SAVE_SETTINGS)->IsWindowEnabled();
            }));
            EXPECT_FALSE(
                page->GetDlgItem(tools::livereadings::IDC_STATIC_SPREADSHEET_STATE)->IsWindowVisible());
        },
        false);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(LiveReadingsPageTest, AFailedStartIsToldOnceWithTheReadingsThatWaitedForIt) {
    AddGauge();
    auto slow = std::make_shared<testing_livereadings::SlowStartServer>();
    slow->state->failing.insert("Start");
    server = slow;
    Run(
        [&](CPropertySheet&) {
            Press("0.1 IN");
            ASSERT_TRUE(WaitFor([&] { return page->PendingReadings() == 1; }));
            ui::ProcessPendingEvents(); // the page hands it to the writer
            slow->Release();
            ASSERT_TRUE(WaitFor([&] { return !page->Starting(); }));
            ASSERT_TRUE(Settled());
            ui::ProcessPendingEvents();
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Could not start Excel and get Workbook"});
        },
        false);
}

// The office lost while readings come: the reading that found the loss and
// those after it go, in order, into the cells they were due for, once the
// office is back; "Use Existing Spreadsheet" or not; the document attached
// again when the office outlived its connection, a new one (told once) when
// it went with the office.
TEST_F(LiveReadingsPageTest, ALostOfficeIsStartedAgainAndNoReadingIsLost) {
    AddGauge();
    for (const bool useExisting : {false, true})
        for (const bool documentsStay : {false, true}) {
            SCOPED_TRACE(std::string(useExisting ? "existing" : "new") +
                         (documentsStay ? ", kept" : ", gone"));
            server = std::make_shared<FakeSpreadsheetServer>();
            boxes.Clear();
            Run([&](CPropertySheet&) {
                page->OnBnClickedIncrementByRow();
                page->OnBnClickedOk();
                if (useExisting) {
                    page->CheckDlgButton(tools::livereadings::IDC_CHECK_USE_EXISTING, 1);
                    page->OnBnClickedOk();
                }
                Press("1 IN");
                ASSERT_TRUE(WaitFor([&] { return Cell("A1") == "1"; }));
                ASSERT_TRUE(Settled());
                server->Die(documentsStay);
                for (const char* reading : {"2 IN", "3 IN", "4 IN"}) {
                    Press(reading);
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                ASSERT_TRUE(WaitFor([&] { return Cell("A4") == "4"; }));
                ASSERT_TRUE(Settled());
                EXPECT_EQ(Cell("A2"), "2");
                EXPECT_EQ(Cell("A3"), "3");
                EXPECT_TRUE(Active(5, 1));
                EXPECT_EQ(CallsNamed("Start"), 1);
                ui::ProcessPendingEvents();
                if (documentsStay)
                    EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
                else
                    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNewDocument});
                // And it keeps writing.
                Press("5 IN");
                EXPECT_TRUE(WaitFor([&] { return Cell("A5") == "5"; }));
            });
        }
}

TEST_F(LiveReadingsPageTest, AClosedDocumentGivesOneNewDocumentThatTakesTheDueCell) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByColumn();
        page->OnBnClickedOk();
        Press("1 IN");
        ASSERT_TRUE(WaitFor([&] { return Cell("A1") == "1"; }));
        ASSERT_TRUE(Settled());
        // Every document of the page closed (an open one would take the readings).
        CloseEveryBook();
        Press("2 IN");
        Press("3 IN");
        ASSERT_TRUE(WaitFor([&] { return Cell("C1") == "3"; }));
        EXPECT_EQ(Cell("B1"), "2");
        EXPECT_EQ(Cell("A1"), "<none>"); // a new document, from the cell the closed one was due for
        ASSERT_TRUE(Settled());
        ui::ProcessPendingEvents();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNewDocument});
        EXPECT_EQ(CallsNamed("Start"), 0);
    });
}

TEST_F(LiveReadingsPageTest, GridSelectsTheNextCellAndLeavesItsContentUntilItsReading) {
    AddGauge();
    Run([&](CPropertySheet&) {
        ApplyGrid(0, 3, 1, 1, false); // three columns from A1
        ASSERT_TRUE(Settled());
        server->Edit([&] { LastBook().cells["C2"] = "007"; });
        Press("0.5 IN");
        ASSERT_TRUE(WaitFor([&] { return Cell("B2") == "0.5"; }));
        EXPECT_TRUE(Active(2, 3));
        EXPECT_EQ(Cell("C2"), "007");
        Press("0.6 IN");
        EXPECT_TRUE(WaitFor([&] { return Cell("C2") == "0.6"; }));
    });
}

// A request that hangs (an office busy, a dialog nobody sees) leaves the
// window answering; when it ends in the time limit the office is started
// again and the reading written, or the start error is told once.
TEST_F(LiveReadingsPageTest, AHungRequestLeavesTheWindowAnsweringAndEndsInTheNextTransition) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        server->Edit([&] { server->state->hanging = "A1"; });
        Press("1 IN");
        ASSERT_TRUE(WaitFor([&] { return server->Hung(); }));
        // The window's thread is free: its events run and its buttons answer.
        bool ran = false;
        ui::PostToUiThread([&] { ran = true; });
        EXPECT_TRUE(WaitFor([&] { return ran; }, 1));
        page->OnBnClickedGridSpaceSettings();
        EXPECT_TRUE(page->GetDlgItem(tools::livereadings::IDC_COMBO_NUMBER)->IsWindowEnabled());
        page->OnBnClickedCancel();
        Press("2 IN");
        server->state->Release();
        ASSERT_TRUE(WaitFor([&] { return Cell("A2") == "2"; }));
        EXPECT_EQ(Cell("A1"), "1");
        EXPECT_EQ(CallsNamed("Start"), 1);

        // Open File on a file whose opening waits on a dialog.
        server->Edit([&] { server->state->hanging = "Workbooks.Open"; });
        files.Answer({MakeFile("import.csv")});
        page->OnBnClickedOpenFile();
        ASSERT_TRUE(WaitFor([&] { return server->Hung(); }));
        ran = false;
        ui::PostToUiThread([&] { ran = true; });
        EXPECT_TRUE(WaitFor([&] { return ran; }, 1));
        server->state->Release();
        ASSERT_TRUE(WaitFor([&] { return boxes.Calls().size() == 1; }));
        EXPECT_EQ(BoxTexts()[0], "Could not start Excel and get Workbook");
        ASSERT_TRUE(Settled());
        EXPECT_EQ(boxes.Calls().size(), 1u);
    });
}

TEST_F(LiveReadingsPageTest, AMissingOrUnreadableFileIsRefusedBeforeTheOfficeIsAsked) {
    AddGauge();
    Run([&](CPropertySheet&) {
        const std::string folderPath = folder + "/a-folder.ods";
        std::filesystem::create_directory(folderPath);
        for (const std::string& path : {folder + "/missing.csv", folderPath}) {
            boxes.Clear();
            files.Answer({path});
            page->OnBnClickedOpenFile();
            ASSERT_EQ(BoxTexts(),
                      std::vector<std::string>{"Could not start Excel and get Workbook\n\nThe file " + path +
                                               " cannot be read."});
        }
        ASSERT_TRUE(Settled());
        for (const std::string& call : server->Calls())
            EXPECT_EQ(call.find("Workbooks.Open"), std::string::npos) << call;
        EXPECT_EQ(page->InstanceCount(), 1);
    });
}

TEST_F(LiveReadingsPageTest, APauseInsideAReadingDoesNotCutItAndAnOverlongOneIsDropped) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        emu->WithLock([&] { gauge->SendPacket("1 IN\r\n"); });
        ASSERT_TRUE(WaitFor([&] { return Cell("A1") == "1"; }));
        emu->WithLock([&] { gauge->SendPacket("0.25"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // quiet reads meanwhile
        emu->WithLock([&] { gauge->SendPacket("34 IN\r\n"); });
        ASSERT_TRUE(WaitFor([&] { return Cell("A2") == "0.2534"; }));
        const std::string overlong(64, '7');
        emu->WithLock([&] {
            for (std::size_t sent = 0; sent <= tools::livereadings::ReadingAssembler::kMaxReadingBytes;
                 sent += 64)
                gauge->SendPacket(overlong);
            gauge->SendPacket(" IN\r\n3 IN\r\n");
        });
        ASSERT_TRUE(WaitFor([&] { return Cell("A3") == "3"; }));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Cell("A4"), "<none>");
        EXPECT_LE(page->GetDlgItemText(tools::livereadings::IDC_EDIT_EXCEL_READ_TEXT).size(),
                  tools::livereadings::LiveReadingSession::kShownBytes);
    });
}

TEST_F(LiveReadingsPageTest, PictureOfThePage) {
    AddGauge();
    Run([&](CPropertySheet& sheet) {
        ApplyGrid(0, 5, 2, 3, true);
        ui::ProcessPendingEvents();
        EXPECT_TRUE(testing_ui::SaveScreenshot(sheet.GetSafeHwnd(), "excel_interface_page.png"));
    });
}

} // namespace
