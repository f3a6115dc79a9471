/*
 * Runs the gauge's request and reply exchanges over a GaugeConnection. CollectReply adapts
 * CUsbDevice reads to the commlib reply collector. ReadGaugeDirectory opens and drains the gauge
 * when needed, sends the listing command, collects the reply and then ends the operation.
 * DownloadFile sends a read command on the connection as it stands and collects the file, leaving
 * opening and ending to its caller.
 */
#include "gaugelink/GaugeProtocol.h"

#include "commlib/core/GaugeFileKind.h"
#include "core/Clock.h"

namespace gaugelink {

using commlib::core::ReplyKind;

commlib::core::Time LinkClockNow() {
    // The platform clock's current time as a duration since its epoch, which commlib uses to
    // measure time-outs.
    return platform::CurrentClock().Now().time_since_epoch();
}

commlib::core::CollectedReply CollectReply(CUsbDevice& device, ReplyKind kind, int minReadTimeoutMs,
                                           const std::function<void(std::size_t)>& onPacket,
                                           commlib::core::ReplySink* sink) {
    return commlib::core::CollectReply(
        kind,
        [&](char* buffer) {
            const int n = device.Read(buffer, minReadTimeoutMs);
            // A negative count is passed on together with whether it was a time-out, so the
            // collector can tell silence from a failed read.
            return commlib::core::PacketRead{n, n < 0 && device.LastReadTimedOut()};
        },
        std::chrono::milliseconds(device.ReadTimeoutMs(minReadTimeoutMs)), LinkClockNow, onPacket, sink);
}

ListingResult ReadGaugeDirectory(GaugeConnection& connection,
                                 const std::function<GaugeSelection(bool)>& selectionOnceOpen,
                                 const std::function<void()>& onRead) {
    ListingResult result;
    // Only a closed connection is opened and drained. One that is already open goes straight to
    // the command.
    if (!connection.IsOpen()) {
        connection.OpenGauge();
        result.givenUp = connection.DrainGaugeInput() == commlib::core::DrainEnd::GivenUp;
    }
    gaugelink::LinkReporter* reporter = connection.Device().Reporter();
    // When the drain gave up, the gauge was already ended. The result counts as opened, but
    // nothing is sent.
    if (result.givenUp) {
        result.opened = true;
    } else if (connection.IsOpen()) {
        result.opened = true;
        // The page picks its storage and folder once the protocol is known. Without a callback the
        // selectors are empty, which gives "dir /dev/datalog".
        const GaugeSelection selection = selectionOnceOpen
                                             ? selectionOnceOpen(connection.IsNewProtocol())
                                             : GaugeSelection{connection.IsNewProtocol(), "", "", ""};
        result.sent = connection.SendCommand(DirectoryCommand(selection)) >= 1;
        if (result.sent) {
            commlib::core::CollectedReply reply = CollectReply(connection.Device(), ReplyKind::Listing,
                                                               kListingMinReadTimeoutMs, [&](std::size_t) {
                                                                   if (onRead)
                                                                       onRead();
                                                               });
            result.listing = std::move(reply.content);
            if (reporter)
                result.status = reporter->ListingStatus(!result.listing.IsEmpty());
        }
    } else if (reporter) {
        result.status = reporter->NotOpenedText();
        reporter->Report(gaugelink::LinkFailure::NotOpened);
    }
    // Every path ends here, so the next operation has to open the gauge again.
    connection.EndOperation();
    return result;
}

ReplyKind FileReplyKind(const CString& name) {
    // Names of an unknown kind are collected as text files.
    return commlib::core::FileReplyKindOf(commlib::core::GaugeFileKindOf(name.Str()), ReplyKind::TextFile);
}

FileDownload DownloadFile(GaugeConnection& connection, const CString& readCommand, ReplyKind kind,
                          const std::function<void(std::size_t)>& onProgress,
                          commlib::core::ReplySink* sink) {
    FileDownload result;
    result.sent = connection.SendCommand(readCommand) >= 1;
    if (!result.sent)
        return result;
    // A positive setting pauses between the read command and the first read of the reply.
    const int wait = connection.Settings().waitAfterSendingFileReadCommandMs;
    if (wait > 0)
        platform::CurrentClock().SleepMs(wait);
    // A minimum read time-out of 0 leaves the device's own read time-out in force.
    commlib::core::CollectedReply reply = CollectReply(connection.Device(), kind, 0, onProgress, sink);
    result.received = reply.complete;
    result.notKept = reply.notKept;
    result.content = std::move(reply.content);
    return result;
}

} // namespace gaugelink
