/*
 * Emulates the libusb 0.1 calls over a set of gauges held by one process-wide Emulator, all under
 * one recursive mutex. AddGauge gives each gauge a Plugged entry; FindBusses and FindDevices
 * rebuild the usb_bus and usb_device lists the program walks, making a new Record whenever a
 * gauge's generation changes. A handle from Open binds one gauge and the generation it was opened
 * in, and Live rejects it once the gauge is unplugged, re-enumerated or the handle closed, so
 * later calls return -ENODEV. BulkWrite and BulkRead apply the gauge's Faults counters around
 * passing bytes to and from the gauge, each libusb call except DeviceOf is recorded, and changed_
 * wakes reads that wait in real time.
 */
#include "emulator/Emulator.h"

#include <usb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

// The handle libusb keeps opaque: which gauge, in which enumeration.
struct usb_dev_handle {
    gaugeemu::Gauge* gauge = nullptr;
    // The gauge's generation at usb_open; Live compares it with the gauge's current one, so a
    // handle goes stale after Plug or a re-enumerating reset.
    int generation = 0;
    struct usb_device* device = nullptr;
    // Set by a successful claim; ReleaseInterface fails with -ENOENT while it is false.
    bool claimed = false;
};

namespace gaugeemu {

using SteadyClock = std::chrono::steady_clock;

// A gauge on the bus, with the state of its endpoints.
struct Emulator::Plugged {
    std::unique_ptr<Gauge> gauge;
    int bus = 1;
    Record* record = nullptr; // its device record in the current enumeration
    // Pipe makes every write fail with -EPIPE and ZeroBytes makes every write return 0, until
    // ClearHalt or usb_reset clears it.
    enum class Halt { None, Pipe, ZeroBytes } halt = Halt::None;
    std::optional<Packet> held; // taken from the gauge, not ready yet
    // Compared with stallDataAfterBytes; only Open sets it back to zero, so ClearHalt does not end
    // that stall.
    long dataBytes = 0;         // written to the data endpoints since usb_open
    // When the held packet may be delivered in real time mode: the moment it was taken plus its
    // delayMs.
    SteadyClock::time_point readyAt{};
};

// The libusb device record of one enumeration of a gauge.
struct Emulator::Record {
    // Config, interface, altsetting and endpoints point at one another inside the record, so each
    // Record lives behind a unique_ptr and never moves once built.
    struct usb_device device {};
    usb_config_descriptor config{};
    usb_interface interface {};
    usb_interface_descriptor altsetting{};
    usb_endpoint_descriptor endpoints[2]{};
    Plugged* owner = nullptr;
    // The gauge generation this record was built for; Open refuses the record once the gauge has
    // moved on to another.
    int generation = 0;
};

Emulator& Emulator::Instance() {
    // A function-local static: built on first use and shared by every caller in the process.
    static Emulator instance;
    return instance;
}

Emulator::Emulator() = default;

Emulator::~Emulator() {
    ClearAll();
    if (transcriptFile_)
        std::fclose(transcriptFile_);
}

// Also empties the usb_busses global, so the program sees no buses until the next enumeration;
// device records are freed only here.
void Emulator::ClearAll() {
    handles_.clear();
    gauges_.clear();
    records_.clear();
    buses_.clear();
    busOrder_.clear();
    busList_ = nullptr;
    usb_busses = nullptr;
    transcript_.clear();
}

void Emulator::Reset() {
    std::lock_guard lock(mutex_);
    ClearAll();
    // Restores the same defaults the member initializers give, so each ScopedEmulator test starts
    // alike.
    recording_ = true;
    timeMode_ = TimeMode::Instant;
    wirePacing_ = false;
    waitHook_ = nullptr;
    nextDevnum_ = 1;
    changed_.notify_all();
}

// The new gauge shows up in the device lists only after the next FindBusses or FindDevices
// rebuilds them; a bus joins busOrder_ only on its first gauge.
Gauge& Emulator::AddGauge(std::uint16_t vendor, std::uint16_t product, int bus) {
    std::lock_guard lock(mutex_);
    auto p = std::make_unique<Plugged>();
    p->gauge = std::make_unique<Gauge>(vendor, product, mutex_);
    p->bus = bus;
    if (std::find(busOrder_.begin(), busOrder_.end(), bus) == busOrder_.end())
        busOrder_.push_back(bus);
    gauges_.push_back(std::move(p));
    return *gauges_.back()->gauge;
}

// The given buses come first and any known bus not named keeps its old relative order after them:
// busOrder_ {1,3,2} with SetBusOrder({2}) gives {2,1,3}. A named bus without gauges still gets an
// empty usb_bus.
void Emulator::SetBusOrder(std::vector<int> busNumbers) {
    std::lock_guard lock(mutex_);
    for (int b : busOrder_)
        if (std::find(busNumbers.begin(), busNumbers.end(), b) == busNumbers.end())
            busNumbers.push_back(b);
    busOrder_ = std::move(busNumbers);
}

void Emulator::Unplug(Gauge& gauge) {
    std::lock_guard lock(mutex_);
    // The session ends while the gauge is still present; after this Live fails for every handle on
    // it, and the notify wakes a read waiting in real time so it returns -ENODEV.
    gauge.EndSession();
    gauge.SetPresent(false);
    changed_.notify_all();
}

void Emulator::Plug(Gauge& gauge) {
    std::lock_guard lock(mutex_);
    gauge.SetPresent(true);
    // A new generation makes handles opened before the unplug stale and makes the next enumeration
    // build a fresh record with a new devnum.
    gauge.NewGeneration();
    changed_.notify_all();
}

std::vector<Gauge*> Emulator::Gauges() {
    std::lock_guard lock(mutex_);
    std::vector<Gauge*> out;
    for (auto& g : gauges_)
        out.push_back(g->gauge.get());
    return out;
}

void Emulator::SetTimeMode(TimeMode mode) {
    std::lock_guard lock(mutex_);
    timeMode_ = mode;
}

void Emulator::SetWaitHook(std::function<void(int)> hook) {
    std::lock_guard lock(mutex_);
    waitHook_ = std::move(hook);
}

std::vector<Call> Emulator::Transcript() {
    std::lock_guard lock(mutex_);
    return transcript_;
}

void Emulator::ClearTranscript() {
    std::lock_guard lock(mutex_);
    transcript_.clear();
}

void Emulator::SetRecording(bool on) {
    std::lock_guard lock(mutex_);
    recording_ = on;
}

void Emulator::SetTranscriptFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (transcriptFile_)
        std::fclose(transcriptFile_);
    transcriptFile_ = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Emulator::WithLock(const std::function<void()>& fn) {
    std::lock_guard lock(mutex_);
    fn();
    // The notify after fn lets a read waiting in real time look again for a packet fn may have
    // queued.
    changed_.notify_all();
}

// Callers hold the lock; the file line is written even when recording is off.
void Emulator::RecordCall(Call call) {
    if (transcriptFile_) {
        std::fprintf(transcriptFile_, "%s\n", Describe(call).c_str());
        std::fflush(transcriptFile_);
    }
    if (recording_)
        transcript_.push_back(std::move(call));
}

Gauge* Emulator::Live(usb_dev_handle* h) {
    // h is looked up among the open handles before it is dereferenced, so a closed or unknown
    // pointer is never read.
    auto it = std::find_if(handles_.begin(), handles_.end(), [&](const auto& p) { return p.get() == h; });
    if (it == handles_.end())
        return nullptr;
    Gauge* g = h->gauge;
    return g->Present() && g->Generation() == h->generation ? g : nullptr;
}

Emulator::Plugged& Emulator::PluggedOf(const Gauge* g) {
    // The result of find_if is dereferenced without a check: g must be one of this emulator's
    // gauges.
    return **std::find_if(gauges_.begin(), gauges_.end(), [&](const auto& p) { return p->gauge.get() == g; });
}

void Emulator::Wait(std::unique_lock<std::recursive_mutex>& lock, int ms) {
    if (ms <= 0)
        return;
    // Instant mode never sleeps; the hook only hears the milliseconds that would have passed.
    if (timeMode_ == TimeMode::Instant) {
        if (waitHook_)
            waitHook_(ms);
        return;
    }
    const auto until = SteadyClock::now() + std::chrono::milliseconds(ms);
    // A notify or spurious wake returns no_timeout and the loop waits again, so a real time-out
    // always lasts its full time.
    while (changed_.wait_until(lock, until) != std::cv_status::timeout) {
    }
}

// A packet may go in the current bus frame while it has room; else the read
// waits for the next frame and tries again.
bool Emulator::TakeFrameSlot(std::unique_lock<std::recursive_mutex>& lock) {
    constexpr int kPacketsPerFrame = 19;
    constexpr std::chrono::milliseconds kFrame{1};
    const auto sinceEpoch = SteadyClock::now().time_since_epoch();
    const std::int64_t frame = sinceEpoch / kFrame;
    if (frame != frame_) {
        frame_ = frame;
        packetsInFrame_ = 0;
    }
    if (packetsInFrame_ < kPacketsPerFrame) {
        ++packetsInFrame_;
        return true;
    }
    changed_.wait_until(lock, SteadyClock::time_point(
                                  std::chrono::duration_cast<SteadyClock::duration>(kFrame * (frame + 1))));
    return false;
}

void Emulator::SetWirePacing(bool on) {
    std::lock_guard lock(mutex_);
    wirePacing_ = on;
}

void Emulator::SetDebug(int level) {
    std::lock_guard lock(mutex_);
    RecordCall({.name = "usb_set_debug", .value = level});
}

void Emulator::Init() {
    std::lock_guard lock(mutex_);
    RecordCall({.name = "usb_init"});
}

// usb_bus objects are found again by number parsed from their dirname, and a present gauge keeps
// its record and devnum while its generation is unchanged, so pointers from an earlier walk stay
// valid.
void Emulator::BuildDeviceLists() {
    // Buses in their order, each with its present gauges in plug order.
    std::vector<usb_bus*> order;
    for (int number : busOrder_) {
        auto it = std::find_if(buses_.begin(), buses_.end(),
                               [&](const auto& b) { return std::strtol(b->dirname, nullptr, 10) == number; });
        if (it == buses_.end()) {
            auto bus = std::make_unique<usb_bus>();
            std::memset(bus.get(), 0, sizeof(usb_bus));
            // Bus 1 gets dirname "001", which strtol turns back into 1 when buses and gauges are
            // matched.
            std::snprintf(bus->dirname, sizeof bus->dirname, "%03d", number);
            bus->location = std::uint32_t(number);
            buses_.push_back(std::move(bus));
            it = buses_.end() - 1;
        }
        (*it)->devices = nullptr;
        order.push_back(it->get());
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->prev = i > 0 ? order[i - 1] : nullptr;
        order[i]->next = i + 1 < order.size() ? order[i + 1] : nullptr;
    }
    busList_ = order.empty() ? nullptr : order.front();
    usb_busses = busList_;

    for (auto& p : gauges_) {
        Gauge& g = *p->gauge;
        if (!g.Present()) {
            // An absent gauge drops out of the lists and the device count, but its record stays in
            // records_ for pointers the program may still hold.
            p->record = nullptr;
            continue;
        }
        if (!p->record || p->record->generation != g.Generation()) {
            auto r = std::make_unique<Record>();
            r->owner = p.get();
            r->generation = g.Generation();
            struct usb_device& d = r->device;
            // devnum only grows until Reset, so a re-plugged gauge comes back under a new device
            // number and filename: "004" for devnum 4.
            d.devnum = std::uint8_t(nextDevnum_++);
            std::snprintf(d.filename, sizeof d.filename, "%03d", int(d.devnum));
            d.descriptor = usb_device_descriptor{USB_DT_DEVICE_SIZE, USB_DT_DEVICE, 0x0200, 0, 0, 0, 64,
                                                 g.VendorId(),       g.ProductId(), 0x0100, 1, 2, 3, 1};
            r->endpoints[0] = {USB_DT_ENDPOINT_SIZE,
                               USB_DT_ENDPOINT,
                               std::uint8_t(kCommandEndpoint),
                               USB_ENDPOINT_TYPE_BULK,
                               64,
                               0,
                               0,
                               0,
                               nullptr,
                               0};
            r->endpoints[1] = {USB_DT_ENDPOINT_SIZE,
                               USB_DT_ENDPOINT,
                               std::uint8_t(kReplyEndpoint),
                               USB_ENDPOINT_TYPE_BULK,
                               64,
                               0,
                               0,
                               0,
                               nullptr,
                               0};
            // One interface with two bulk endpoints, the command endpoint and the reply endpoint,
            // both pointing into this record's endpoints array.
            r->altsetting = {USB_DT_INTERFACE_SIZE, USB_DT_INTERFACE, 0, 0, 2, USB_CLASS_VENDOR_SPEC, 0, 0, 0,
                             r->endpoints,          nullptr,          0};
            r->interface = {&r->altsetting, 1};
            r->config = {USB_DT_CONFIG_SIZE, USB_DT_CONFIG, 32, 1, 1, 0, 0x80, 50, &r->interface, nullptr, 0};
            d.config = &r->config;
            p->record = r.get();
            records_.push_back(std::move(r));
        }
    }
    for (usb_bus* bus : order) {
        struct usb_device* last = nullptr;
        const int number = int(std::strtol(bus->dirname, nullptr, 10));
        // Gauges on one bus are linked in the order they were added; AddGauge and SetBusOrder keep
        // every gauge's bus in busOrder_, so each present gauge lands on a list.
        for (auto& p : gauges_) {
            if (!p->record || p->bus != number)
                continue;
            struct usb_device* d = &p->record->device;
            d->bus = bus;
            d->prev = last;
            d->next = nullptr;
            if (last) {
                last->next = d;
            } else {
                bus->devices = d;
            }
            last = d;
        }
    }
}

int Emulator::FindBusses() {
    std::lock_guard lock(mutex_);
    BuildDeviceLists();
    // Counts every bus in the order, including buses with no present gauge.
    const int n = int(busOrder_.size());
    RecordCall({.name = "usb_find_busses", .result = n});
    return n;
}

int Emulator::FindDevices() {
    std::lock_guard lock(mutex_);
    BuildDeviceLists();
    int n = 0;
    // Only present gauges have a record here, so this counts the devices the lists now hold.
    for (auto& p : gauges_)
        n += p->record ? 1 : 0;
    RecordCall({.name = "usb_find_devices", .result = n});
    return n;
}

usb_bus* Emulator::GetBusses() {
    std::lock_guard lock(mutex_);
    RecordCall({.name = "usb_get_busses"});
    return busList_;
}

usb_dev_handle* Emulator::Open(struct usb_device* dev) {
    std::lock_guard lock(mutex_);
    // The device is matched by address among every record ever built, so a stale pointer is found
    // but refused below because its gauge has moved to another generation or is absent.
    auto it =
        std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return &r->device == dev; });
    usb_dev_handle* h = nullptr;
    if (it != records_.end()) {
        Record& r = **it;
        Gauge& g = *r.owner->gauge;
        if (g.Present() && g.Generation() == r.generation && !g.Fault().openFails) {
            auto handle = std::make_unique<usb_dev_handle>();
            handle->gauge = &g;
            handle->generation = r.generation;
            handle->device = dev;
            h = handle.get();
            handles_.push_back(std::move(handle));
            // The data byte count starts again at each open, so stallDataAfterBytes counts from
            // the start of this session.
            r.owner->dataBytes = 0;
        }
    }
    RecordCall({.name = "usb_open", .result = h ? 1 : 0});
    return h;
}

