// The Terminal page driven headless against the emulated gauge on real
// time-outs (the reader blocks in its reads as on a real bus): the command's
// bytes on the wire, replies as they arrive (over several packets, with and
// without the end mark, "ERROR", control bytes), Start and Stop Read and
// their races, the rest of a stopped reply drained before the next command,
// every byte counted and shown, the gauge unplugged while reading, leaving
// and destroying the page while it reads, a long reply at the wire's pace,
// and a picture of the page with a reply.
#include "tools/terminal/TerminalPage.h"
#include "ToolPageFixture.h"
#include "app/core/GaugeWaitTexts.h"
#include "app/core/OpenFailureMessage.h"
#include "ui/UiThread.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using gaugeemu::EndMark;

class TerminalPageTest : public ToolPageFixture<tools::terminal::CTerminalPage> {
  protected:
    TerminalPageTest() { emu->SetTimeMode(gaugeemu::TimeMode::Real); }

    void Type(const std::string& command) {
        page->SetDlgItemText(tools::terminal::IDC_EDIT_COMMAND, command);
    }
    bool Idle() const {
        return Enabled(tools::terminal::IDC_BTN_START_READ) && !Enabled(tools::terminal::IDC_BTN_STOP_READ) &&
               Enabled(tools::terminal::IDC_BTN_WRITEEP2) && !page->Session().Reading();
    }
    // The reader runs on its own thread: let its posts in until done (a
    // quiet machine takes well under a second; false after 30 s).
    static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 30000); }
    bool Shows(const std::string& response) const { return page->m_strResponse == response; }
    // After a Stop Read in the middle of a reply: Start Read and Write wait
    // until the gauge has sent the rest; then "ver" is answered as itself.
    void ExpectTheNextCommandGetsItsOwnAnswer() {
        EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_START_READ));
        EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_WRITEEP2));
        EXPECT_TRUE(gaugelink::CUsbDevice::IsOpen()) << "open while the rest is drained";
        EXPECT_TRUE(QTest::qWaitFor([&] { return Idle(); }, 60000)) << "the rest drained";
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
        Press(tools::terminal::IDC_BTN_START_READ);
        Type("ver");
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_TRUE(WaitFor([&] { return Idle(); }));
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RECEIVED), "14");
    }
    // Starts reading on a gauge that sends no end mark, writes the command
    // and waits until its reply is shown.
    void ReadReplyWithoutEndMark(gaugeemu::Gauge& g, const std::string& command, const std::string& reply) {
        emu->WithLock([&] { g.SetEndMark(EndMark::None); });
        Press(tools::terminal::IDC_BTN_START_READ);
        Type(command);
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_TRUE(WaitFor([&] { return Shows(reply); }));
    }
};

TEST_F(TerminalPageTest, TheTextsAndTheDefaultCommand) {
    Run("Terminal test", [&] {
        EXPECT_EQ(page->GetTitle(), "Terminal");
        EXPECT_EQ(Text(tools::terminal::IDC_STATIC_COMMAND), "&Command:");
        EXPECT_EQ(Text(tools::terminal::IDC_STATIC_RESPONSE), "&Response:");
        EXPECT_EQ(Text(tools::terminal::IDC_BTN_WRITEEP2), "&Write to EP2");
        EXPECT_EQ(Text(tools::terminal::IDC_BTN_START_READ), "&Start Read");
        EXPECT_EQ(Text(tools::terminal::IDC_BTN_STOP_READ), "Sto&p Read");
        EXPECT_EQ(Text(tools::terminal::IDC_BTN_CLEAR_RESPONSE), "Clear Response &Buffer");
        EXPECT_EQ(Text(tools::terminal::IDC_STATIC_SENT) + Text(tools::terminal::IDC_STATIC_BYTES) +
                      Text(tools::terminal::IDC_STATIC_RECEIVED) +
                      Text(tools::terminal::IDC_STATIC_BYTES_RCV),
                  "SentbytesReceivedbytes");
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_COMMAND), "dir /dev/datalog");
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_SENT), "0");
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RECEIVED), "0");
        EXPECT_TRUE(Idle() || !Enabled(tools::terminal::IDC_BTN_STOP_READ));
    });
}

