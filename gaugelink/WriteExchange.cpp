/*
 * Runs the upload after its write command. Each pass requires the previous write to have
 * succeeded, then reads the gauge's reply, stops on a refusal, waits after an "OK n" reply, and
 * reads and writes the next line of the local file. The exchange ends at the first failure, or
 * after the write that goes out at the file's end, which gets no reply read.
 */
#include "gaugelink/GaugeProtocol.h"

#include "core/Clock.h"
#include "core/RegularFile.h"

#include <cstring>

namespace gaugelink {

namespace {

// The upload goes in lines of at most this many bytes (a 64-byte line buffer).
constexpr int kLineBuffer = 64;
// A zero-length packet counts as nothing read here, like a failed read.
constexpr int kReplyReads = 3;

bool IsRefusal(const CString& reply) {
    return reply.Left(5) == "ERROR" || reply.Left(7) == "Invalid";
}

// "OK" followed by a space; a reply without a space never counts.
bool IsOkWithCount(const CString& reply) {
    // "OK 12" has its space at index 2 with "OK" to its left, so it counts; "OK" alone and "OKAY
    // 3" do not.
    const int space = reply.Find(' ');
    return space >= 0 && reply.Left(space) == "OK";
}

} // namespace

WriteExchangeResult
RunWriteExchange(GaugeConnection& connection, const CString& writeCommand, platform::RegularFileReader& file,
                 const std::function<void(WriteExchangeEvent, const CString&, std::int64_t)>& onEvent) {
    auto event = [&](WriteExchangeEvent kind, const CString& text = CString(), std::int64_t number = 0) {
        if (onEvent)
            onEvent(kind, text, number);
    };
    const gaugelink::LinkSettings& settings = connection.Settings();
    platform::Clock& clock = platform::CurrentClock();
    WriteExchangeResult result;

    int last = connection.SendCommand(writeCommand, settings.waitAfterSendingFileWriteCommandMs,
                                      [&] { event(WriteExchangeEvent::CommandRetry, writeCommand); });
    for (;;) {
        // On the first pass last is the command's result, and afterwards the previous line's
        // write. A line write that fails in the middle of the file therefore also ends as NotSent.
        if (last < 1) {
            event(WriteExchangeEvent::WriteFailed);
            result.end = WriteExchangeEnd::NotSent;
            return result;
        }
        event(WriteExchangeEvent::WriteSucceeded, writeCommand);

        char buffer[CUsbDevice::kReadBufferSize];
        int n = -1;
        for (int attempt = 0; attempt < kReplyReads && n < 1; ++attempt) {
            n = connection.Device().Read(buffer);
            // Every read that brings nothing is followed by the configured wait, when that wait is
            // positive.
            if (n < 1 && settings.waitBetweenReadCommandRetryMs > 0)
                clock.SleepMs(settings.waitBetweenReadCommandRetryMs);
        }
        if (n < 1) {
            event(WriteExchangeEvent::NoReply);
            result.end = WriteExchangeEnd::NoReply;
            return result;
        }
        result.reply = CString(buffer);
        event(WriteExchangeEvent::Reply, result.reply);
        if (IsRefusal(result.reply)) {
            event(WriteExchangeEvent::Refused);
            result.end = WriteExchangeEnd::Refused;
            return result;
        }
        if (IsOkWithCount(result.reply)) {
            const int us = settings.waitAfterReceiveOkUs;
            if (us > 0)
                clock.BusyWaitUs(us);
            event(WriteExchangeEvent::WaitedAfterOk, CString(), us);
        }

        char line[kLineBuffer] = {};
        const bool got = file.ReadLine(line, kLineBuffer);
        // A false ReadLine with neither a read error nor a size overrun is taken as the end of the
        // file.
        if (!got && (file.Failed() || file.TooLarge())) {
            result.end = WriteExchangeEnd::FileFailed;
            return result;
        }
        const bool atEnd = !got || file.AtEnd();
        // With nothing read, text is empty and this pass writes zero bytes.
        const CString text = got ? CString(line) : CString();
        event(WriteExchangeEvent::SendingLine, text);
        last = connection.Device().Write(kCommandEndpoint, text.c_str(), text.GetLength());
        event(WriteExchangeEvent::LineSent, CString(), last);
        if (last > 0)
            result.bytesWritten += last;
        if (atEnd) {
            // The last write is not answered, but one that failed is no complete upload.
            const bool failed = last < 0 || (text.GetLength() > 0 && last < 1);
            if (failed)
                event(WriteExchangeEvent::WriteFailed);
            result.end = failed ? WriteExchangeEnd::NotSent : WriteExchangeEnd::Complete;
            return result;
        }
    }
}

} // namespace gaugelink
