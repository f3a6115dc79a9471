// The live-readings page in a sheet of its own, headless, against the gauge
// emulator's live readings and a recording fake spreadsheet: single send and
// the grid in both directions with headings, the advance rules, readings cut
// into chunks or paused inside (the first one too), overlong readings, the
// end mark, ",MAX DATA", bursts of readings, a silent read counted as a read,
// an unplugged gauge, a failed first open, the instance slots; the writer's
// transitions with an office that dies, a document the user closes (another
// of the page's documents open or not, single send or a grid), a call that
// hangs or waits on a dialog, a start that fails and says why, a file the
// office cannot open or must not be handed, a cell the user holds (typing
// into it, or filled since it became due), a start the ten slots refuse;
// its texts in the language in use
// with and without a gauge; and a picture of the page.
#include "FakeSpreadsheet.h"
#include "PageRunner.h"
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "app/core/TraceLog.h"
#include "app/core/UiTexts.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/Profile.h"
#include "core/TextFile.h"
#include "emulator/Emulator.h"
#include "emulator/LiveReadings.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ManualClock.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "tools/livereadings/ExcelInterface.h"
#include "tools/livereadings/ReadingAssembler.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

using testing_livereadings::FakeSpreadsheetServer;
using testing_livereadings::WaitFor;

namespace {

constexpr const char* kStartError = "Could not start Excel and get Workbook";
constexpr const char* kNewDocument =
    "The spreadsheet the readings went into is no longer open: they go on in a new document.";
constexpr const char* kOtherDocument =
    "The spreadsheet the readings went into is no longer open: they go on in "
    "another open document of the page, at its selected cell.";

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
        testing_livereadings::RunInSheet("Live readings test", *page, body, waitForSpreadsheet);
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
    ::testing::AssertionResult Active(int row, int column) {
        return WaitFor(
            "the cell at row " + std::to_string(row) + ", column " + std::to_string(column) + " selected",
            [&] {
                bool active = false;
                server->Edit([&] {
                    active = !server->state->apps.empty() && !server->state->apps.back()->books.empty() &&
                             LastBook().activeRow == row && LastBook().activeColumn == column;
                });
                return active;
            });
    }
    ::testing::AssertionResult CellIs(const std::string& reference, const std::string& text) {
        return WaitFor(reference + " holding \"" + text + "\"", [&] { return Cell(reference) == text; });
    }
    // The page has taken what the gauge sent, and the writer has done it.
    ::testing::AssertionResult Settled() { return testing_livereadings::Settled(*page, emu, gauge); }
    // The page's reader took what the gauge sent and then read nothing: it
    // has seen the gauge fall quiet.
    ::testing::AssertionResult QuietAfter(const std::string& sent) {
        return WaitFor("the reader's read of nothing after " + sent,
                       [&] { return testing_livereadings::GaugeDrained(emu, *gauge); });
    }
    ::testing::AssertionResult Boxes(std::size_t count) {
        return WaitFor(std::to_string(count) + " message box(es)",
                       [&] { return boxes.Calls().size() >= count; });
    }
    std::string MakeFile(const std::string& name) {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << "1,2\n";
        return path;
    }
    // The cells of the workbook the application started n-th shows.
    std::map<std::string, std::string> CellsOf(int started) {
        std::map<std::string, std::string> cells;
        server->Edit([&] { cells = server->Book(started).cells; });
        return cells;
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
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(boxes.Calls().empty());
    });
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
        ASSERT_TRUE(CellIs("A1", "2.1"));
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
        ASSERT_TRUE(CellIs("C4", "0.21"));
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
        ASSERT_TRUE(CellIs("C2", "3"));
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
        // The choice of single send's step waits in its radios until O&K applies it.
        page->OnBnClickedIncrementByColumn();
        page->OnBnClickedCancel();
        EXPECT_EQ(page->IsDlgButtonChecked(tools::livereadings::IDC_RADIO_STAY), 1);
        EXPECT_EQ(page->IsDlgButtonChecked(tools::livereadings::IDC_RADIO_INCR_COL_FIRST), 0);
        // O&K after Cancel applies nothing new: no new document.
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(page->InstanceCount(), 1);
    });
}

