// The emulator driven through the raw libusb 0.1 calls, as a program sees it.
#include "emulator/Emulator.h"
#include "emulator/FirmwareLoader.h"
#include "emulator/StandardCommands.h"

#include "TempFolder.h"

#include <unistd.h>
#include <usb.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace gaugeemu;

namespace {

// Initialises libusb, rescans, and lists (vendor, product) for every device in the order libusb
// hands out busses and then each bus's devices, which is the order the tests check.
std::vector<std::pair<int, int>> Walk() {
    usb_init();
    usb_find_busses();
    usb_find_devices();
    std::vector<std::pair<int, int>> ids;
    for (usb_bus* b = usb_get_busses(); b; b = b->next)
        for (struct usb_device* d = b->devices; d; d = d->next)
            ids.emplace_back(int(d->descriptor.idVendor), int(d->descriptor.idProduct));
    return ids;
}

// Rescans on every call, so after a re-enumeration the returned device carries its new devnum;
// nullptr only when no bus holds a device.
struct usb_device* First() {
    usb_find_busses();
    usb_find_devices();
    for (usb_bus* b = usb_get_busses(); b; b = b->next)
        if (b->devices)
            return b->devices;
    return nullptr;
}

// Failures are non-fatal expectations, so the handle, even a null one, is still returned and the
// test goes on to report later failures too.
usb_dev_handle* OpenFirst() {
    usb_dev_handle* h = usb_open(First());
    EXPECT_NE(h, nullptr);
    EXPECT_EQ(usb_set_configuration(h, 1), 0);
    EXPECT_EQ(usb_claim_interface(h, 0), 0);
    return h;
}

// Nothing is appended to the command, so the byte count equals its length: "dir /dev/datalog"
// returns 16. Negative results are -errno values such as -EPIPE or -ENODEV.
int Send(usb_dev_handle* h, const std::string& command) {
    return usb_bulk_write(h, 0x02, command.data(), int(command.size()), 5000);
}

// Every packet until the first read that fails.
std::vector<std::string> ReadAll(usb_dev_handle* h) {
    std::vector<std::string> packets;
    char buf[64];
    // A zero-length read returns 0, not a failure, so it is kept as an empty packet and the loop
    // goes on; only a timeout or error (n < 0) ends it. Each read takes at most 64 bytes and waits
    // 100 ms.
    for (int n; (n = usb_bulk_read(h, 0x82, buf, 64, 100)) >= 0;)
        packets.emplace_back(buf, std::size_t(n));
    return packets;
}

// The thread sleeps in the kernel (state S in its stat line).
bool Asleep(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The thread name inside the parentheses may contain spaces or ')', so the state is found two
    // characters after the last ')'. A missing stat file gives an empty line, rfind yields npos,
    // and the answer is false.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

// Concatenates the packets so a reply can be compared byte for byte no matter how it was split.
std::string Join(const std::vector<std::string>& packets) {
    std::string all;
    for (const auto& p : packets)
        all += p;
    return all;
}

// The ScopedEmulator member is constructed before each test body and destroyed after it, so every
// test starts with an empty emulator.
class EmulatorTest : public ::testing::Test {
  protected:
    ScopedEmulator emu;
};

} // namespace

TEST_F(EmulatorTest, DevicesAreWalkedInBusOrderThenPlugOrder) {
    emu->AddGauge(0x1111, 0x0001, 2);
    emu->AddGauge(0xFFFF, 0x9010, 1);
    Gauge& third = emu->AddGauge(0xB61D, 0x1000, 2);
    // The two gauges added with 2 come out together, in plug order, ahead of the one added with 1;
    // SetBusOrder({1, 2}) then puts that one first.
    EXPECT_EQ(Walk(), (std::vector<std::pair<int, int>>{{0x1111, 1}, {0xB61D, 0x1000}, {0xFFFF, 0x9010}}));
    emu->SetBusOrder({1, 2});
    EXPECT_EQ(Walk().front(), (std::pair<int, int>{0xFFFF, 0x9010}));
    emu->Unplug(third);
    EXPECT_EQ(Walk().size(), 2u);
}

TEST_F(EmulatorTest, ListingComesInPacketsOfAtMost64WithTheEndMarkAsChosen) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    std::string expected;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "LONGNAME_NUMBER_" + std::to_string(i) + ".CSV";
        g.Files().Put("/dev/datalog", name, "2D", "x", FormatGaugeDate(2020, 1, 2, 22, 5, 9));
        // Hour 22 prints as 10 PM, with no leading zeros on month and day. Each line is 21 + 4 +
        // 20 + 2 = 47 bytes, so the five lines make 235 bytes before the end mark and cannot fit
        // in one packet.
        expected += name + ",2D,1/2/2020 10:05:09 PM\r\n";
    }
    usb_dev_handle* h = OpenFirst();
    struct Case {
        EndMark mark;
        Packing packing;
    };
    // All four combinations reuse one handle; ReadAll drains every reply until it times out, so
    // one case's packets never mix into the next.
    for (Case c : {Case{EndMark::OwnPacket, Packing::Stream}, Case{EndMark::Glued, Packing::Stream},
                   Case{EndMark::OwnPacket, Packing::PerLine}, Case{EndMark::Glued, Packing::PerLine}}) {
        g.SetEndMark(c.mark);
        g.SetPacking(c.packing);
        ASSERT_EQ(Send(h, "dir /dev/datalog"), 16);
        const auto packets = ReadAll(h);
        for (const auto& p : packets)
            EXPECT_LE(p.size(), 64u);
        // Whatever the end mark and packing, the joined bytes are the listing followed by the two
        // 0xFF bytes.
        EXPECT_EQ(Join(packets), expected + "\xFF\xFF");
        // OwnPacket sends the mark alone as the last packet; Glued puts it in the same packet as
        // the listing's last bytes.
        EXPECT_EQ(packets.back() == "\xFF\xFF", c.mark == EndMark::OwnPacket);
        if (c.packing == Packing::PerLine) {
            // With PerLine the first packet ends on a line boundary; one 47-byte line fits in 64.
            EXPECT_TRUE(packets[0].ends_with("\r\n"));
        }
    }
    usb_close(h);
}