TEST_F(TerminalPageTest, RepliesAsTheyArriveUntilTheEndMarkOrAStop) {
    gaugeemu::Gauge& g = AddGauge();
    const std::string longText(150, 'x');
    const struct {
        std::string command;
        EndMark mark;
        std::string shown;
        int received;
        bool endsByItself; // the end mark stops the reader, and the gauge is reset before closing
    } cases[] = {
        {"ver", EndMark::OwnPacket, "ZX-5 V2.10\r\n\\xFF\\xFF", 14, true},
        // 152 bytes: three packets, the end mark glued to the last.
        {"echo " + longText, EndMark::Glued, longText + "\\xFF\\xFF", 152, true},
        {"echo no end mark", EndMark::None, "no end mark", 11, false},
        {"frobnicate 1", EndMark::OwnPacket, "ERROR\\xFF\\xFF", 7, true},
        {"echo \x01\x1B[2J %s%n\x7F", EndMark::OwnPacket, "\\x01\\x1B[2J %s%n\\x7F\\xFF\\xFF", 13, true},
    };
    Run("Terminal test", [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            emu->WithLock([&] { g.SetEndMark(c.mark); });
            emu->ClearTranscript();
            Press(tools::terminal::IDC_BTN_START_READ);
            EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_START_READ));
            EXPECT_TRUE(Enabled(tools::terminal::IDC_BTN_STOP_READ));
            Type(c.command);
            Press(tools::terminal::IDC_BTN_WRITEEP2);
            EXPECT_EQ(Commands(), std::vector<std::string>{c.command});
            EXPECT_EQ(Text(tools::terminal::IDC_EDIT_SENT), std::to_string(c.command.size()));
            EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_WRITEEP2));
            EXPECT_TRUE(WaitFor([&] { return Shows(c.shown); })) << page->m_strResponse;
            if (!c.endsByItself) {
                EXPECT_TRUE(page->Session().Reading());
                Press(tools::terminal::IDC_BTN_STOP_READ);
            }
            EXPECT_TRUE(WaitFor([&] { return Idle(); }));
            EXPECT_EQ(page->m_strResponse, c.shown);
            EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RECEIVED), std::to_string(c.received));
            EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
            const auto lifecycle = gaugeemu::Lifecycle(emu->Transcript());
            const std::vector<std::string> end = {"usb_release_interface", "usb_close"};
            ASSERT_GE(lifecycle.size(), 3u);
            EXPECT_EQ(std::vector<std::string>(lifecycle.end() - 2, lifecycle.end()), end);
            EXPECT_EQ(lifecycle[lifecycle.size() - 3] == "usb_reset", c.endsByItself);
        }
    });
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TerminalPageTest, TheReplyToACommandWrittenBeforeStartReadWaitsInTheGauge) {
    AddGauge();
    Run("Terminal test", [&] {
        Type("ver");
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_SENT), "3");
        EXPECT_TRUE(gaugelink::CUsbDevice::IsOpen());
        Press(tools::terminal::IDC_BTN_START_READ);
        EXPECT_TRUE(WaitFor([&] { return Idle(); }));
        EXPECT_EQ(page->m_strResponse, "ZX-5 V2.10\r\n\\xFF\\xFF");
    });
}

TEST_F(TerminalPageTest, AWriteThatSendsNothingSaysSoAndLeavesWriteEnabled) {
    AddGauge();
    Run("Terminal test", [&] {
        Type("");
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error in writing command to USB device"});
        EXPECT_EQ(boxes.Calls().at(0).Icon(), unsigned(MB_ICONERROR));
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_SENT), "0");
        EXPECT_TRUE(Enabled(tools::terminal::IDC_BTN_WRITEEP2));
        emu->WithLock([&] { emu->Gauges()[0]->Fault().writeTimeouts = 1; });
        boxes.Clear();
        Type("ver");
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_SENT), "-1");
        EXPECT_TRUE(Enabled(tools::terminal::IDC_BTN_WRITEEP2));
    });
}

TEST_F(TerminalPageTest, WithoutAGaugeNothingIsWrittenAndNoReaderStarts) {
    Run("Terminal test", [&] {
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        Press(tools::terminal::IDC_BTN_START_READ);
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{app::UsbOpenFailureMessage(), app::UsbOpenFailureMessage()}));
        EXPECT_TRUE(Enabled(tools::terminal::IDC_BTN_START_READ));
        EXPECT_FALSE(page->Session().Reading());
        EXPECT_TRUE(Commands().empty());
    });
}

