#pragma once
// One emulated gauge on the USB bus, seen from the gauge's side: it takes
// commands from bulk OUT 0x02, answers in packets of at most 64 bytes on bulk
// IN 0x82 and keeps a file store. Commands are served by handlers; tests and
// later features plug in their own (firmware blocks, terminal, velocities,
// live readings) in front of the standard "dir", "read" and "write".
#include "emulator/FileStore.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gaugeemu {

class Gauge;

constexpr int kCommandEndpoint = 0x02;
constexpr int kReplyEndpoint = 0x82;
constexpr std::size_t kPacketSize = 64;
// A full-speed USB frame: an idle gauge answers at most one read a frame.
constexpr int kFrameMs = 1;
inline const std::string kEndMark = "\xFF\xFF";

// Where the two end-mark bytes of a text reply go.
enum class EndMark {
    OwnPacket, // a packet of its own after the text
    Glued,     // appended to the text, so the last data packet carries them
    None,      // not sent (a gauge that forgets it)
};

// How a listing is cut into packets.
enum class Packing {
    Stream,  // the whole reply cut into 64-byte packets
    PerLine, // each line cut into packets of its own
};

struct Packet {
    std::string bytes;
    int delayMs = 0; // the gauge needs this long before the packet is ready
};

// Faults a test switches on. Counters count down as they strike.
struct Faults {
    bool openFails = false;             // usb_open returns no handle
    bool configurationFails = false;    // usb_set_configuration fails
    bool claimFails = false;            // usb_claim_interface fails
    int stallWrites = 0;                // writes halt the endpoint (-EPIPE until usb_clear_halt)
    int zeroByteStalls = 0;             // like stallWrites, reported as 0 bytes written
    int writeTimeouts = 0;              // writes time out (-ETIMEDOUT after their time-out)
    int unplugAfterPackets = -1;        // unplugged once this many reply packets were read
    int zeroLengthPacketsAfterEach = 0; // empty packets after every reply packet
    long cutReplyAfterBytes = -1;       // every reply stops after this many bytes
    bool endlessStream = false;         // after its replies the gauge sends data forever
    bool endlessZeroLength = false;  // after its replies the gauge sends empty packets forever (one a frame)
    bool reenumerateOnReset = false; // usb_reset makes the device reappear under a new number
    int packetDelayMs = 0;           // every reply packet needs this long
    int shortDataWrites = 0;         // writes on the data endpoints take one byte less than given
    long stallDataAfterBytes = -1;   // writes on the data endpoints (all but 0x02) halt, clear
                                     // halt or not, once this many bytes went there since usb_open
    int overstatedReads = 0;         // a read that brings data reports this many bytes more (a faulty driver)
};

// A command handler: answers the commands it knows and returns true; returns
// false to pass the command on to the next (older) handler.
class CommandHandler {
  public:
    virtual ~CommandHandler() = default;
    virtual bool OnCommand(Gauge& gauge, std::string_view command) = 0;
};

// A handler from a function.
class FunctionHandler : public CommandHandler {
  public:
    explicit FunctionHandler(std::function<bool(Gauge&, std::string_view)> fn) : fn_(std::move(fn)) {}
    bool OnCommand(Gauge& gauge, std::string_view command) override { return fn_(gauge, command); }

  private:
    std::function<bool(Gauge&, std::string_view)> fn_;
};

// Takes the bulk writes while set (upload lines, firmware blocks): gets every
// write on any OUT endpoint; returns false to give the command endpoint back
// to the handlers. A USB reset or close ends it too (with ended = true).
using DataSink = std::function<bool(Gauge&, int endpoint, std::string_view bytes)>;
using SinkEnd = std::function<void(Gauge&)>;

// Takes the writes on the OUT endpoints other than 0x02 while no sink is set
// (the raw stream of a gauge in boot mode). Unlike a sink it outlives the
// session: it stays until replaced.
using DataHandler = std::function<void(Gauge&, int endpoint, std::string_view bytes)>;

// Makes packets on demand once the queue is empty (live readings, endless
// streams); nullopt means nothing now.
using PacketSource = std::function<std::optional<Packet>(Gauge&)>;

// The gauge's answer to each step of an upload: 0 for the write command, 1 for
// the first line and so on; nullopt = silence.
using WriteReplies = std::function<std::optional<std::string>(int step)>;

class Gauge {
  public:
    // busLock: the lock of the bus it is plugged into, under which the USB
    // layer and the handlers use it.
    Gauge(std::uint16_t vendor, std::uint16_t product, std::recursive_mutex& busLock);
    Gauge(const Gauge&) = delete;
    Gauge& operator=(const Gauge&) = delete;

    std::uint16_t VendorId() const { return vendor_; }
    std::uint16_t ProductId() const { return product_; }

    // ---- set-up by tests ----
    FileStore& Files() { return files_; }
    Faults& Fault() { return faults_; }
    void SetEndMark(EndMark mark) { endMark_ = mark; }
    void SetPacking(Packing packing) { packing_ = packing; }
    void SetWriteReplies(WriteReplies replies) { writeReplies_ = std::move(replies); }
    std::optional<std::string> WriteReply(int step) const;
    const std::string& Screen() const { return screen_; }
    // Handlers added later are asked first.
    void AddHandler(std::shared_ptr<CommandHandler> handler);
    void AddHandler(std::function<bool(Gauge&, std::string_view)> fn);

    // ---- what the gauge saw ----
    // Both take the bus's lock, so a test may ask while the program reads
    // on another thread.
    std::vector<std::string> Commands() const;
    std::size_t PendingPackets() const; // the reply packets not read yet

    // ---- used by handlers ----
    void SendPacket(std::string bytes, int delayMs = 0);   // exactly one packet
    void SendBytes(std::string_view bytes);                // cut into 64-byte packets
    void SendText(std::string_view text);                  // bytes and the end mark
    void SendLines(const std::vector<std::string>& lines); // a text reply packed as set
    void SetDataSink(DataSink sink, SinkEnd onEnd = {});
    void SetDataHandler(DataHandler handler) { dataHandler_ = std::move(handler); }
    void SetPacketSource(PacketSource source) { source_ = std::move(source); }
    void DropPendingReplies() { queue_.clear(); }

    // ---- used by the USB layer ----
    void OnWrite(int endpoint, std::string_view bytes);
    std::optional<Packet> NextPacket();
    void EndSession(); // USB reset or close: the gauge aborts a transfer in progress
    bool Present() const { return present_; }
    void SetPresent(bool present) { present_ = present; }
    int Generation() const { return generation_; }
    void NewGeneration() { ++generation_; }

  private:
    void Enqueue(Packet packet);
    std::string CutReply(std::string_view bytes);

    std::recursive_mutex& busLock_;
    std::uint16_t vendor_;
    std::uint16_t product_;
    FileStore files_;
    Faults faults_;
    EndMark endMark_ = EndMark::OwnPacket;
    Packing packing_ = Packing::Stream;
    WriteReplies writeReplies_;
    std::string screen_;
    std::vector<std::shared_ptr<CommandHandler>> handlers_;
    std::vector<std::string> commands_;
    std::deque<Packet> queue_;
    DataSink sink_;
    SinkEnd sinkEnd_;
    DataHandler dataHandler_;
    PacketSource source_;
    bool present_ = true;
    int generation_ = 0;
};

// A small valid 8x8 BMP, the default screen picture.
std::string DefaultScreenBitmap();

} // namespace gaugeemu