TEST_F(EmulatorTest, ReadSendsTextWithEndMarkAndBinaryAsIs) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    g.Files().Put("/sd/notes", "N1.TXT", "", "line1\r\nline2\r\n");
    const std::string binary("\x00\x01\xFF\xFF\x00", 5);
    g.Files().Put("/dev/datalog", "DATA.ZEN", "", binary);
    usb_dev_handle* h = OpenFirst();
    // The file is stored as N1.TXT but is asked for without its extension; text replies get the
    // 0xFF 0xFF end mark appended.
    Send(h, "read /sd/notes/N1");
    EXPECT_EQ(Join(ReadAll(h)), "line1\r\nline2\r\n\xFF\xFF");
    // A lowercase name without extension still finds DATA.ZEN, and the binary comes back unchanged
    // with no end mark added, even though it already contains 0xFF 0xFF.
    Send(h, "read /dev/datalog/data");
    EXPECT_EQ(Join(ReadAll(h)), binary);
    // Nothing is stored under this path, yet the reply is DefaultScreenBitmap().
    Send(h, "read /sd/datalog/SCREEN");
    EXPECT_EQ(Join(ReadAll(h)), DefaultScreenBitmap());
    Send(h, "read /dev/datalog/MISSING");
    // A missing file gets no packet at all, not even an end mark.
    EXPECT_TRUE(ReadAll(h).empty());
    usb_close(h);
}

