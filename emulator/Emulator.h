#pragma once
// The USB bus of the gauge emulator: the gauges plugged in (by bus, in order),
// the libusb 0.1 device records the program walks, the open handles, the
// transcript of every call and the time-out mode. The extern "C" usb_* calls
// (UsbApi.cpp) forward here. One process-wide instance; all of it is locked,
// so reader threads may read while another thread writes.
//
// A test:
//   gaugeemu::ScopedEmulator emu;                        // empty bus, instant time-outs
//   auto& g = emu->AddGauge(0xFFFF, 0x9010);              // a newer data gauge on bus 1
//   g.Files().Put("/dev/datalog", "A.CSV", "2D", "...");  // its files
//   g.Fault().stallWrites = 1;                            // a fault
//   ... run the code under test ...
//   emu->Transcript();                                    // every call with its bytes
#include "emulator/Gauge.h"
#include "emulator/Transcript.h"

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct usb_bus;
struct usb_device;
struct usb_dev_handle;

namespace gaugeemu {

enum class TimeMode {
    Instant, // a time-out returns at once (the wait hook hears how long it would have been)
    Real,    // a time-out waits its time; a read returns as soon as a packet is ready
};

class Emulator {
  public:
    static Emulator& Instance();

    // No gauges, an empty transcript, instant time-outs, recording on.
    void Reset();

    // Plugs a gauge in at the end of a bus (buses are walked in the order they
    // first appear, unless SetBusOrder says otherwise).
    Gauge& AddGauge(std::uint16_t vendor, std::uint16_t product, int bus = 1);
    void SetBusOrder(std::vector<int> busNumbers);
    void Unplug(Gauge& gauge);
    void Plug(Gauge& gauge);
    std::vector<Gauge*> Gauges();

    void SetTimeMode(TimeMode mode);
    // On: with real time-outs, replies come no faster than a full-speed bulk
    // pipe carries them (19 packets of 64 bytes in each 1 ms frame).
    void SetWirePacing(bool on);
    // Hears every wait the instant mode skipped (ms), e.g. to move a manual clock.
    void SetWaitHook(std::function<void(int ms)> hook);

    std::vector<Call> Transcript();
    void ClearTranscript();
    // Off: calls are not kept (long benchmark runs).
    void SetRecording(bool on);
    // Every call is also appended to this file as one line (empty: none).
    void SetTranscriptFile(const std::string& path);

    // Runs fn under the emulator's lock (for a test thread that feeds a gauge
    // while the program reads on another thread).
    void WithLock(const std::function<void()>& fn);

    // ---- the libusb 0.1 calls ----
    void SetDebug(int level);
    void Init();
    int FindBusses();
    int FindDevices();
    usb_bus* GetBusses();
    usb_dev_handle* Open(struct usb_device* dev);
    int Close(usb_dev_handle* h);
    int SetConfiguration(usb_dev_handle* h, int configuration);
    int ClaimInterface(usb_dev_handle* h, int interface);
    int ReleaseInterface(usb_dev_handle* h, int interface);
    int BulkWrite(usb_dev_handle* h, int ep, const char* bytes, int size, int timeout);
    int BulkRead(usb_dev_handle* h, int ep, char* bytes, int size, int timeout);
    int ClearHalt(usb_dev_handle* h, unsigned ep);
    int ResetEndpoint(usb_dev_handle* h, unsigned ep);
    int Reset(usb_dev_handle* h);
    int DetachKernelDriver(usb_dev_handle* h, int interface);
    struct usb_device* DeviceOf(usb_dev_handle* h);

    ~Emulator();

  private:
    Emulator();
    struct Plugged;
    struct Record;
    void RecordCall(Call call);
    Gauge* Live(usb_dev_handle* h);
    Plugged& PluggedOf(const Gauge* g);
    void Wait(std::unique_lock<std::recursive_mutex>& lock, int ms);
    bool TakeFrameSlot(std::unique_lock<std::recursive_mutex>& lock);
    void BuildDeviceLists();
    void ClearAll();

    std::recursive_mutex mutex_;
    std::condition_variable_any changed_;
    std::vector<std::unique_ptr<Plugged>> gauges_;
    std::vector<int> busOrder_;
    std::vector<std::unique_ptr<usb_bus>> buses_;
    std::vector<std::unique_ptr<Record>> records_; // kept until Reset: the program may hold pointers
    std::vector<std::unique_ptr<usb_dev_handle>> handles_;
    usb_bus* busList_ = nullptr;
    std::vector<Call> transcript_;
    bool recording_ = true;
    std::FILE* transcriptFile_ = nullptr;
    TimeMode timeMode_ = TimeMode::Instant;
    bool wirePacing_ = false;
    std::int64_t frame_ = -1; // the bus frame of the last packet delivered
    int packetsInFrame_ = 0;
    std::function<void(int)> waitHook_;
    int nextDevnum_ = 1;
};

// Resets the emulator on construction and destruction.
class ScopedEmulator {
  public:
    ScopedEmulator() { Emulator::Instance().Reset(); }
    ~ScopedEmulator() { Emulator::Instance().Reset(); }
    ScopedEmulator(const ScopedEmulator&) = delete;
    ScopedEmulator& operator=(const ScopedEmulator&) = delete;
    Emulator* operator->() { return &Emulator::Instance(); }
    Emulator& operator*() { return Emulator::Instance(); }
};

} // namespace gaugeemu
