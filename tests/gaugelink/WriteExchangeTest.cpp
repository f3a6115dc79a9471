// The upload's write exchange against the emulated gauge.
#include "GaugeLinkFixture.h"
#include "UploadSource.h"
#include "gaugelink/GaugeProtocol.h"
#include "testsupport/ManualClock.h"

#include <fstream>
#include <optional>

using Wait = platform::ManualClock::Wait;

// Tests RunWriteExchange, the upload path, against the emulated gauge. Upload writes the bytes to
// a temporary file, opens a connection and drains input, clears the transcript and clock waits,
// runs the exchange with a callback, then ends the operation. Each callback is recorded in events
// as number:text:count. Replies scripts the gauge's reply to each write step, and a nullopt entry
// stands for no reply. The checks cover send order, how replies decide whether the file goes on,
// how a file is cut into writes, and how failures end the upload.
class WriteExchangeTest : public GaugeLinkTest {
  protected:
    gaugeemu::Gauge& gauge = AddDataGauge();
    gaugelink::LinkSettings settings;
    std::vector<std::string> events;

    gaugelink::WriteExchangeResult Upload(const std::string& bytes,
                                          const CString& command = "write /dev/datalog/T2") {
        UploadSource f(bytes);
        gaugelink::GaugeConnection connection(settings, reporter);
        EXPECT_EQ(connection.OpenGauge(), 1);
        // Clearing after the open and drain leaves only the exchange's own traffic and waits to
        // compare.
        connection.DrainGaugeInput();
        emu->ClearTranscript();
        clock.ClearWaits();
        const auto r = gaugelink::RunWriteExchange(
            connection, command, *f.file,
            [&](gaugelink::WriteExchangeEvent e, const CString& text, std::int64_t n) {
                events.push_back(std::to_string(int(e)) + ":" + text + ":" + std::to_string(n));
            });
        connection.EndOperation();
        return r;
    }

    void Replies(std::vector<std::optional<std::string>> replies) {
        gauge.SetWriteReplies([replies](int step) -> std::optional<std::string> {
            // Steps past the scripted list are answered with "OK 64". For example, with one
            // scripted reply, every later line is accepted.
            return std::size_t(step) < replies.size() ? replies[std::size_t(step)] : std::string("OK 64");
        });
    }
};

TEST_F(WriteExchangeTest, TwoLinesGoAfterTheirRepliesAndEndWithAZeroLengthWrite) {
    settings.waitAfterReceiveOkUs = 40;
    const gaugelink::WriteExchangeResult r = Upload("A\r\nB\r\n");
    EXPECT_EQ(r.end, gaugelink::WriteExchangeEnd::Complete);
    EXPECT_EQ(r.bytesWritten, 6);
    std::vector<std::string> order;
    for (const auto& c : emu->Transcript()) {
        if (c.name == "usb_bulk_read")
            order.push_back("read " + c.bytes);
        if (c.name == "usb_bulk_write")
            order.push_back("write " + c.bytes);
    }
    // Each line goes out only after the gauge answered the previous write, and a zero-length write
    // closes the file. The stored file then holds both lines and is marked complete.
    EXPECT_EQ(order, (std::vector<std::string>{"write write /dev/datalog/T2", "read OK 64", "write A\r\n",
                                               "read OK 64", "write B\r\n", "read OK 64", "write "}));
    // One 2000 sleep comes first, then a busy wait of waitAfterReceiveOkUs (40) follows each of
    // the three "OK 64" replies: to the command, to A and to B.
    EXPECT_EQ(clock.Waits(),
              (std::vector<Wait>{SleepOf(2000), BusyWaitOf(40), BusyWaitOf(40), BusyWaitOf(40)}));
    const gaugeemu::StoredFile* stored = gauge.Files().Find("/dev/datalog", "T2.CSV");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->content, "A\r\nB\r\n");
    EXPECT_TRUE(stored->complete);
    // Events read as kind:text:count. For example, 6::40 carries the 40 wait, and 8::3 carries 3,
    // the byte length of the first line "A\r\n".
    EXPECT_EQ(events.front(), "1:write /dev/datalog/T2:0");
    EXPECT_EQ(events[1], "4:OK 64:0");
    EXPECT_EQ(events[2], "6::40");
    EXPECT_EQ(events[3], "7:A\r\n:0");
    EXPECT_EQ(events[4], "8::3");
}