TEST_F(EmulatorTest, UploadRepliesToCommandAndEachLineAndStoresAtTheZeroLengthWrite) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    usb_dev_handle* h = OpenFirst();
    Send(h, "write /dev/datalog/T2");
    // The command itself is acknowledged with "OK 64", and so is each line that follows.
    EXPECT_EQ(ReadAll(h), std::vector<std::string>{"OK 64"});
    Send(h, "Filename,Type,\r\n");
    EXPECT_EQ(ReadAll(h), std::vector<std::string>{"OK 64"});
    Send(h, "T2.CSV,2D,\r\n");
    ReadAll(h);
    // Lines are buffered; nothing is stored until the upload is ended.
    EXPECT_EQ(g.Files().Find("/dev/datalog", "T2.CSV"), nullptr);
    // The zero-length bulk write ends the upload and returns 0.
    EXPECT_EQ(usb_bulk_write(h, 0x02, "", 0, 5000), 0);
    const StoredFile* f = g.Files().Find("/dev/datalog", "T2.CSV");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->content, "Filename,Type,\r\nT2.CSV,2D,\r\n");
    // The type 2D matches the second field of the row that names T2.CSV in the uploaded content.
    EXPECT_EQ(f->type, "2D");
    EXPECT_TRUE(f->complete);

    // A refusal ends the upload and stores nothing; silence sends nothing.
    g.SetWriteReplies([](int step) -> std::optional<std::string> {
        // Step 0 is the write command: returning nullopt sends no reply. Every later step answers
        // with the error.
        if (step == 0)
            return std::nullopt;
        return std::string("ERROR: disk full");
    });
    Send(h, "write /dev/datalog/T3");
    EXPECT_TRUE(ReadAll(h).empty());
    Send(h, "line\r\n");
    EXPECT_EQ(ReadAll(h), std::vector<std::string>{"ERROR: disk full"});
    EXPECT_EQ(g.Files().Find("/dev/datalog", "T3.CSV"), nullptr);
    // After the refusal the gauge takes commands again, so this dir gets a listing.
    Send(h, "dir /dev/datalog"); // back to commands
    EXPECT_FALSE(ReadAll(h).empty());
    usb_close(h);
}

TEST_F(EmulatorTest, TranscriptHoldsEveryCallWithItsBytes) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    // A packet queued before the device is opened is handed to the first read.
    g.SendPacket("stale");
    usb_dev_handle* h = OpenFirst();
    char buf[64];
    usb_bulk_read(h, 0x82, buf, 64, 250);
    // The queue is now empty, so this read times out after its full 250 ms.
    usb_bulk_read(h, 0x82, buf, 64, 250);
    Send(h, "dir /x");
    usb_reset(h);
    usb_release_interface(h, 0);
    usb_close(h);
    const auto t = emu->Transcript();
    EXPECT_EQ(Lifecycle(t),
              (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                        "usb_reset", "usb_release_interface", "usb_close"}));
    // Only(t, name) is expected to keep the records of one call name, in call order.
    const auto reads = Only(t, "usb_bulk_read");
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].bytes, "stale");
    EXPECT_EQ(reads[0].result, 5);
    EXPECT_EQ(reads[1].result, -ETIMEDOUT);
    EXPECT_EQ(reads[1].timeout, 250);
    const auto writes = Only(t, "usb_bulk_write");
    ASSERT_EQ(writes.size(), 1u);
    // The description shows the endpoint in hex, the requested size, the timeout, the result, then
    // the bytes in quotes.
    EXPECT_EQ(Describe(writes[0]), "usb_bulk_write ep=0x02 size=6 timeout=5000 -> 6 \"dir /x\"");
    EXPECT_EQ(g.Commands(), std::vector<std::string>{"dir /x"});
}

TEST_F(EmulatorTest, ConnectionFaults) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    g.Fault().openFails = true;
    EXPECT_EQ(usb_open(First()), nullptr);
    // Assigning a default-constructed value clears every fault at once.
    g.Fault() = {};
    g.Fault().configurationFails = true;
    g.Fault().claimFails = true;
    usb_dev_handle* h = usb_open(First());
    EXPECT_LT(usb_set_configuration(h, 1), 0);
    EXPECT_LT(usb_claim_interface(h, 0), 0);
    // After the failed claim, releasing the interface is reported as a failure too, yet close
    // still returns 0.
    EXPECT_LT(usb_release_interface(h, 0), 0);
    EXPECT_EQ(usb_close(h), 0);
}

