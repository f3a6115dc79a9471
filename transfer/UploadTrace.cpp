/*
 * Writes the upload's debug trace through a text log: Create opens a new trace file in the given
 * folder, Write formats one entry into it, and Record turns each event of the gauge write exchange
 * into a fixed line of text, filling in the event's text or number.
 */
#include "UploadTrace.h"

#include <cstdarg>

namespace transfer {

bool UploadTrace::Create(const CString& folder) {
    // Closing first means a failed Create leaves no earlier trace open.
    Close();
    if (folder.IsEmpty())
        return false;
    return log_.Create(folder + "/" + kUploadTraceName);
}

void UploadTrace::Write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    log_.WriteV(format, args);
    va_end(args);
}

// Most entries start with a newline so each begins its own line, while WaitedAfterOk ends with one
// instead. The number is cast to int to match %d.
void UploadTrace::Record(gaugelink::WriteExchangeEvent event, const CString& text, std::int64_t number) {
    switch (event) {
    case gaugelink::WriteExchangeEvent::CommandRetry:
        Write("\nFailure in sending command %s, retry send...", text.c_str());
        break;
    case gaugelink::WriteExchangeEvent::WriteSucceeded:
        Write("\nSuccess in sending command %s", text.c_str());
        break;
    case gaugelink::WriteExchangeEvent::WriteFailed:
        Write("\nError sending command or line to Gage");
        break;
    case gaugelink::WriteExchangeEvent::NoReply:
        Write("\nError reading response for write command");
        break;
    case gaugelink::WriteExchangeEvent::Reply:
        Write("\nResponse from gage %s", text.c_str());
        break;
    case gaugelink::WriteExchangeEvent::Refused:
        Write("\nERROR from gage...Exiting file transfer loop");
        break;
    case gaugelink::WriteExchangeEvent::WaitedAfterOk:
        Write("Waited for Delay of Microseconds = %d\n", int(number));
        break;
    case gaugelink::WriteExchangeEvent::SendingLine:
        Write("\nSending line --> %s", text.c_str());
        break;
    case gaugelink::WriteExchangeEvent::LineSent:
        Write("\nsentbytes = %d", int(number));
        break;
    }
}

} // namespace transfer