TEST_F(TerminalPageTest, StartTwiceKeepsOneReaderAndStopEndsAPendingRead) {
    gaugeemu::Gauge& g = AddGauge();
    Run("Terminal test", [&] {
        Press(tools::terminal::IDC_BTN_START_READ);
        page->OnBnClickedStartRead(); // the button is disabled; the handler keeps the one reader
        EXPECT_TRUE(page->Session().Reading());
        // The reader waits in a read that nothing answers; Stop ends it. Whatever
        // the gauge may still send is drained before Start Read and Write come back.
        Press(tools::terminal::IDC_BTN_STOP_READ);
        EXPECT_TRUE(page->Session().Draining());
        EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_START_READ));
        EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_STOP_READ));
        EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_WRITEEP2));
        // A reply that comes after the stop is not shown.
        emu->WithLock([&] { g.SendPacket("late"); });
        EXPECT_TRUE(WaitFor([&] { return Idle(); }));
        EXPECT_EQ(page->m_strResponse, "");
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
        EXPECT_EQ(gaugeemu::Lifecycle(emu->Transcript()),
                  (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                            "usb_release_interface", "usb_close"}));
        // Stop, and start or write again at once, several times: the handlers
        // wait for the drain as the buttons do, and every run ends cleanly.
        for (int i = 0; i < 3; ++i) {
            Press(tools::terminal::IDC_BTN_START_READ);
            Press(tools::terminal::IDC_BTN_STOP_READ);
            page->OnBnClickedStartRead();
            page->OnBnClickedWriteToEp2();
            EXPECT_TRUE(page->Session().Draining());
            EXPECT_TRUE(WaitFor([&] { return Idle(); }));
        }
        EXPECT_TRUE(Commands().empty());
    });
}

TEST_F(TerminalPageTest, UnplugWhileReadingEndsTheReadAndClosesTheGauge) {
    gaugeemu::Gauge& g = AddGauge();
    Run("Terminal test", [&] {
        ReadReplyWithoutEndMark(g, "echo abc", "abc");
        emu->Unplug(g);
        EXPECT_TRUE(WaitFor([&] { return Idle(); }));
        EXPECT_EQ(page->m_strResponse, "abc");
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
        EXPECT_TRUE(boxes.Texts().empty());
        Press(tools::terminal::IDC_BTN_START_READ);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{app::UsbOpenFailureMessage()});
        EXPECT_TRUE(Idle());
    });
}

TEST_F(TerminalPageTest, ClearDuringAReadEmptiesTheBoxUntilTheNextChunkShowsTheWholeReply) {
    gaugeemu::Gauge& g = AddGauge();
    Run("Terminal test", [&] {
        ReadReplyWithoutEndMark(g, "echo one ", "one ");
        Press(tools::terminal::IDC_BTN_CLEAR_RESPONSE);
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RESPONSE), "");
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RECEIVED), "0");
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_SENT), "0");
        emu->WithLock([&] { g.SendPacket("two"); });
        EXPECT_TRUE(WaitFor([&] { return Shows("one two"); }));
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RECEIVED), "7");
        Press(tools::terminal::IDC_BTN_STOP_READ);
    });
}

TEST_F(TerminalPageTest, EnterInTheCommandSendsNothingAndTheNextOkIsIgnoredOnce) {
    AddGauge();
    Run("Terminal test", [&] {
        QTest::keyClick(Control(tools::terminal::IDC_EDIT_COMMAND), Qt::Key_Return);
        EXPECT_TRUE(page->m_bEnterPressed);
        EXPECT_TRUE(Commands().empty());
        EXPECT_FALSE(page->OnApply());
        EXPECT_TRUE(page->OnApply());
    });
}

TEST_F(TerminalPageTest, LeavingThePageWhileReadingEndsTheReaderBeforeTheGaugeCloses) {
    gaugeemu::Gauge& g = AddGauge();
    Run("Terminal test", [&] {
        ReadReplyWithoutEndMark(g, "echo abc", "abc");
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_FALSE(page->Session().Reading());
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_COMMAND), "");
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RESPONSE), "");
        page->OnSetActive();
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_COMMAND), "dir /dev/datalog");
    });
}