TEST_F(EmulatorTest, StallsHoldUntilTheHaltIsCleared) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    usb_dev_handle* h = OpenFirst();
    // The stall persists: the second write also gets -EPIPE until usb_clear_halt clears the
    // endpoint.
    g.Fault().stallWrites = 1;
    EXPECT_EQ(Send(h, "dir /a"), -EPIPE);
    EXPECT_EQ(Send(h, "dir /a"), -EPIPE);
    usb_clear_halt(h, 0x02);
    EXPECT_EQ(Send(h, "dir /a"), 6);
    // This write reports 0 bytes and the command is dropped: "dir /b" is missing from Commands().
    g.Fault().zeroByteStalls = 1;
    EXPECT_EQ(Send(h, "dir /b"), 0);
    usb_clear_halt(h, 0x02);
    // Only one write times out; the retry succeeds. Stalled and timed-out writes are not recorded
    // as commands.
    g.Fault().writeTimeouts = 1;
    EXPECT_EQ(Send(h, "dir /c"), -ETIMEDOUT);
    EXPECT_EQ(Send(h, "dir /c"), 6);
    EXPECT_EQ(g.Commands(), (std::vector<std::string>{"dir /a", "dir /c"}));
    usb_close(h);
}

TEST_F(EmulatorTest, ReplyFaults) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    g.Files().Put("/dev/datalog", "A.TXT", "", std::string(200, 'x'));
    usb_dev_handle* h = OpenFirst();

    // The reply stops after 100 of the file's 200 bytes, with no end mark.
    g.Fault().cutReplyAfterBytes = 100;
    Send(h, "read /dev/datalog/A");
    EXPECT_EQ(Join(ReadAll(h)), std::string(100, 'x'));
    g.Fault() = {};

    g.Fault().zeroLengthPacketsAfterEach = 1;
    Send(h, "read /dev/datalog/A");
    const auto packets = ReadAll(h);
    // 200 bytes go out as 64 + 64 + 64 + 8, then the end mark, making 5 packets; each is followed
    // by an empty one, making 10. packets[1] is the first empty one.
    EXPECT_EQ(packets.size(), 10u); // 4 data, the end mark, an empty packet after each
    EXPECT_TRUE(packets[1].empty());
    g.Fault() = {};

    // After two 64-byte packets the gauge is unplugged: reads and writes on the handle return
    // -ENODEV, close still returns 0, and the walk finds no device.
    g.Fault().unplugAfterPackets = 2;
    Send(h, "read /dev/datalog/A");
    char buf[64];
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 100), 64);
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 100), 64);
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 100), -ENODEV);
    EXPECT_EQ(Send(h, "dir /a"), -ENODEV);
    EXPECT_EQ(usb_close(h), 0);
    EXPECT_TRUE(Walk().empty());
}

TEST_F(EmulatorTest, ResetCanReenumerateTheDevice) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    // With this fault, usb_reset succeeds but the device comes back under a new devnum, so the old
    // handle and the old usb_device no longer open it.
    g.Fault().reenumerateOnReset = true;
    struct usb_device* before = First();
    const int devnum = before->devnum;
    usb_dev_handle* h = OpenFirst();
    EXPECT_EQ(usb_reset(h), 0);
    EXPECT_EQ(Send(h, "dir /a"), -ENODEV);
    usb_close(h);
    struct usb_device* after = First();
    EXPECT_NE(after->devnum, devnum);
    EXPECT_EQ(usb_open(before), nullptr);
    usb_dev_handle* again = usb_open(after);
    EXPECT_NE(again, nullptr);
    usb_close(again);
}