// Each packet or quiet read ("|") comes at its time; the rule for the end of
// a reading is the same for the first reading as for the rest.
TEST(ReadingAssembler, ReadingsAreWholeWhateverThePacketSplitAndThePauses) {
    using tools::livereadings::ReadingAssembler;
    struct At {
        std::string packet;
        int ms = 0;
    };
    const std::string overlong(ReadingAssembler::kMaxReadingBytes + 1, '9');
    const std::string longest(ReadingAssembler::kMaxReadingBytes, '9');
    const struct {
        std::vector<At> packets;
        std::vector<std::string> readings;
    } cases[] = {
        {{{"0.2534 IN\r\n"}}, {"0.2534 IN"}},
        {{{"0.25"}, {"34 I"}, {"N\r\n"}}, {"0.2534 IN"}},
        {{{"0.2534 IN\r"}, {"\n"}}, {"0.2534 IN"}},
        {{{"12\n34 IN\r\n"}}, {"12", "34 IN"}},
        {{{"1 MM\r\n2 M"}, {"M\r\n3 MM\r\n"}}, {"1 MM", "2 MM", "3 MM"}},
        {{{"\r\n"}, {"\n\r"}, {"|", 5000}}, {}},
        {{{"UFLO\r"}}, {"UFLO"}},
        // A pause inside the first reading, or a later one, cuts nothing.
        {{{"0.25"}, {"|", 300}, {"|", 1900}, {"34 IN\r\n", 1950}}, {"0.2534 IN"}},
        {{{"1 MM\r\n0.25"}, {"|", 300}, {"|", 1900}, {"34 IN\r\n", 1950}}, {"1 MM", "0.2534 IN"}},
        // Without a line end a long quiet ends it, and only once; the quiet
        // counts from the reading's last byte.
        {{{"0.5 "}, {"IN", 1500}, {"|", 3000}, {"|", 3500}, {"|", 9000}}, {"0.5 IN"}},
        {{{"7 MM\r\n8"}, {"|", 2000}, {"9 MM\r\n", 2100}}, {"7 MM", "8", "9 MM"}},
        // Longer than a reading can be: dropped to its end.
        {{{overlong}, {"9 MM\r\n"}, {"2 MM\r\n"}}, {"2 MM"}},
        {{{overlong}, {"|", 2000}, {"2 MM", 2000}, {"|", 4000}}, {"2 MM"}},
        {{{longest}, {"\r\n"}}, {longest}},
    };
    const auto start = ReadingAssembler::Clock::now();
    for (const auto& c : cases) {
        ReadingAssembler assembler;
        std::vector<std::string> readings;
        for (const At& at : c.packets) {
            const auto now = start + std::chrono::milliseconds(at.ms);
            if (at.packet == "|") {
                if (auto reading = assembler.Quiet(now))
                    readings.push_back(*reading);
                continue;
            }
            for (std::string& reading : assembler.Add(at.packet, now))
                readings.push_back(std::move(reading));
        }
        EXPECT_EQ(readings, c.readings) << c.packets.front().packet.substr(0, 20);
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
        ASSERT_TRUE(QuietAfter("\"0.13 IN\""));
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

// The user holds a cell a reading is due in: an entry under way in it (the
// office tells so as the readings go in), or, for the cell the page made due,
// filled since. The entry is theirs, never ended nor moved: single send passes
// the cell over by row and by column, the cursor staying in the entry until it
// ends, then going to the due cell; with Stay there is no other cell and the
// readings are not written; a grid's reading is not written and the next goes
// to its own point. The user is told on the page's status line, never in a
// box, once for the cell until readings go in again, and the trace says each.
TEST_F(LiveReadingsPageTest, ACellTheUserHoldsTakesNoReadingAndTheEntryStaysTheirs) {
    using tools::livereadings::CExcelInterface;
    AddGauge();
    const auto typing = [](const std::string& cell) {
        return "The readings due in cell " + cell + " are not written while you are typing in that cell.";
    };
    const auto filled = [](const std::string& cell) {
        return "The readings due in cell " + cell + " are not written, as you have filled that cell.";
    };
    // The trace goes into the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    Run([&](CPropertySheet&) {
        const auto typeInto = [&](const std::string& cell) {
            server->Edit([&] { LastBook().typing = cell; });
        };
        const auto fill = [&](const std::string& cell, const std::string& text) {
            server->Edit([&] { LastBook().cells[cell] = text; });
        };
        const auto select = [&](int row, int column) {
            server->Edit([&] {
                LastBook().activeRow = row;
                LastBook().activeColumn = column;
            });
        };
        const auto status = [&] {
            return page->GetDlgItemText(tools::livereadings::IDC_STATIC_SPREADSHEET_STATE);
        };
        const auto statusIs = [&](const std::string& text) {
            return WaitFor("the status line saying \"" + text + "\"", [&] { return status() == text; });
        };
        page->CheckDlgButton(tools::livereadings::IDC_CHECK_USE_EXISTING, 1);
        const struct {
            void (CExcelInterface::*step)();
            const char* reading;
            const char* lands;
            int dueRow, dueColumn;
        } passes[] = {
            {&CExcelInterface::OnBnClickedIncrementByRow, "1.1 MM", "A4", 5, 1},
            {&CExcelInterface::OnBnClickedIncrementByColumn, "1.2 MM", "B3", 3, 3},
        };
        for (const auto& pass : passes) {
            SCOPED_TRACE(pass.lands);
            (page.get()->*pass.step)();
            page->OnBnClickedOk();
            ASSERT_TRUE(Settled());
            select(3, 1);
            typeInto("A3");
            Press(pass.reading);
            ASSERT_TRUE(CellIs(pass.lands, std::string(pass.reading).substr(0, 3)));
            ASSERT_TRUE(Settled());
            EXPECT_EQ(Cell("A3"), "<none>");
            EXPECT_TRUE(Active(3, 1)) << "the entry was moved";
            typeInto(""); // the user ends the entry (Escape): the cursor goes to the due cell
            EXPECT_TRUE(Active(pass.dueRow, pass.dueColumn));
        }
        // The due cell A5 filled by the user since the page selected it.
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        select(4, 1);
        Press("1.3 MM"); // A4, A5 selected
        ASSERT_TRUE(Active(5, 1));
        fill("A5", "note");
        Press("1.4 MM");
        ASSERT_TRUE(CellIs("A6", "1.4"));
        EXPECT_EQ(Cell("A5"), "note");
        EXPECT_TRUE(Active(7, 1));
        EXPECT_TRUE(boxes.Calls().empty());

        page->OnBnClickedStay();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        select(3, 1);
        typeInto("A3");
        Press("2.1 MM");
        Press("2.2 MM");
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(statusIs(typing("A3")));
        EXPECT_EQ(Cell("A3"), "<none>");
        typeInto("");
        Press("2.3 MM");
        ASSERT_TRUE(CellIs("A3", "2.3"));
        EXPECT_TRUE(statusIs(""));
        typeInto("A3");
        Press("2.4 MM");
        EXPECT_TRUE(statusIs(typing("A3")));
        EXPECT_EQ(Cell("A3"), "2.3");
        typeInto("");
        fill("A3", "mine"); // with Stay the due cell is the one written
        Press("2.5 MM");
        EXPECT_TRUE(statusIs(filled("A3")));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Cell("A3"), "mine");

        ApplyGrid(0, 3, 6, 1, true); // three columns from F1: G2, H2, I2, then G3; lines numbered in F
        ASSERT_TRUE(Settled());
        Press("0.5 IN");
        ASSERT_TRUE(CellIs("G2", "0.5"));
        EXPECT_TRUE(statusIs(""));
        typeInto("H2");
        Press("0.6 IN"); // H2's, not written
        Press("0.7 IN"); // I2's, its own point
        ASSERT_TRUE(CellIs("I2", "0.7"));
        EXPECT_TRUE(statusIs(typing("H2")));
        EXPECT_EQ(Cell("H2"), "<none>");
        typeInto("");
        Press("0.8 IN"); // G3, the next line's first reading numbers it
        ASSERT_TRUE(CellIs("F3", "2"));
        ASSERT_TRUE(Active(3, 8));
        fill("H3", "ox"); // the selected point
        Press("0.9 IN");
        Press("1.0 IN");
        ASSERT_TRUE(CellIs("I3", "1.0"));
        EXPECT_EQ(Cell("H3"), "ox");
        EXPECT_TRUE(statusIs(filled("H3")));
        // The line's number is the user's once they type into it.
        typeInto("F4");
        Press("1.1 IN"); // G4, the line's first
        ASSERT_TRUE(CellIs("G4", "1.1"));
        EXPECT_EQ(Cell("F4"), "<none>");
        typeInto("");
        fill("F4", "row");
        Press("1.2 IN");
        ASSERT_TRUE(CellIs("H4", "1.2"));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Cell("F4"), "row");

        // An entry in another document keeps the cursor where it is, without a reading lost.
        server->Edit([&] { LastBook().typingElsewhere = true; });
        Press("1.3 IN");
        ASSERT_TRUE(CellIs("I4", "1.3"));
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(Active(4, 9));
        server->Edit([&] { LastBook().typingElsewhere = false; });
        EXPECT_TRUE(Active(5, 7));
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
    });
    std::filesystem::current_path(previous);
    const std::string trace = textfile::ReadAll(folder + "/" + app::kTraceFileName).value_or("");
    for (const char* line : {"Live readings: cell A3 is being typed into, the readings pass it over\r\n",
                             "Live readings: cell A5 was filled by the user, the readings pass it over\r\n",
                             "Live readings: 1 reading(s) not written, cell A3 was filled by the user\r\n",
                             "Live readings: 1 reading(s) not written, cell H2 is being typed into\r\n",
                             "Live readings: 1 reading(s) not written, cell H3 was filled by the user\r\n"})
        EXPECT_NE(trace.find(line), std::string::npos) << line << "in\n" << trace;
    // The three readings of Stay, in one batch or more.
    int notWritten = 0;
    for (std::size_t at = 0;
         (at = trace.find(" reading(s) not written, cell A3 is", at)) != std::string::npos; ++at)
        notWritten += std::stoi(trace.substr(trace.rfind(": ", at) + 2));
    EXPECT_EQ(notWritten, 3) << trace;
}