int Emulator::Close(usb_dev_handle* h) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(handles_.begin(), handles_.end(), [&](const auto& p) { return p.get() == h; });
    int result = -EINVAL;
    if (it != handles_.end()) {
        // A stale handle is still removed and closes with 0, but only a live one ends the gauge's
        // session.
        if (Gauge* g = Live(h))
            g->EndSession();
        handles_.erase(it);
        result = 0;
    }
    RecordCall({.name = "usb_close", .result = result});
    return result;
}

int Emulator::SetConfiguration(usb_dev_handle* h, int configuration) {
    std::lock_guard lock(mutex_);
    Gauge* g = Live(h);
    // Only configuration 1 exists; a gauge fault turns it into -EINVAL as well.
    int result = !g ? -ENODEV : (g->Fault().configurationFails || configuration != 1) ? -EINVAL : 0;
    RecordCall({.name = "usb_set_configuration", .value = configuration, .result = result});
    return result;
}

int Emulator::ClaimInterface(usb_dev_handle* h, int interface) {
    std::lock_guard lock(mutex_);
    Gauge* g = Live(h);
    // Only interface 0 exists; a claim fault or any other number gives -EBUSY.
    int result = !g ? -ENODEV : (g->Fault().claimFails || interface != 0) ? -EBUSY : 0;
    if (result == 0)
        h->claimed = true;
    RecordCall({.name = "usb_claim_interface", .value = interface, .result = result});
    return result;
}