TEST_F(EmulatorTest, PluggedHandlersAndDataSinksServeOtherCommands) {
    Gauge& g = emu->AddGauge(0xB61D, 0x1000);
    std::string block;
    // The handler returns true only for "init", which it answers itself. It then installs a data
    // sink: for endpoint 0x01 the sink keeps the bytes, replies "OK 0" and returns false; for any
    // other endpoint it returns true, and the dir on 0x02 below still gets the standard answer.
    g.AddHandler([&](Gauge& gauge, std::string_view command) {
        if (command != "init")
            return false;
        gauge.SendPacket("OK 4");
        gauge.SetDataSink([&](Gauge& gg, int ep, std::string_view bytes) {
            if (ep != 0x01)
                return true;
            block.append(bytes);
            gg.SendPacket("OK 0");
            return false;
        });
        return true;
    });
    usb_dev_handle* h = OpenFirst();
    Send(h, "init");
    EXPECT_EQ(ReadAll(h), std::vector<std::string>{"OK 4"});
    EXPECT_EQ(usb_bulk_write(h, 0x01, "abcd\x01\x8a", 6, 5000), 6);
    EXPECT_EQ(block, "abcd\x01\x8a");
    EXPECT_EQ(ReadAll(h), std::vector<std::string>{"OK 0"});
    Send(h, "dir /dev/datalog"); // the standard commands still answer
    // The store is empty, so the listing is only the end mark.
    EXPECT_EQ(Join(ReadAll(h)), "\xFF\xFF");
    usb_close(h);
}

TEST_F(EmulatorTest, InstantTimeOutsReportTheirWaitsAndPacketDelays) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    std::vector<int> waits;
    // In the default time mode, waits are reported to the hook instead of slept.
    emu->SetWaitHook([&](int ms) { waits.push_back(ms); });
    usb_dev_handle* h = OpenFirst();
    g.SendPacket("late", 250);
    char buf[64];
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 100), -ETIMEDOUT);
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 100), -ETIMEDOUT);
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 100), 4);
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 100), -ETIMEDOUT);
    // The packet is due at 250 ms: two 100 ms reads time out (200 ms used), the third waits only
    // the remaining 50 ms and gets the 4 bytes, and the fourth waits its full 100 ms.
    EXPECT_EQ(waits, (std::vector<int>{100, 100, 50, 100}));
    usb_close(h);
}

TEST_F(EmulatorTest, RealTimeOutsWaitAndAPacketWakesAWaitingRead) {
    Gauge& g = emu->AddGauge(0xFFFF, 0x9010);
    emu->SetTimeMode(TimeMode::Real);
    usb_dev_handle* h = OpenFirst();
    char buf[64];
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 60), -ETIMEDOUT);
    // In real mode a timeout takes at least its full 60 ms of wall time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));

    // The packet comes once the read sleeps waiting for one (nothing else
    // puts this thread to sleep inside it); the read starts at once on a
    // quiet machine.
    const pid_t reader = gettid();
    std::atomic<bool> reading{false}, sawItWait{false};
    std::thread feeder([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The feeder polls every 1 ms until the reader has set reading and its thread sleeps in
        // the kernel, or until 60 s pass. It sends either way, so the read never waits its full 60
        // s.
        while (!(sawItWait = reading && Asleep(reader)) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The packet comes from another thread while the read is blocked, so it is queued under
        // the emulator's lock.
        emu->WithLock([&] { g.SendPacket("12.345 MM"); });
    });
    // Woken by the packet, long before its own time-out ends.
    start = std::chrono::steady_clock::now();
    reading = true;
    EXPECT_EQ(usb_bulk_read(h, 0x82, buf, 64, 60000), 9);
    // Far below the 60 s timeout, so the read was woken by the packet, not by its timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    feeder.join();
    EXPECT_TRUE(sawItWait) << "waited 60 s for the read to wait for its packet";
    usb_close(h);
}