TEST_F(LiveReadingsPageTest, EndMarkAddsNoReadingAndTheGaugeIsResetOnLeaving) {
    AddGauge({{"0.2534 IN"}, 64, true});
    Run([&](CPropertySheet& sheet) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        page->OnBnClickedGetThickness();
        ASSERT_TRUE(Settled());
        ASSERT_TRUE(Active(2, 1));
        EXPECT_EQ(Cell("A1"), "0.2534");
        EXPECT_EQ(Cell("A2"), "<none>"); // selected, never written
        EXPECT_TRUE(WaitFor("the stream box emptied by the end mark", [&] {
            return page->GetDlgItemText(tools::livereadings::IDC_EDIT_EXCEL_READ_TEXT).empty();
        }));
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
        ASSERT_TRUE(WaitFor("two silent reads", [&] {
            int silent = 0;
            for (const auto& call : gaugeemu::Only(emu->Transcript(), "usb_bulk_read"))
                silent += call.result == -ETIMEDOUT;
            return silent >= 2;
        }));
        clock.ClearWaits();
        page->OnBnClickedGetThickness();
        ASSERT_TRUE(CellIs("A1", "0.2534"));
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
        ASSERT_TRUE(CellIs("A1", "0.2534"));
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
        EXPECT_TRUE(CellIs("A1", "7.5"));
    });
}