TEST_F(WriteExchangeTest, RepliesDecideWhetherTheFileGoesOn) {
    settings.waitAfterReceiveOkUs = 40;
    struct Case {
        std::vector<std::optional<std::string>> replies;
        gaugelink::WriteExchangeEnd end;
        std::size_t writes;
        std::vector<Wait> waits;
    };
    // "OK", "ERR", "OK64" and "ERR x" all let both lines and the closing write go out, which makes
    // 4 writes. "ERROR: no room" after the first line, or "Invalid file name" for the command,
    // ends the upload as Refused. No reply ends it as NoReply after three more 1000 sleeps. Only
    // the exact reply "OK 64" earns the busy wait, so the first two cases record just the 2000
    // sleep.
    const Case cases[] = {
        {{"OK", "OK", "OK"}, gaugelink::WriteExchangeEnd::Complete, 4, {SleepOf(2000)}},
        {{"ERR", "OK64", "ERR x"}, gaugelink::WriteExchangeEnd::Complete, 4, {SleepOf(2000)}},
        {{"OK 64", "ERROR: no room"},
         gaugelink::WriteExchangeEnd::Refused,
         2,
         {SleepOf(2000), BusyWaitOf(40)}},
        {{"Invalid file name"}, gaugelink::WriteExchangeEnd::Refused, 1, {SleepOf(2000)}},
        {{std::nullopt},
         gaugelink::WriteExchangeEnd::NoReply,
         1,
         {SleepOf(2000), SleepOf(1000), SleepOf(1000), SleepOf(1000)}},
    };
    for (const Case& c : cases) {
        Replies(c.replies);
        const gaugelink::WriteExchangeResult r = Upload("A\r\nB\r\n");
        EXPECT_EQ(r.end, c.end) << *c.replies.back();
        EXPECT_EQ(Writes().size(), c.writes);
        EXPECT_EQ(clock.Waits(), c.waits);
        // On a refusal, the result carries the gauge's refusing text.
        if (c.end == gaugelink::WriteExchangeEnd::Refused) {
            EXPECT_EQ(r.reply, *c.replies.back());
        }
    }
}

TEST_F(WriteExchangeTest, FileShapes) {
    const std::string longLine = std::string(130, 'x') + "\r\n";
    struct Case {
        std::string file;
        std::vector<std::string> lines;
    };
    // Writes are cut at 63 bytes, so a 132-byte line goes out as 63, 63 and the remaining 6. A
    // file of exactly 63 bytes still ends with a zero-length write, and an empty file sends only
    // that closing write.
    const Case cases[] = {
        {"", {""}},
        {"A\r\nB", {"A\r\n", "B"}},
        {longLine, {std::string(63, 'x'), std::string(63, 'x'), "xxxx\r\n", ""}},
        {std::string(63, 'y'), {std::string(63, 'y'), ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Upload(c.file).end, gaugelink::WriteExchangeEnd::Complete);
        auto writes = Writes();
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.front(), "write /dev/datalog/T2");
        writes.erase(writes.begin());
        EXPECT_EQ(writes, c.lines);
        // The stored content must equal the file byte for byte, however it was cut.
        EXPECT_EQ(gauge.Files().Find("/dev/datalog", "T2.CSV")->content, c.file);
    }
}

// A file that yields more than its reader takes, as one that grows while it
// goes out (or a /proc file, whose size reads 0), ends the upload part way as
// failed, never as complete.
TEST_F(WriteExchangeTest, AFileThatGoesOnPastItsLimitFailsPartWay) {
    UploadSource f("A\r\nB\r\n");
    // Reopening with a limit of 8 and then appending 6 bytes makes the file yield 12, past that
    // limit. A and B still go out, then the exchange stops as FileFailed with no closing write.
    f.file.emplace(f.path.c_str(), 8); // within the limit by its size
    std::ofstream(f.path, std::ios::app | std::ios::binary) << "C\r\nD\r\n";
    gaugelink::GaugeConnection connection(settings, reporter);
    ASSERT_EQ(connection.OpenGauge(), 1);
    connection.DrainGaugeInput();
    emu->ClearTranscript();
    const gaugelink::WriteExchangeResult r =
        gaugelink::RunWriteExchange(connection, "write /dev/datalog/T2", *f.file);
    connection.EndOperation();
    EXPECT_EQ(r.end, gaugelink::WriteExchangeEnd::FileFailed);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"write /dev/datalog/T2", "A\r\n", "B\r\n"}));
}

TEST_F(WriteExchangeTest, WritesThatFailEndTheUploadAsNotSent) {
    // Two time-outs make the command go out twice, with sleeps of 2000, 500 and 2000 around the
    // attempts. The upload ends as NotSent, with event 0 first.
    gauge.Fault().writeTimeouts = 2;
    EXPECT_EQ(Upload("A\r\n").end, gaugelink::WriteExchangeEnd::NotSent);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"write /dev/datalog/T2", "write /dev/datalog/T2"}));
    EXPECT_EQ(clock.Waits(), (std::vector<Wait>{SleepOf(2000), SleepOf(500), SleepOf(2000)}));
    EXPECT_EQ(events.front(), "0:write /dev/datalog/T2:0");

    // A line, and the closing zero-length write, that time out.
    for (const std::string file : {"A\r\nB\r\nC\r\n", "A\r\n"}) {
        // The hook arms one time-out when it answers step 1, so the write after it fails. For the
        // three-line file that is a later line; for the one-line file it is the closing
        // zero-length write.
        gauge.SetWriteReplies([&](int step) -> std::optional<std::string> {
            if (step == 1)
                gauge.Fault().writeTimeouts = 1;
            return std::string("OK 64");
        });
        EXPECT_EQ(Upload(file).end, gaugelink::WriteExchangeEnd::NotSent) << file;
    }
}
