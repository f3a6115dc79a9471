#include "tools/livereadings/LiveReadingSession.h"

#include "app/core/TraceLog.h"
#include "core/TextEncoding.h"

#include <utility>

namespace tools::livereadings {

namespace {

constexpr std::string_view kMaxData = ",MAX DATA";

// The stream as the page's stream box shows it: UTF-8 as it is, anything
// else read as Windows-1252. A character the packet's end cut waits for its
// rest.
std::size_t ShowAsText(std::string_view bytes, std::string& shown) {
    std::size_t whole = bytes.size();
    std::size_t lead = whole;
    while (lead > 0 && whole - lead < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0) {
        const auto first = static_cast<unsigned char>(bytes[lead - 1]);
        const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (length > whole - lead + 1)
            whole = lead - 1;
    }
    if (platform::IsValidUtf8(bytes.substr(0, whole))) {
        shown.append(bytes.substr(0, whole));
        return whole;
    }
    shown += platform::Windows1252ToUtf8(bytes);
    return bytes.size();
}

} // namespace

LiveReadingSession::LiveReadingSession(gaugelink::CUsbDevice& device, std::function<void()> onNews)
    : onNews_(std::move(onNews)), shown_(ShowAsText, kShownBytes), reader_(device) {}

LiveReadingSession::~LiveReadingSession() {
    Stop();
}

bool LiveReadingSession::Start() {
    if (reader_.Started())
        return false;
    {
        std::lock_guard lock(lock_);
        assembler_.Clear();
        tail_.clear();
        maxData_ = false;
    }
    shown_.Clear();
    // A call posted by the last run may have been dropped with it.
    told_ = false;
    // A lost gauge ends the run; the page sees that on its next write.
    return reader_.Start([this](std::string_view packet) { return OnPacket(packet); },
                         [this](ReaderEnd) { OnQuietRead(); }, [this] { OnQuietRead(); });
}

void LiveReadingSession::Stop() {
    reader_.Stop();
    told_ = false;
}

bool LiveReadingSession::ReadSeen() {
    std::lock_guard lock(lock_);
    return readSeen_;
}

bool LiveReadingSession::TakeEndMarkSeen() {
    std::lock_guard lock(lock_);
    return std::exchange(endMarkSeen_, false);
}

std::vector<std::string> LiveReadingSession::TakeReadings() {
    std::lock_guard lock(lock_);
    std::vector<std::string> taken(std::make_move_iterator(readings_.begin()),
                                   std::make_move_iterator(readings_.end()));
    readings_.clear();
    return taken;
}

std::size_t LiveReadingSession::Pending() {
    std::lock_guard lock(lock_);
    return readings_.size();
}

void LiveReadingSession::ClearStream() {
    shown_.Clear();
    std::lock_guard lock(lock_);
    tail_.clear();
    maxData_ = false;
    assembler_.Clear();
}

void LiveReadingSession::Tell() {
    if (!told_.exchange(true))
        reader_.Post([this] {
            told_ = false;
            onNews_();
        });
}

void LiveReadingSession::OnQuietRead() {
    std::lock_guard lock(lock_);
    readSeen_ = true;
    if (auto reading = assembler_.Quiet(ReadingAssembler::Clock::now()))
        Queue(std::move(*reading));
}

void LiveReadingSession::Queue(std::string reading) {
    if (maxData_)
        return;
    // Gauge text is Windows-1252 unless it is UTF-8, as everywhere in the program.
    readings_.push_back(platform::ToUtf8(reading));
    Tell();
}

bool LiveReadingSession::OnPacket(std::string_view packet) {
    std::lock_guard lock(lock_);
    readSeen_ = true;
    if (static_cast<unsigned char>(packet.back()) == 0xFF) {
        // The end mark: nothing to write, and the next reading starts afresh.
        endMarkSeen_ = true;
        shown_.Clear();
        tail_.clear();
        maxData_ = false;
        assembler_.Clear();
        Tell();
        return true;
    }
    shown_.Add(packet);
    tail_ += packet;
    maxData_ = maxData_ || tail_.find(kMaxData) != std::string::npos;
    if (tail_.size() > kMaxData.size())
        tail_.erase(0, tail_.size() - kMaxData.size());
    // A reading is written once it is whole: the gauge may cut one across
    // packets, or send two in one.
    for (std::string& reading : assembler_.Add(packet, ReadingAssembler::Clock::now()))
        Queue(std::move(reading));
    if (const std::size_t dropped = assembler_.TakeDropped(); dropped > 0)
        app::AppendTraceLine("Live readings: " + std::to_string(dropped) + " reading(s) over " +
                             std::to_string(ReadingAssembler::kMaxReadingBytes) + " bytes dropped\n");
    return true;
}

} // namespace tools::livereadings