// The page's texts come from the language in use whether or not a gauge
// answered when the page was made.
TEST_F(LiveReadingsPageTest, EveryTextIsInTheLanguageInUseWithAndWithoutAGauge) {
    std::string section = "[Language]\nSupported=ENU,XXX\n[XXX]\n";
    for (const app::UiTextEntry& entry : app::UiTextEntries())
        if (entry.group == app::UiGroup::ExcelInterface)
            section += std::string(entry.key) + "=~" + std::string(entry.defaultText) + "\n";
    std::ofstream(folder + "/Language.ini") << section;
    app.m_strAppFolder = folder;
    app.m_strSettingsFolder = folder;
    WritePrivateProfileString("Language", "Default", "XXX", app.GetSettingsFilePath());
    app.LoadLanguageStrings();
    const auto englishTexts = [&] {
        std::vector<std::string> english;
        const auto take = [&](const QString& text) {
            if (!text.isEmpty() && !text.startsWith(u'~'))
                english.push_back(text.toStdString());
        };
        QWidget* window = page->GetSafeHwnd();
        if (const std::string caption = page->GetWindowText(); caption.rfind('~', 0) != 0)
            english.push_back("the caption \"" + caption + '"');
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(window))
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(child))
                take(button->text());
            else if (auto* label = qobject_cast<QLabel*>(child))
                take(label->text());
            else if (auto* group = qobject_cast<QGroupBox*>(child))
                take(group->title());
        }
        return english;
    };
    boxes.Answer(IDCANCEL); // no gauge: the page is not shown
    Run(
        [&](CPropertySheet& sheet) {
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            EXPECT_EQ(englishTexts(), std::vector<std::string>{}) << "without a gauge";
            AddGauge();
            ASSERT_TRUE(sheet.SetActivePage(1));
            ASSERT_TRUE(Settled());
            EXPECT_EQ(englishTexts(), std::vector<std::string>{}) << "with a gauge";
        },
        false);
}

TEST_F(LiveReadingsPageTest, TenSlotsAtMostAndEveryDocumentClosedGivesOneNewDocument) {
    AddGauge();
    Run([&](CPropertySheet&) {
        for (int i = 1; i < 10; ++i) {
            files.Answer({MakeFile("book" + std::to_string(i) + ".ods")});
            page->OnBnClickedOpenFile();
        }
        ASSERT_TRUE(Settled());
        ASSERT_EQ(page->InstanceCount(), 10);
        server->Edit([&] { EXPECT_EQ(server->Book(9).path, folder + "/book9.ods"); });
        // One more is refused with the reason; settings that needed it are
        // not applied: the readings go on in the document in use as before.
        const std::string tooMany =
            "Could not start Excel and get Workbook\n\nThe page has started 10 documents, as "
            "many as it keeps, and starts no other until QuorixS starts again: the readings "
            "go on as before. Use Existing Spreadsheet applies other settings to the "
            "document in use.";
        files.Answer({MakeFile("one-too-many.ods")});
        page->OnBnClickedOpenFile();
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(page->InstanceCount(), 10);
        EXPECT_EQ(server->Apps(), 10u);
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{tooMany, tooMany}));
        Press("0.3 IN");
        Press("0.4 IN");
        ASSERT_TRUE(
            WaitFor("the 10th document's A1 holding 0.4", [&] { return server->Cell(9, "A1") == "0.4"; }));
        page->OnBnClickedCancel();
        EXPECT_EQ(page->IsDlgButtonChecked(tools::livereadings::IDC_RADIO_STAY), 1)
            << "the settings in force";
        page->OnBnClickedIncrementByRow();
        page->CheckDlgButton(tools::livereadings::IDC_CHECK_USE_EXISTING, 1);
        page->OnBnClickedOk();
        Press("0.5 IN");
        ASSERT_TRUE(
            WaitFor("the 10th document's A1 holding 0.5", [&] { return server->Cell(9, "A1") == "0.5"; }));
        Press("0.55 IN");
        ASSERT_TRUE(
            WaitFor("the 10th document's A2 holding 0.55", [&] { return server->Cell(9, "A2") == "0.55"; }));
        boxes.Clear();
        // Every workbook closed: the rescan covers all ten and finds none; a
        // new document takes the readings from the due cell, and the user is
        // told once.
        CloseEveryBook();
        Press("0.6 IN");
        Press("0.7 IN");
        ASSERT_TRUE(CellIs("A4", "0.7"));
        EXPECT_EQ(Cell("A3"), "0.6");
        ASSERT_TRUE(Settled());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNewDocument});
        EXPECT_EQ(page->InstanceCount(), 10);
        EXPECT_EQ(page->CurrentInstance(), 9);
    });
}