TEST_F(TerminalPageTest, DestroyingThePageWhileTheReaderPostsDropsItsPosts) {
    gaugeemu::Gauge& g = AddGauge();
    Run("Terminal test", [&] {
        Press(tools::terminal::IDC_BTN_START_READ);
        emu->WithLock([&] {
            for (int i = 0; i < 200; ++i)
                g.SendPacket("chunk " + std::to_string(i));
        });
        // The reader has posted some of them; none is delivered before the sheet closes.
        EXPECT_TRUE(WaitFor([&] { return g.PendingPackets() < 100; }))
            << "the reader took fewer than 100 packets";
    });
    page.reset();
    ui::ProcessPendingEvents();
    EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
}

TEST_F(TerminalPageTest, ALongReplyComesAtTheWiresPaceWhileThePageAnswers) {
    gaugeemu::Gauge& g = AddGauge();
    emu->SetWirePacing(true); // 1.2 MB a second, as full-speed USB carries it
    std::string file;
    for (int i = 0; file.size() < (2u << 20); ++i)
        file += "line " + std::to_string(i) + std::string(50, '.') + "\r\n";
    emu->WithLock([&] { g.Files().Put("/dev/datalog", "BIG.CSV", "2D", file); });
    const std::string received = std::to_string(file.size() + 2); // and the end mark
    Run("Terminal test", [&] {
        auto* box = static_cast<QPlainTextEdit*>(Control(tools::terminal::IDC_EDIT_RESPONSE));
        int shows = 0;
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [&] { ++shows; });
        QElapsedTimer elapsed;
        elapsed.start();
        Press(tools::terminal::IDC_BTN_START_READ);
        Type("read /dev/datalog/BIG.CSV");
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        // "Received" counts while the reply comes, not only at its end.
        EXPECT_TRUE(WaitFor([&] { return Text(tools::terminal::IDC_EDIT_RECEIVED) != "0"; }));
        EXPECT_NE(Text(tools::terminal::IDC_EDIT_RECEIVED), received);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Idle(); }, 60000));
        // The box was set a few times a second, not once per packet (there were 33,000).
        EXPECT_LE(shows, elapsed.elapsed() / tools::kStreamEditIntervalMs + 4);
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RECEIVED), received);
        // The box shows the newest part of the reply, up to its end mark.
        const std::string& shown = page->m_strResponse;
        EXPECT_LE(shown.size(), tools::kShownStreamLimit);
        EXPECT_GE(shown.size(), tools::kShownStreamLimit / 2);
        EXPECT_EQ(file.substr(file.size() - (shown.size() - 8)) + "\\xFF\\xFF", shown);
        EXPECT_EQ(box->document()->characterCount(),
                  int(shown.size() - std::count(shown.begin(), shown.end(), '\r')) + 1);

        // Stop Read answers in the middle of a long reply; the next command gets
        // its own answer, not the rest of this one.
        Press(tools::terminal::IDC_BTN_START_READ);
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_TRUE(WaitFor([&] { return Text(tools::terminal::IDC_EDIT_RECEIVED) != "0"; }));
        Press(tools::terminal::IDC_BTN_STOP_READ);
        EXPECT_TRUE(page->Session().Draining());
        const std::string stopped = Text(tools::terminal::IDC_EDIT_RECEIVED);
        EXPECT_LT(std::stoul(stopped), file.size());
        ExpectTheNextCommandGetsItsOwnAnswer();
        EXPECT_EQ(page->m_strResponse, "ZX-5 V2.10\r\n\\xFF\\xFF");
    });
}

// Stop Read in the middle of a long reply, the page left while the rest is
// drained and entered again: the drain goes on, and the next command gets
// its own answer.
TEST_F(TerminalPageTest, TheRestOfAStoppedReplyIsDrainedAlsoAfterLeavingThePage) {
    gaugeemu::Gauge& g = AddGauge();
    emu->SetWirePacing(true);
    std::string file;
    for (int i = 0; file.size() < (1u << 20); ++i)
        file += "line " + std::to_string(i) + std::string(50, '.') + "\r\n";
    emu->WithLock([&] { g.Files().Put("/dev/datalog", "BIG.CSV", "2D", file); });
    Run("Terminal test", [&] {
        Press(tools::terminal::IDC_BTN_START_READ);
        Type("read /dev/datalog/BIG.CSV");
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_TRUE(WaitFor([&] { return Text(tools::terminal::IDC_EDIT_RECEIVED) != "0"; }));
        Press(tools::terminal::IDC_BTN_STOP_READ);
        EXPECT_TRUE(page->Session().Draining());
        EXPECT_TRUE(page->OnKillActive());
        EXPECT_FALSE(page->Session().Reading());
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
        EXPECT_TRUE(page->Session().RestPending());
        EXPECT_TRUE(page->OnSetActive());
        EXPECT_TRUE(page->Session().Draining());
        EXPECT_FALSE(Enabled(tools::terminal::IDC_BTN_WRITEEP2));
        ExpectTheNextCommandGetsItsOwnAnswer();
        EXPECT_EQ(page->m_strResponse, "ZX-5 V2.10\r\n\\xFF\\xFF");
        // Without a gauge there is nothing left to drain.
        Press(tools::terminal::IDC_BTN_START_READ);
        Press(tools::terminal::IDC_BTN_STOP_READ);
        EXPECT_TRUE(page->OnKillActive());
        emu->Unplug(g);
        EXPECT_TRUE(page->OnSetActive());
        EXPECT_FALSE(page->Session().RestPending());
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(boxes.Texts().empty());
    });
}