int Emulator::ReleaseInterface(usb_dev_handle* h, int interface) {
    std::lock_guard lock(mutex_);
    Gauge* g = Live(h);
    int result = !g ? -ENODEV : (!h->claimed || interface != 0) ? -ENOENT : 0;
    if (result == 0)
        h->claimed = false;
    RecordCall({.name = "usb_release_interface", .value = interface, .result = result});
    return result;
}

int Emulator::BulkWrite(usb_dev_handle* h, int ep, const char* bytes, int size, int timeout) {
    std::unique_lock lock(mutex_);
    // The bytes are copied before any check so the transcript shows what was offered even when the
    // write fails.
    const std::string data = bytes && size > 0 ? std::string(bytes, std::size_t(size)) : std::string();
    int result = 0;
    Gauge* g = Live(h);
    if (!g) {
        result = -ENODEV;
    } else if (ep & USB_ENDPOINT_DIR_MASK) {
        result = -EINVAL;
    } else {
        Faults& f = g->Fault();
        Plugged* p = &PluggedOf(g);
        // A stall fault is spent only when no halt is already set, and then the halt lasts for
        // every later write until cleared; a zero-byte stall is not spent on an empty write.
        if (p->halt == Plugged::Halt::None && f.stallWrites > 0) {
            --f.stallWrites;
            p->halt = Plugged::Halt::Pipe;
        } else if (p->halt == Plugged::Halt::None && f.zeroByteStalls > 0 && size > 0) {
            --f.zeroByteStalls;
            p->halt = Plugged::Halt::ZeroBytes;
        }
        // The command endpoint never stalls this way and a negative limit turns it off. With a
        // limit of 100, writes of 64 and 64 bytes pass, and every later data write fails with
        // -EPIPE until the next Open.
        const bool dataStalled =
            ep != kCommandEndpoint && f.stallDataAfterBytes >= 0 && p->dataBytes >= f.stallDataAfterBytes;
        // A pipe stall wins over a zero-byte halt, which wins over a time-out fault; only the last
        // branch hands bytes to the gauge.
        if (p->halt == Plugged::Halt::Pipe || dataStalled) {
            result = -EPIPE;
        } else if (p->halt == Plugged::Halt::ZeroBytes) {
            result = 0;
        } else if (f.writeTimeouts > 0) {
            --f.writeTimeouts;
            Wait(lock, timeout);
            result = -ETIMEDOUT;
        } else {
            result = size;
            // A short write on a data endpoint reports one byte less, 63 of 64, and the gauge gets
            // only those bytes.
            if (ep != kCommandEndpoint && f.shortDataWrites > 0 && size > 0) {
                --f.shortDataWrites;
                result = size - 1;
            }
            if (ep != kCommandEndpoint)
                p->dataBytes += result;
            g->OnWrite(ep, std::string_view(data).substr(0, std::size_t(result)));
            changed_.notify_all();
        }
    }
    RecordCall({.name = "usb_bulk_write",
                .endpoint = ep,
                .size = size,
                .timeout = timeout,
                .result = result,
                .bytes = data});
    return result;
}