// Open File starts in the data folder: the host folder, or while none is set
// the "data" sub-folder of the current directory.
TEST_F(LiveReadingsPageTest, OpenFileStartsInTheDataFolder) {
    AddGauge();
    Run([&](CPropertySheet&) {
        for (const std::string& host : {folder, std::string()}) {
            app.m_strHostDirPath = host;
            files.AnswerCancel();
            page->OnBnClickedOpenFile();
            EXPECT_EQ(files.Calls().back().initialFolder,
                      host.empty() ? platform::CurrentDirectory() + "/data" : host);
        }
        EXPECT_EQ(server->Apps(), 1u) << "a cancelled Open File starts nothing";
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
        ASSERT_TRUE(
            WaitFor("A1 of the first document holding 0.9", [&] { return server->Cell(0, "A1") == "0.9"; }));
        EXPECT_EQ(page->CurrentInstance(), 0);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOtherDocument});
    });
}

TEST_F(LiveReadingsPageTest, NoSpreadsheetServerShowsTheStartErrorAndThePageKeepsWorking) {
    AddGauge({{"0.2534 IN"}});
    server->state->failing.insert("Create");
    Run([&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_TRUE(Boxes(1));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kStartError});
        EXPECT_EQ(boxes.Calls()[0].Icon(), unsigned(MB_ICONERROR));
        EXPECT_TRUE(page->Reading());
        // Without a document a reading is told once, however many come.
        Press("0.1 IN");
        Press("0.2 IN");
        ASSERT_TRUE(Boxes(2));
        // Both taken, so that neither comes after the office is back.
        ASSERT_TRUE(Settled());
        EXPECT_EQ(BoxTexts()[1], "No active Excel workbooks are open - You must first start a new file");
        server->Edit([&] { server->state->failing.clear(); });
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        page->OnBnClickedGetThickness();
        EXPECT_TRUE(CellIs("A1", "0.2534"));
    });
    EXPECT_EQ(boxes.Calls().size(), 2u);
}

// A failed start says why, in the words of the language file: the office's
// start, or its first document's.
TEST_F(LiveReadingsPageTest, AFailedStartSaysWhy) {
    using Kind = tools::livereadings::StartFailure::Kind;
    const struct {
        tools::livereadings::StartFailure failure;
        const char* reason;
    } cases[] = {
        {{Kind::TimedOut, "300"}, "The office did not start in time (300 s)."},
        {{Kind::OfficeEnded, "81"}, "The office ended while it started (exit code 81)."},
        {{Kind::NoOffice, "/opt/soffice"}, "LibreOffice Calc is not installed (/opt/soffice is missing)."},
        {{Kind::NoUno, ""}, "The bridge to the office needs python3-uno, which is not installed."},
        {{Kind::NoBridge, "/usr/bin/python3"},
         "The bridge to the office cannot be started: /usr/bin/python3 cannot be run."},
        {{Kind::BridgeLost, ""}, "The bridge to the office ended while the office started."},
        {{Kind::ProfileLink, "/p"}, "The office profile folder /p is a symbolic link."},
        {{Kind::Refused, "no such filter"}, "The office answered with an error: no such filter"},
        {{Kind::Other, "a reason of its own"}, "a reason of its own"},
    };
    AddGauge();
    for (const char* failing : {"Start", "Workbooks.Add"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(failing) + ": " + c.reason);
            server = std::make_shared<FakeSpreadsheetServer>();
            server->state->lost = true; // it must start first
            server->state->failing.insert(failing);
            server->startFailure = c.failure;
            boxes.Clear();
            Run([&](CPropertySheet&) {
                ASSERT_TRUE(Boxes(1));
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(kStartError) + "\n\n" + c.reason});
            });
        }
}