// Stop Read while a gauge sends without end: the page says what it waits for
// while it drains the rest, gives the gauge up at the drain's limit with a
// box, and Start Read and Write come back.
TEST_F(TerminalPageTest, AGaugeThatNeverStopsAfterStopReadIsGivenUpWithABox) {
    MakePageWithDrainLimit(300);
    gaugeemu::Gauge& g = AddGauge();
    Run("Terminal test", [&] {
        emu->WithLock([&] {
            g.Fault().endlessStream = true;
            g.Fault().packetDelayMs = 1;
        });
        Press(tools::terminal::IDC_BTN_START_READ);
        EXPECT_TRUE(WaitFor([&] { return Text(tools::terminal::IDC_EDIT_RECEIVED) != "0"; }));
        Press(tools::terminal::IDC_BTN_STOP_READ);
        EXPECT_TRUE(page->Session().Draining());
        EXPECT_EQ(Text(tools::terminal::IDC_STATIC_TERMINAL_STATUS),
                  "Waiting for the Gage to stop sending...");
        EXPECT_TRUE(WaitFor([&] { return Idle(); })) << "given up";
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{app::GaugeNeverQuietMessage(300)});
        EXPECT_EQ(Text(tools::terminal::IDC_STATIC_TERMINAL_STATUS), "");
        EXPECT_FALSE(page->Session().RestPending());
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    });
}

// Every byte of a reply counts and is shown, 0 bytes as "\x00" as the other
// control bytes are: the bytes after a 0 byte are not lost.
TEST_F(TerminalPageTest, ZeroBytesAreCountedAndShownEscaped) {
    gaugeemu::Gauge& g = AddGauge();
    std::string reply;
    for (int i = 0; i < 130; ++i)
        reply += i % 7 ? char('a' + i % 26) : '\0';
    g.AddHandler([&](gaugeemu::Gauge& gauge, std::string_view command) {
        if (command != "bytes")
            return false;
        gauge.SendText(reply);
        return true;
    });
    std::string shown;
    for (char c : reply)
        shown += c ? std::string(1, c) : "\\x00";
    Run("Terminal test", [&] {
        Press(tools::terminal::IDC_BTN_START_READ);
        Type("bytes");
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_TRUE(WaitFor([&] { return Idle(); }));
        EXPECT_EQ(page->m_strResponse, shown + "\\xFF\\xFF");
        EXPECT_EQ(Text(tools::terminal::IDC_EDIT_RECEIVED), std::to_string(reply.size() + 2));
    });
}

TEST_F(TerminalPageTest, PictureOfThePageWithAReply) {
    gaugeemu::Gauge& g = AddGauge();
    emu->WithLock([&] {
        g.Files().Put("/dev/datalog", "GRID1.CSV", "2D", "Filename,Type\r\nGRID1,2D\r\n");
        g.Files().Put("/dev/datalog", "NOTES.CSV", "NOTES", "Filename,Type\r\nNOTES,NOTES\r\n");
    });
    Run("Terminal test", [&] {
        Press(tools::terminal::IDC_BTN_START_READ);
        Press(tools::terminal::IDC_BTN_WRITEEP2);
        EXPECT_TRUE(WaitFor([&] { return Idle(); }));
        EXPECT_NE(page->m_strResponse.find("GRID1.CSV"), std::string::npos);
        EXPECT_TRUE(testing_ui::SaveScreenshot(testing_ui::FindWindow("Terminal test"), "terminal-page.png"));
    });
}

} // namespace
