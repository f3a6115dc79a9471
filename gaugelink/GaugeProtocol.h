#pragma once
// The file commands of the gauge protocol as the pages use them: the
// directory listing, the download of one file (and the screen capture), the
// upload's write exchange. Each tells the user, through the connection's
// reporter, only what the protocol itself reports and hands the rest back to
// the page.
#include "commlib/core/ReplyCollector.h"
#include "core/CString.h"
#include "core/Clock.h"
#include "core/RegularFile.h"
#include "gaugelink/GaugeCommands.h"
#include "gaugelink/GaugeConnection.h"

#include <chrono>
#include <functional>
#include <string>

namespace gaugelink {

// The listing reads with at least this time-out.
inline constexpr int kListingMinReadTimeoutMs = 1000;

// The link's clock (the platform's replaceable one) as the gauge core reads it.
commlib::core::Time LinkClockNow();

// A reply of the kind through the device, read with the device's time-out
// (raised to minReadTimeoutMs), by the gauge core's one reply loop
// (commlib/core/ReplyCollector.h). onPacket hears the bytes received so far
// after every read that brought a packet, an empty one too. With a sink the
// content streams into it instead of memory.
commlib::core::CollectedReply
CollectReply(CUsbDevice& device, commlib::core::ReplyKind kind, int minReadTimeoutMs = 0,
             const std::function<void(std::size_t bytesSoFar)>& onPacket = nullptr,
             commlib::core::ReplySink* sink = nullptr);

struct ListingResult {
    CString listing; // the listing text; empty when nothing complete (with its end mark) came
    CString status;  // the page's status text afterwards
    bool opened = false;
    bool sent = false;
    bool givenUp = false; // the gauge did not stop sending before the command: nothing was asked
};

// Lists a gauge folder: opens and drains the gauge when it is not open (a
// gauge that does not stop sending is given up: no command, no status), asks
// the page for its selection once the gauge is open (a newer gauge fills its
// selectors then), sends the directory command, collects the listing with
// the raised read time-out, and ends with a reset and close. The status comes
// from the connection's reporter; without a gauge it reports NotOpened and
// makes that text the status. onRead hears every read that brought a packet.
ListingResult ReadGaugeDirectory(GaugeConnection& connection,
                                 const std::function<GaugeSelection(bool newProtocol)>& selectionOnceOpen,
                                 const std::function<void()>& onRead = nullptr);

struct FileDownload {
    bool sent = false;     // the read command went out
    bool received = false; // a complete reply came: content (or the sink) is the file to save
    bool notKept = false;  // the sink could not write the reply (a full disk): read no further
    std::string content;   // a text file without its end mark, or the binary bytes; none with a sink
};

// How the reply of a file of this name is collected, by the one rule of the
// gauge's file names (commlib/core/GaugeFileKind.h): a text file needs its
// end mark, a bitmap the size its header gives, a data-logger file (".ZEN")
// a whole layout, other binary files end when the gauge is silent.
commlib::core::ReplyKind FileReplyKind(const CString& name);

// Sends a read command (with one retry), waits WaitAfterSendingFileReadCommand
// and collects the reply of a file of the given kind, into memory or, with a
// sink, into the sink (a file the page saves: never held whole). The gauge
// must be open; the caller ends the operation (EndOperation) afterwards.
FileDownload DownloadFile(GaugeConnection& connection, const CString& readCommand,
                          commlib::core::ReplyKind kind,
                          const std::function<void(std::size_t bytesSoFar)>& onProgress = nullptr,
                          commlib::core::ReplySink* sink = nullptr);

enum class WriteExchangeEnd {
    Complete,
    NotSent, // the command or a line could not be written ("IDS_ERR_GAGE_SENDLINE")
    NoReply, // three reads brought nothing ("IDS_ERR_GAGE_WRITECOMMAND")
    Refused, // the gauge answered "ERROR..." or "Invalid...": show the reply
    // The file failed part way: a read error, or it yields more than its
    // reader's limit (RegularFileReader::TooLarge): no complete upload.
    FileFailed,
};

// What the upload's trace file records, in order of events.
enum class WriteExchangeEvent {
    CommandRetry,   // text: the command
    WriteSucceeded, // text: the command (each pass)
    WriteFailed,
    NoReply,
    Reply, // text: the reply
    Refused,
    WaitedAfterOk, // number: microseconds
    SendingLine,   // text: the line
    LineSent,      // number: the write's result
};

struct WriteExchangeResult {
    WriteExchangeEnd end = WriteExchangeEnd::Complete;
    CString reply; // the last reply
    std::int64_t bytesWritten = 0;
};

// The upload of one open local file (binary mode) after the write command:
// a reply before every line, lines of at most 63 bytes, a zero-length write
// at the end of a file that ends with a line feed.
WriteExchangeResult RunWriteExchange(
    GaugeConnection& connection, const CString& writeCommand, platform::RegularFileReader& file,
    const std::function<void(WriteExchangeEvent, const CString& text, std::int64_t number)>& onEvent =
        nullptr);

} // namespace gaugelink