TEST_F(LiveReadingsPageTest, ReadingsWaitInOrderWhileTheOfficeStartsAndThePageStaysAlive) {
    AddGauge();
    auto slow = std::make_shared<testing_livereadings::SlowStartServer>();
    server = slow;
    Run(
        [&](CPropertySheet& sheet) {
            ASSERT_TRUE(page->Starting());
            ASSERT_TRUE(WaitFor("the status saying Calc is starting", [&] {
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
            ASSERT_TRUE(WaitFor("two readings waiting", [&] { return page->PendingReadings() == 2; }));
            // A change of tab keeps them.
            sheet.SetActivePage(0);
            sheet.SetActivePage(1);
            Press("0.3 IN");
            ASSERT_TRUE(WaitFor("three readings waiting", [&] { return page->PendingReadings() == 3; }));
            EXPECT_EQ(server->Apps(), 0u);
            slow->Release();
            ASSERT_TRUE(WaitFor("the start done and the readings written",
                                [&] { return !page->Starting() && page->PendingReadings() == 0; }));
            EXPECT_EQ(Cell("A1"), "0.3"); // Stay: all into A1, in their order
            std::vector<std::string> writes;
            for (const std::string& call : server->Calls())
                if (call.find("A1=") != std::string::npos)
                    writes.push_back(call);
            EXPECT_EQ(writes, (std::vector<std::string>{"app0.A1=0.1", "app0.A1=0.2", "app0.A1=0.3"}));
            ASSERT_TRUE(WaitFor("O&K enabled again", [&] {
                return page->GetDlgItem(tools::livereadings::IDC_BUTTON_OK_SAVE_SETTINGS)->IsWindowEnabled();
            }));
            EXPECT_FALSE(
                page->GetDlgItem(tools::livereadings::IDC_STATIC_SPREADSHEET_STATE)->IsWindowVisible());
            ASSERT_TRUE(Settled());
            EXPECT_TRUE(boxes.Calls().empty());
        },
        false);
}

TEST_F(LiveReadingsPageTest, AFailedStartIsToldOnceWithTheReadingsThatWaitedForIt) {
    AddGauge();
    auto slow = std::make_shared<testing_livereadings::SlowStartServer>();
    slow->state->failing.insert("Start");
    server = slow;
    Run(
        [&](CPropertySheet&) {
            Press("0.1 IN");
            ASSERT_TRUE(WaitFor("the reading waiting", [&] { return page->PendingReadings() == 1; }));
            ui::ProcessPendingEvents(); // the page hands it to the writer
            slow->Release();
            ASSERT_TRUE(WaitFor("the start given up", [&] { return !page->Starting(); }));
            ASSERT_TRUE(Settled());
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{kStartError});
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
                ASSERT_TRUE(CellIs("A1", "1"));
                ASSERT_TRUE(Settled());
                server->Die(documentsStay);
                Press("2 IN");
                ASSERT_TRUE(WaitFor("the loss found and the office started again",
                                    [&] { return CallsNamed("Start") == 1; }));
                Press("3 IN");
                Press("4 IN");
                ASSERT_TRUE(CellIs("A4", "4"));
                ASSERT_TRUE(Settled());
                EXPECT_EQ(Cell("A2"), "2");
                EXPECT_EQ(Cell("A3"), "3");
                EXPECT_TRUE(Active(5, 1));
                EXPECT_EQ(CallsNamed("Start"), 1);
                if (documentsStay)
                    EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
                else
                    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNewDocument});
                // And it keeps writing.
                Press("5 IN");
                EXPECT_TRUE(CellIs("A5", "5"));
            });
        }
}

// A grid whose office went with its documents goes on in a new document
// headed as the grid was: its column headings and the number of the line.
TEST_F(LiveReadingsPageTest, AGridLostWithItsOfficeGoesOnInANewDocumentWithItsHeadings) {
    AddGauge();
    Run([&](CPropertySheet&) {
        ApplyGrid(0, 2, 1, 1, true); // two columns from A1
        for (const char* reading : {"1 IN", "2 IN", "3 IN"})
            Press(reading);
        ASSERT_TRUE(CellIs("B3", "3"));
        ASSERT_TRUE(Settled());
        server->Die();
        Press("4 IN");
        ASSERT_TRUE(CellIs("C3", "4"));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(CellsOf(int(server->Apps()) - 1),
                  (std::map<std::string, std::string>{
                      {"B1", "Point 1"}, {"C1", "Point 2"}, {"A3", "2"}, {"C3", "4"}}));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNewDocument});
    });
}

TEST_F(LiveReadingsPageTest, AClosedDocumentGivesOneNewDocumentThatTakesTheDueCell) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByColumn();
        page->OnBnClickedOk();
        Press("1 IN");
        ASSERT_TRUE(CellIs("A1", "1"));
        ASSERT_TRUE(Settled());
        // Every document of the page closed (an open one would take the readings).
        CloseEveryBook();
        Press("2 IN");
        Press("3 IN");
        ASSERT_TRUE(CellIs("C1", "3"));
        EXPECT_EQ(Cell("B1"), "2");
        EXPECT_EQ(Cell("A1"), "<none>"); // a new document, from the cell the closed one was due for
        ASSERT_TRUE(Settled());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNewDocument});
        EXPECT_EQ(CallsNamed("Start"), 0);
    });
}