int Emulator::BulkRead(usb_dev_handle* h, int ep, char* bytes, int size, int timeout) {
    std::unique_lock lock(mutex_);
    // The deadline matters only in real time mode and only when timeout is above zero; zero or
    // less means wait with no limit.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeout);
    int result = 0;
    std::string got;
    for (;;) {
        Gauge* g = Live(h);
        if (!g) {
            result = -ENODEV;
            break;
        }
        if (ep != kReplyEndpoint) {
            result = -EINVAL;
            break;
        }
        Plugged* p = &PluggedOf(g);
        Faults& f = g->Fault();
        // A count that reached zero unplugs the gauge once, and -1 stops it from firing again; the
        // loop then finds no live gauge and returns -ENODEV. A count of 2 lets two packets through
        // first.
        if (f.unplugAfterPackets == 0) {
            f.unplugAfterPackets = -1;
            g->EndSession();
            g->SetPresent(false);
            continue;
        }
        // A packet taken from the gauge stays held across time-outs, so a slow reply is delivered
        // by a later read.
        if (!p->held) {
            p->held = g->NextPacket();
            if (p->held)
                p->readyAt = SteadyClock::now() + std::chrono::milliseconds(p->held->delayMs);
        }
        if (timeMode_ == TimeMode::Instant) {
            if (!p->held) {
                Wait(lock, timeout);
                result = -ETIMEDOUT;
                break;
            }
            // The time-out is taken off the delay, so a 250 ms packet read with 100 ms time-outs
            // fails twice, then comes after the last 50 ms. With a timeout of zero or less it
            // comes after its whole delay.
            if (timeout > 0 && p->held->delayMs > timeout) {
                p->held->delayMs -= timeout;
                Wait(lock, timeout);
                result = -ETIMEDOUT;
                break;
            }
            Wait(lock, p->held->delayMs);
        } else {
            const auto now = SteadyClock::now();
            // Waits to the sooner of the packet's ready time and the deadline, or with no limit
            // for a notify; the loop then checks the handle and the packet again.
            if (!p->held || now < p->readyAt) {
                if (timeout > 0 && now >= deadline) {
                    result = -ETIMEDOUT;
                    break;
                }
                auto until = p->held ? p->readyAt : deadline;
                if (timeout > 0)
                    until = std::min(until, deadline);
                if (timeout <= 0 && !p->held) {
                    changed_.wait(lock);
                } else {
                    changed_.wait_until(lock, until);
                }
                continue;
            }
            if (wirePacing_ && !TakeFrameSlot(lock))
                continue;
        }
        Packet packet = std::move(*p->held);
        p->held.reset();
        // The packet is already out of held, so one too long for the buffer is not offered to a
        // later read.
        if (packet.bytes.size() > std::size_t(std::max(size, 0))) {
            result = -EOVERFLOW;
            break;
        }
        std::memcpy(bytes, packet.bytes.data(), packet.bytes.size());
        got = std::move(packet.bytes);
        // A non-empty packet of 10 bytes with overstatedReads 2 reports 12; got keeps the 10 real
        // bytes for the transcript.
        result = int(got.size()) + (got.empty() ? 0 : f.overstatedReads);
        if (f.unplugAfterPackets > 0)
            --f.unplugAfterPackets;
        break;
    }
    RecordCall({.name = "usb_bulk_read",
                .endpoint = ep,
                .size = size,
                .timeout = timeout,
                .result = result,
                .bytes = got});
    return result;
}