TEST(EmulatorFileStore, MirrorsAFolderOnDiskAndKeepsUploadsInside) {
    const TempFolder folder;
    const std::filesystem::path root = folder.path();
    std::filesystem::create_directories(root / "dev" / "datalog");
    std::ofstream(root / "dev" / "datalog" / "G1.CSV") << "Product:X,\r\nFilename,Type,\r\nG1.CSV,3D,\r\n";
    FileStore store;
    // LoadFromDisk mirrors the folder's subfolders as gauge paths; the file is then found by a
    // lowercase name, with its type 3D taken from its row in the content.
    ASSERT_TRUE(store.LoadFromDisk(root.string()));
    const StoredFile* f = store.Find("/dev/datalog", "g1.csv");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type, "3D");
    // Save writes through to the disk folder under the matching subfolders.
    EXPECT_TRUE(store.Save("/sd/notes", StoredFile{"N.CSV", "", "", "abc", true}));
    EXPECT_TRUE(std::filesystem::exists(root / "sd" / "notes" / "N.CSV"));
    // A path that climbs above the root with ".." is refused.
    EXPECT_FALSE(store.Save("/dev/../..", StoredFile{"X.CSV", "", "", "abc", true}));
    EXPECT_EQ(SplitGaugePath("/dev/datalog/GRID1"),
              (std::pair<std::string, std::string>{"/dev/datalog", "GRID1"}));
}

// ---- the gauge's upgrade side ----

namespace {

TEST(FirmwareLoader, ANewerGaugeTakesItsBootImageOnlyAfterReadyThenRestarts) {
    ScopedEmulator emu;
    Gauge& g = emu->AddGauge(0xB61D, 0x1000);
    auto loader = AddFirmwareLoader(g, {"OK 64"}, 0x01);
    loader->EnterBootMode(g, {true, 6, true});
    usb_dev_handle* h = OpenFirst();
    const int before = First()->devnum;
    // Data sent before the "update" handshake is dropped and does not become part of the boot
    // image.
    EXPECT_EQ(usb_bulk_write(h, 0x01, "xx", 2, 5000), 2); // before the handshake: dropped
    Send(h, "update");
    EXPECT_EQ(ReadAll(h), std::vector<std::string>{"ready"});
    // Endpoint 0x06 is not the loader's data endpoint, so these bytes are accepted but ignored.
    EXPECT_EQ(usb_bulk_write(h, 0x06, "no", 2, 5000), 2); // not its data endpoint
    EXPECT_EQ(usb_bulk_write(h, 0x01, "boot", 4, 5000), 4);
    // The two writes are joined, so the boot image is "booted".
    EXPECT_EQ(usb_bulk_write(h, 0x01, "ed", 2, 5000), 2);
    EXPECT_EQ(loader->BootImage(), "booted");
    // Restarted into its loader: the old handle is gone, the gauge is back under a new number.
    EXPECT_EQ(usb_bulk_write(h, 0x01, "late", 4, 5000), -ENODEV);
    usb_close(h);
    EXPECT_EQ(loader->Restarts(), 1);
    EXPECT_NE(First()->devnum, before);
}

TEST(FirmwareLoader, DataEndpointsHaltAfterTheirBytesUntilTheNextOpen) {
    ScopedEmulator emu;
    Gauge& g = emu->AddGauge(0x0451, 0x9001);
    g.Fault().stallDataAfterBytes = 100;
    usb_dev_handle* h = OpenFirst();
    const std::string packet(64, 'p');
    // The first write brings the total to 64 and the second to 128; once the count passes 100, the
    // third write stalls.
    EXPECT_EQ(usb_bulk_write(h, 0x06, packet.data(), 64, 5000), 64);
    EXPECT_EQ(usb_bulk_write(h, 0x06, packet.data(), 64, 5000), 64);
    EXPECT_EQ(usb_bulk_write(h, 0x06, packet.data(), 64, 5000), -EPIPE);
    // Clearing the halt succeeds but does not lift this stall; the endpoint stays halted until the
    // device is opened again, while the command endpoint 0x02 keeps working.
    EXPECT_EQ(usb_clear_halt(h, 0x06), 0);
    EXPECT_EQ(usb_bulk_write(h, 0x06, packet.data(), 64, 5000), -EPIPE);
    EXPECT_EQ(Send(h, "init"), 4); // the command endpoint still takes commands
    usb_close(h);
    h = OpenFirst();
    EXPECT_EQ(usb_bulk_write(h, 0x06, packet.data(), 64, 5000), 64);
    usb_close(h);
}

} // namespace