// The document being filled closed while another of the page's stays open:
// single send goes on in that one at its selected cell, told once; a grid
// goes on in a new document of its own, headed as it was, and the other
// document (which may hold a grid of its own) is not touched.
TEST_F(LiveReadingsPageTest, AClosedDocumentGivesWayToTheOtherOnlyWithAMessageAndNeverTakesAGrid) {
    AddGauge();
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "grid" : "single send");
        server = std::make_shared<FakeSpreadsheetServer>();
        boxes.Clear();
        Run([&](CPropertySheet&) {
            // A second document holds a grid of rows, the user's note and
            // the cursor on it.
            ApplyGrid(1, 2, 1, 1, true);
            ASSERT_TRUE(Settled());
            server->Edit([&] {
                server->Book(1).cells["D9"] = "my note";
                server->Book(1).activeRow = 9, server->Book(1).activeColumn = 4;
            });
            const auto withGrid = CellsOf(1);
            // A third takes the readings.
            if (grid) {
                ApplyGrid(0, 2, 1, 1, true);
            } else {
                page->OnBnClickedIncrementByRow();
                page->OnBnClickedOk();
            }
            ASSERT_TRUE(Settled());
            ASSERT_EQ(server->Apps(), 3u);
            Press("1 IN");
            ASSERT_TRUE(WaitFor("the first reading in the third document",
                                [&] { return server->Cell(2, grid ? "B2" : "A1") == "1"; }));
            ASSERT_TRUE(Settled());
            server->Edit([&] { server->Book(2).closed = true; });
            Press("2 IN");
            Press("3 IN");
            ASSERT_TRUE(Settled());
            if (grid) {
                ASSERT_EQ(server->Apps(), 4u);
                EXPECT_EQ(CellsOf(1), withGrid);
                EXPECT_EQ(CellsOf(3), (std::map<std::string, std::string>{{"B1", "Point 1"},
                                                                          {"C1", "Point 2"},
                                                                          {"A2", "1"},
                                                                          {"C2", "2"},
                                                                          {"A3", "2"},
                                                                          {"B3", "3"}}));
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNewDocument});
            } else {
                // The last open one of the page, at its selected cell.
                EXPECT_EQ(server->Apps(), 3u);
                EXPECT_EQ(server->Cell(1, "D9"), "2");
                EXPECT_EQ(server->Cell(1, "D10"), "3");
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOtherDocument});
            }
            EXPECT_TRUE(CellsOf(0).empty());
        });
    }
}

TEST_F(LiveReadingsPageTest, GridSelectsTheNextCellAndLeavesItsContentUntilItsReading) {
    AddGauge();
    Run([&](CPropertySheet&) {
        ApplyGrid(0, 3, 1, 1, false); // three columns from A1
        ASSERT_TRUE(Settled());
        server->Edit([&] { LastBook().cells["C2"] = "007"; });
        Press("0.5 IN");
        ASSERT_TRUE(CellIs("B2", "0.5"));
        EXPECT_TRUE(Active(2, 3));
        EXPECT_EQ(Cell("C2"), "007");
        Press("0.6 IN");
        EXPECT_TRUE(CellIs("C2", "0.6"));
    });
}

// A request that hangs (an office busy, a dialog nobody sees) leaves the
// window answering; when it ends in the time limit the office is started
// again and the reading written.
TEST_F(LiveReadingsPageTest, AHungRequestLeavesTheWindowAnsweringAndEndsInTheNextTransition) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        server->Edit([&] { server->state->hanging = "A1"; });
        Press("1 IN");
        ASSERT_TRUE(WaitFor("the request hanging", [&] { return server->Hung(); }));
        // The window's thread is free: its events run and its buttons answer
        // while the request hangs (it hangs until released below).
        bool ran = false;
        ui::PostToUiThread([&] { ran = true; });
        EXPECT_TRUE(WaitFor("a call posted to the window's thread", [&] { return ran; }));
        page->OnBnClickedGridSpaceSettings();
        EXPECT_TRUE(page->GetDlgItem(tools::livereadings::IDC_COMBO_NUMBER)->IsWindowEnabled());
        page->OnBnClickedCancel();
        Press("2 IN");
        server->state->Release();
        ASSERT_TRUE(CellIs("A2", "2"));
        EXPECT_EQ(Cell("A1"), "1");
        EXPECT_EQ(CallsNamed("Start"), 1);
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(boxes.Calls().empty());
    });
}

