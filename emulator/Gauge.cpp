/*
 * Implements the emulated gauge. The USB layer's writes come in through OnWrite, which feeds an
 * active data sink first and then the data handler for endpoints other than the command endpoint.
 * Otherwise it records the command and offers it to the handlers, newest first. Handlers reply
 * through the Send methods, which apply the test's faults and fill a packet queue. NextPacket
 * drains that queue before falling back on the packet source and the endless-stream faults.
 */
#include "emulator/Gauge.h"

#include "emulator/StandardCommands.h"

#include <algorithm>

namespace gaugeemu {

Gauge::Gauge(std::uint16_t vendor, std::uint16_t product, std::recursive_mutex& busLock)
    : busLock_(busLock), vendor_(vendor), product_(product), screen_(DefaultScreenBitmap()) {
    // Because they are added first, the standard commands are asked last, after every handler
    // added later.
    handlers_.push_back(MakeStandardCommands());
}

std::vector<std::string> Gauge::Commands() const {
    std::lock_guard lock(busLock_);
    return commands_;
}

std::size_t Gauge::PendingPackets() const {
    std::lock_guard lock(busLock_);
    return queue_.size();
}

std::optional<std::string> Gauge::WriteReply(int step) const {
    if (writeReplies_)
        return writeReplies_(step);
    return std::string("OK 64");
}

void Gauge::AddHandler(std::shared_ptr<CommandHandler> handler) {
    handlers_.push_back(std::move(handler));
}

void Gauge::AddHandler(std::function<bool(Gauge&, std::string_view)> fn) {
    AddHandler(std::make_shared<FunctionHandler>(std::move(fn)));
}

void Gauge::Enqueue(Packet packet) {
    // A packet's own delay takes precedence over the fault's delay; each queued packet is followed
    // by the configured number of empty ones.
    if (faults_.packetDelayMs > 0 && packet.delayMs == 0)
        packet.delayMs = faults_.packetDelayMs;
    queue_.push_back(std::move(packet));
    for (int i = 0; i < faults_.zeroLengthPacketsAfterEach; ++i)
        queue_.push_back(Packet{});
}

std::string Gauge::CutReply(std::string_view bytes) {
    if (faults_.cutReplyAfterBytes >= 0 && bytes.size() > std::size_t(faults_.cutReplyAfterBytes))
        bytes = bytes.substr(0, std::size_t(faults_.cutReplyAfterBytes));
    return std::string(bytes);
}

void Gauge::SendPacket(std::string bytes, int delayMs) {
    Enqueue(Packet{std::move(bytes), delayMs});
}

void Gauge::SendBytes(std::string_view bytes) {
    const std::string reply = CutReply(bytes);
    // Empty input queues nothing; 130 bytes become packets of 64, 64 and 2 bytes.
    for (std::size_t p = 0; p < reply.size(); p += kPacketSize)
        Enqueue(Packet{reply.substr(p, kPacketSize)});
}

void Gauge::SendText(std::string_view text) {
    switch (endMark_) {
    case EndMark::Glued:
        // The cut applies to the text together with its mark, so a cut reply loses the mark. A
        // 63-byte text becomes one packet of 64 bytes and one of 1 byte.
        SendBytes(std::string(text) + kEndMark);
        break;
    case EndMark::OwnPacket: {
        SendBytes(text);
        // A reply cut short never reaches its end mark.
        if (faults_.cutReplyAfterBytes < 0 || text.size() <= std::size_t(faults_.cutReplyAfterBytes))
            Enqueue(Packet{kEndMark});
        break;
    }
    case EndMark::None:
        SendBytes(text);
        break;
    }
}

void Gauge::SendLines(const std::vector<std::string>& lines) {
    // In Stream mode the reply cut counts over the whole listing; per line, it applies to each
    // line on its own.
    if (packing_ == Packing::Stream) {
        std::string all;
        for (const auto& l : lines)
            all += l;
        SendText(all);
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (last) {
            SendText(lines[i]);
        } else {
            SendBytes(lines[i]);
        }
    }
    if (lines.empty())
        SendText("");
}

void Gauge::SetDataSink(DataSink sink, SinkEnd onEnd) {
    sink_ = std::move(sink);
    sinkEnd_ = std::move(onEnd);
}

void Gauge::OnWrite(int endpoint, std::string_view bytes) {
    if (sink_) {
        if (!sink_(*this, endpoint, bytes)) {
            // The end callback is taken out and the sink cleared before the callback runs, so the
            // callback may install a new sink without it being wiped.
            auto end = std::move(sinkEnd_);
            sink_ = nullptr;
            sinkEnd_ = nullptr;
            if (end)
                end(*this);
        }
        return;
    }
    if (endpoint != kCommandEndpoint) {
        if (dataHandler_)
            dataHandler_(*this, endpoint, bytes);
        return;
    }
    std::string command(bytes);
    // Every command is recorded before dispatch, even one that no handler accepts; such a command
    // gets no reply.
    commands_.push_back(command);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        // Keep the handler alive while it runs: it may add handlers.
        auto handler = *it;
        if (handler->OnCommand(*this, command))
            return;
    }
}

std::optional<Packet> Gauge::NextPacket() {
    if (!queue_.empty()) {
        Packet p = std::move(queue_.front());
        queue_.pop_front();
        return p;
    }
    if (source_) {
        if (auto p = source_(*this))
            return p;
    }
    // Endless streams start only once the queue and the source are empty, so real replies are read
    // first.
    if (faults_.endlessStream)
        return Packet{std::string(kPacketSize, 'A'), faults_.packetDelayMs};
    if (faults_.endlessZeroLength) // one a USB frame: an idle gauge's time passes
        return Packet{{}, std::max(kFrameMs, faults_.packetDelayMs)};
    return std::nullopt;
}

void Gauge::EndSession() {
    if (!sink_)
        return;
    auto end = std::move(sinkEnd_);
    sink_ = nullptr;
    sinkEnd_ = nullptr;
    if (end)
        end(*this);
}

std::string DefaultScreenBitmap() {
    // 8x8 pixels, 24 bits, bottom-up rows of 24 bytes: header 54 bytes + 192.
    std::string bmp;
    auto u16 = [&](unsigned v) {
        bmp += char(v & 0xFF);
        bmp += char((v >> 8) & 0xFF);
    };
    auto u32 = [&](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    bmp += "BM";
    // The header is "BM" and a total size of 246, then a reserved field and the pixel offset of
    // 54. A 40-byte info header follows: 8x8, one plane, 24 bits, no compression and 192 image
    // bytes.
    u32(54 + 192);
    u32(0);
    u32(54);
    u32(40);
    u32(8);
    u32(8);
    u16(1);
    u16(24);
    u32(0);
    u32(192);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Zero bytes on purpose: a reader that stops at a 0 byte loses the picture.
            bmp += char((x + y) % 2 ? 0xFF : 0x00);
            bmp += char(x * 32);
            bmp += char(y * 32);
        }
    return bmp;
}

} // namespace gaugeemu
