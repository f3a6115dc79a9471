#include "gaugelink/GaugeProtocol.h"

#include "core/Clock.h"

namespace gaugelink {

using commlib::core::ReplyCollector;
using commlib::core::ReplyKind;
using commlib::core::ReplyState;

commlib::core::Time LinkClockNow() {
    return platform::CurrentClock().Now().time_since_epoch();
}

ReplyState CollectReply(CUsbDevice& device, ReplyCollector& collector, int minReadTimeoutMs,
                        const std::function<void(int)>& onRead) {
    const commlib::core::ReplyBounds bounds(LinkClockNow);
    QuietSpan quiet(device.ReadTimeoutMs(minReadTimeoutMs));
    char buffer[CUsbDevice::kReadBufferSize];
    for (;;) {
        const int n = device.Read(CUsbDevice::kReadEndpoint, buffer, sizeof buffer, minReadTimeoutMs);
        if (n < 0)
            return collector.EndOfReply(device.LastReadTimedOut());
        const ReplyState state = collector.Add(buffer, n);
        if (onRead)
            onRead(n);
        if (state != ReplyState::Reading)
            return state;
        if (quiet.Passed(n))
            return collector.EndOfReply(true);
        if (bounds.Exceeded(collector.BytesReceived()))
            return collector.Fail();
    }
}

ListingResult ReadGaugeDirectory(GaugeConnection& connection,
                                 const std::function<GaugeSelection(bool)>& selectionOnceOpen,
                                 const std::function<void(int)>& onRead) {
    ListingResult result;
    if (!connection.IsOpen()) {
        connection.OpenGauge();
        connection.DrainGaugeInput();
    }
    gaugelink::LinkReporter* reporter = connection.Device().Reporter();
    if (connection.IsOpen()) {
        result.opened = true;
        const GaugeSelection selection = selectionOnceOpen
                                             ? selectionOnceOpen(connection.IsNewProtocol())
                                             : GaugeSelection{connection.IsNewProtocol(), "", "", ""};
        result.sent = connection.SendCommand(DirectoryCommand(selection)) >= 1;
        if (result.sent) {
            ReplyCollector collector(ReplyKind::Listing);
            CollectReply(connection.Device(), collector, kListingMinReadTimeoutMs, onRead);
            if (collector.Complete())
                result.listing = collector.TakeContent();
            if (reporter)
                result.status = reporter->ListingStatus(!result.listing.IsEmpty());
        }
    } else if (reporter) {
        result.status = reporter->NotOpenedText();
        reporter->Report(gaugelink::LinkFailure::NotOpened);
    }
    connection.EndOperation();
    return result;
}

ReplyKind FileReplyKind(const CString& upperName) {
    if (!IsBinaryTransferName(upperName))
        return ReplyKind::TextFile;
    return IsBitmapTransferName(upperName) ? ReplyKind::Bitmap : ReplyKind::Binary;
}

FileDownload DownloadFile(GaugeConnection& connection, const CString& readCommand, ReplyKind kind,
                          const std::function<void(std::size_t)>& onProgress) {
    FileDownload result;
    result.sent = connection.SendCommand(readCommand) >= 1;
    if (!result.sent)
        return result;
    const int wait = connection.Settings().waitAfterSendingFileReadCommandMs;
    if (wait > 0)
        platform::CurrentClock().SleepMs(wait);
    ReplyCollector collector(kind);
    CollectReply(connection.Device(), collector, 0, [&](int) {
        if (onProgress)
            onProgress(collector.BytesReceived());
    });
    result.received = collector.Complete();
    if (result.received)
        result.content = collector.TakeContent();
    return result;
}

} // namespace gaugelink