// Open File of a file the office cannot open (damaged, or waiting on a
// dialog until the request's time limit): one message naming the file; the
// document in use stays as it was, current, and every reading lands in it.
TEST_F(LiveReadingsPageTest, AFileTheOfficeCannotOpenIsToldAndTheDocumentInUseGoesOn) {
    AddGauge();
    for (const bool hangs : {false, true}) {
        SCOPED_TRACE(hangs ? "the open hangs" : "the open fails");
        server = std::make_shared<FakeSpreadsheetServer>();
        boxes.Clear();
        Run([&](CPropertySheet&) {
            page->OnBnClickedIncrementByRow();
            page->OnBnClickedOk();
            Press("1 IN");
            ASSERT_TRUE(CellIs("A1", "1"));
            ASSERT_TRUE(Settled());
            server->Edit([&] {
                if (hangs)
                    server->state->hanging = "Workbooks.Open";
                else
                    server->state->failing.insert("Workbooks.Open");
            });
            const std::string path = MakeFile("damaged.xlsx");
            files.Answer({path});
            page->OnBnClickedOpenFile();
            Press("2 IN");
            if (hangs) {
                ASSERT_TRUE(WaitFor("the open hanging", [&] { return server->Hung(); }));
                server->state->Release();
            }
            ASSERT_TRUE(Boxes(1));
            Press("3 IN");
            // The document in use is the second application's, attached again
            // to a new one after a hang.
            ASSERT_TRUE(
                WaitFor("A3 of the document in use holding 3", [&] { return server->Cell(1, "A3") == "3"; }));
            ASSERT_TRUE(Settled());
            EXPECT_EQ(BoxTexts(),
                      std::vector<std::string>{"The file " + path +
                                               " cannot be opened as a spreadsheet: it is damaged, "
                                               "protected or of another kind."});
            EXPECT_EQ(CellsOf(1),
                      (std::map<std::string, std::string>{{"A1", "1"}, {"A2", "2"}, {"A3", "3"}}));
            EXPECT_EQ(page->InstanceCount(), 2);
            EXPECT_EQ(page->CurrentInstance(), 1);
            server->Edit([&] { EXPECT_EQ(server->Book(1).activeRow, 4); });
        });
    }
}

// What Open File must not hand the office is refused with what is wrong with it.
TEST_F(LiveReadingsPageTest, AFileThatIsNoRegularFileIsRefusedBeforeTheOfficeIsAsked) {
    AddGauge();
    Run([&](CPropertySheet&) {
        const std::string readable = MakeFile("readable.ods");
        const std::string folderPath = folder + "/a-folder.ods";
        std::filesystem::create_directory(folderPath);
        const std::string fifo = folder + "/a-fifo.csv";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string link = folder + "/a-link.ods";
        std::filesystem::create_symlink(readable, link);
        const std::string dangling = folder + "/dangling.xlsx";
        std::filesystem::create_symlink(folder + "/nothing", dangling);
        const std::pair<std::string, std::string> cases[] = {
            {folder + "/missing.csv", " does not exist."},
            {folderPath, " is not a regular file."},
            {fifo, " is not a regular file."},
            {link, " is a symbolic link."},
            {dangling, " is a symbolic link."},
        };
        for (const auto& [path, what] : cases) {
            boxes.Clear();
            files.Answer({path});
            page->OnBnClickedOpenFile();
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The file " + path + what});
        }
        ASSERT_TRUE(Settled());
        for (const std::string& call : server->Calls())
            EXPECT_EQ(call.find("Workbooks.Open"), std::string::npos) << call;
        EXPECT_EQ(page->InstanceCount(), 1);
    });
}

// A reading ends at its line end, the first one too: a pause inside does
// not cut it; from a gauge that sends no line end a long quiet ends it. An
// overlong one is dropped.
TEST_F(LiveReadingsPageTest, APauseInsideAReadingDoesNotCutItAndAnOverlongOneIsDropped) {
    AddGauge();
    Run([&](CPropertySheet&) {
        page->OnBnClickedIncrementByRow();
        page->OnBnClickedOk();
        ASSERT_TRUE(Settled());
        emu->WithLock([&] { gauge->SendPacket("0.25"); });
        ASSERT_TRUE(QuietAfter("the first reading's \"0.25\""));
        emu->WithLock([&] { gauge->SendPacket("34 IN\r\n"); });
        ASSERT_TRUE(CellIs("A1", "0.2534"));
        emu->WithLock([&] { gauge->SendPacket("0.25"); });
        ASSERT_TRUE(QuietAfter("the second reading's \"0.25\""));
        emu->WithLock([&] { gauge->SendPacket("35 IN\r\n"); });
        ASSERT_TRUE(CellIs("A2", "0.2535"));
        const std::string overlong(64, '7');
        emu->WithLock([&] {
            for (std::size_t sent = 0; sent <= tools::livereadings::ReadingAssembler::kMaxReadingBytes;
                 sent += 64)
                gauge->SendPacket(overlong);
            gauge->SendPacket(" IN\r\n3 IN\r\n");
        });
        ASSERT_TRUE(CellIs("A3", "3"));
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Cell("A4"), "<none>");
        EXPECT_LE(page->GetDlgItemText(tools::livereadings::IDC_EDIT_EXCEL_READ_TEXT).size(),
                  tools::livereadings::LiveReadingSession::kShownBytes);
        // No line end: the reading ends after the quiet.
        emu->WithLock([&] { gauge->SendPacket("4 IN"); });
        ASSERT_TRUE(CellIs("A4", "4"));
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