int Emulator::ClearHalt(usb_dev_handle* h, unsigned ep) {
    std::lock_guard lock(mutex_);
    Gauge* g = Live(h);
    int result = -ENODEV;
    if (g) {
        // Clears the halt whatever endpoint is named, but not a stall that comes from
        // stallDataAfterBytes.
        PluggedOf(g).halt = Plugged::Halt::None;
        result = 0;
    }
    RecordCall({.name = "usb_clear_halt", .endpoint = int(ep), .result = result});
    return result;
}

int Emulator::ResetEndpoint(usb_dev_handle* h, unsigned ep) {
    std::lock_guard lock(mutex_);
    // Checks only that the handle is live; no endpoint state changes.
    const int result = Live(h) ? 0 : -ENODEV;
    RecordCall({.name = "usb_resetep", .endpoint = int(ep), .result = result});
    return result;
}

int Emulator::Reset(usb_dev_handle* h) {
    std::lock_guard lock(mutex_);
    Gauge* g = Live(h);
    int result = -ENODEV;
    if (g) {
        g->EndSession();
        PluggedOf(g).halt = Plugged::Halt::None;
        // After a re-enumerating reset h itself is stale, so its later calls give -ENODEV until
        // the program finds and opens the gauge again.
        if (g->Fault().reenumerateOnReset)
            g->NewGeneration();
        result = 0;
        changed_.notify_all();
    }
    RecordCall({.name = "usb_reset", .result = result});
    return result;
}

int Emulator::DetachKernelDriver(usb_dev_handle* h, int interface) {
    std::lock_guard lock(mutex_);
    // No kernel driver ever holds an emulated gauge.
    const int result = Live(h) ? -ENODATA : -ENODEV;
    RecordCall({.name = "usb_detach_kernel_driver_np", .value = interface, .result = result});
    return result;
}

struct usb_device* Emulator::DeviceOf(usb_dev_handle* h) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(handles_.begin(), handles_.end(), [&](const auto& p) { return p.get() == h; });
    // Not recorded, and a handle that went stale still gives its device.
    return it == handles_.end() ? nullptr : h->device;
}

} // namespace gaugeemu
