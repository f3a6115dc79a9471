// One table of reply shapes through the three users of the gauge core's one
// reply loop at once: the library's exports, the program's listing and
// download, and the user-velocity exchange, each with the reply kinds it
// uses, on the same emulated gauge. A reply that does not end well is never
// handed out as complete, whoever reads it.
#include "VarnlinkFixture.h"
#include "core/Clock.h"
#include "gaugelink/GaugeProtocol.h"
#include "tools/velocity/VelocityExchange.h"

#include <map>
#include <optional>

using commlib::core::ReplyKind;

namespace {

const std::string ff = "\xFF\xFF";

// How a reply goes on after its packets.
enum class Tail { Silence, Lost, EmptyPacketsForever, EndlessData };

struct Shape {
    const char* name;
    std::vector<std::string> packets;
    Tail tail;
    // What each kind hands out; nullopt: nothing (failed or not whole).
    std::map<ReplyKind, std::optional<std::string>> out;
};

// Who reads a reply of a kind: the program, the library, or the velocity page.
enum class User { Program, Library, Velocity };

struct Reader {
    User user;
    ReplyKind kind;
};

const Reader kReaders[] = {
    {User::Program, ReplyKind::Listing},     {User::Program, ReplyKind::TextFile},
    {User::Program, ReplyKind::Binary},      {User::Library, ReplyKind::RawText},
    {User::Library, ReplyKind::RawTextFile}, {User::Library, ReplyKind::Binary},
    {User::Velocity, ReplyKind::Answer},
};

const char* NameOf(User user) {
    return user == User::Program ? "program" : user == User::Library ? "library" : "velocity";
}

class ReplyUsersTest : public VarnlinkTest {
  protected:
    platform::ManualClock programClock;
    platform::ScopedClock scopedClock{programClock};
    gaugelink::LinkSettings settings;

    void TearDown() override {
        gaugelink::CUsbDevice().Close();
        VarnlinkTest::TearDown();
    }

    // A gauge that answers every command with the shape, on a bus whose
    // skipped waits move both clocks.
    void AddGaugeAnswering(const Shape& shape) {
        emu->Reset();
        emu->SetRecording(false);
        emu->SetWaitHook([this](int ms) {
            clock.Advance(ms);
            programClock.Advance(std::chrono::milliseconds(ms));
        });
        gaugeemu::Gauge& gauge = AddDataGauge();
        gauge.AddHandler([&shape](gaugeemu::Gauge& g, std::string_view) {
            for (const std::string& p : shape.packets)
                g.SendPacket(p, 100);
            g.Fault().unplugAfterPackets = shape.tail == Tail::Lost ? int(shape.packets.size()) - 1 : -1;
            g.Fault().endlessZeroLength = shape.tail == Tail::EmptyPacketsForever;
            g.Fault().endlessStream = shape.tail == Tail::EndlessData;
            g.Fault().packetDelayMs = shape.tail == Tail::EndlessData ? 100 : 0;
            return true;
        });
    }

    std::optional<std::string> Read(const Reader& r) {
        switch (r.user) {
        case User::Program:
            return FromProgram(r.kind);
        case User::Library:
            return FromLibrary(r.kind);
        case User::Velocity:
            break;
        }
        gaugelink::GaugeConnection connection(settings, nullptr);
        EXPECT_EQ(connection.OpenGauge(), 1);
        const auto reply = tools::velocity::VelocityExchange(connection).Query("velocity1", "in/us");
        connection.EndOperation();
        return reply;
    }

    std::optional<std::string> FromProgram(ReplyKind kind) {
        gaugelink::GaugeConnection connection(settings, nullptr);
        EXPECT_EQ(connection.OpenGauge(), 1);
        if (kind == ReplyKind::Listing) {
            const gaugelink::ListingResult listing = gaugelink::ReadGaugeDirectory(connection, nullptr);
            return listing.listing.IsEmpty() ? std::nullopt : std::optional(listing.listing.Str());
        }
        const gaugelink::FileDownload d = gaugelink::DownloadFile(connection, "read /dev/datalog/X", kind);
        connection.EndOperation();
        return d.received ? std::optional(d.content) : std::nullopt;
    }

    std::optional<std::string> FromLibrary(ReplyKind kind) {
        EXPECT_EQ(OpenUSB(), GAGE_OK); // open: no drain before the command
        char* buffer = nullptr;
        int length = 0;
        int result = GAGE_ERR_NO_RESPONSE;
        if (kind == ReplyKind::RawText) {
            EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_OK);
            result = GetFileResponseFromGage(&buffer, &length);
        } else if (kind == ReplyKind::RawTextFile) {
            result = GetGageDirFileList(&buffer, &length);
        } else {
            result = GetFileContentFromGage("X.BIN", &buffer, &length);
        }
        std::optional<std::string> out;
        if (result == GAGE_OK)
            out = std::string(buffer, std::size_t(length));
        else
            EXPECT_EQ(buffer, nullptr);
        VarnlinkFreeMem(buffer);
        return out;
    }
};

TEST_F(ReplyUsersTest, EveryShapeThroughEveryUser) {
    using K = ReplyKind;
    using Out = std::map<ReplyKind, std::optional<std::string>>;
    // Text "abcd" and the end mark, as each kind hands them out.
    const Out whole{{K::Listing, "abcd"}, {K::TextFile, "abcd"},    {K::Binary, "abcd" + ff},
                    {K::RawText, "abcd"}, {K::RawTextFile, "abcd"}, {K::Answer, "abcd"}};
    Out glued = whole;
    glued[K::Answer] = "ab"; // the answer's end-mark packet goes whole
    // "abcd" and then no more: only the kinds that need no end mark have it.
    const Out cut{{K::Listing, std::nullopt}, {K::TextFile, std::nullopt},    {K::Binary, "abcd"},
                  {K::RawText, "abcd"},       {K::RawTextFile, std::nullopt}, {K::Answer, "abcd"}};
    // Nothing for anyone: the velocity's answer is then empty.
    const Out failed{{K::Listing, std::nullopt}, {K::TextFile, std::nullopt},    {K::Binary, std::nullopt},
                     {K::RawText, std::nullopt}, {K::RawTextFile, std::nullopt}, {K::Answer, ""}};
    const Shape shapes[] = {
        {"whole", {"ab", "cd", ff}, Tail::Silence, whole},
        {"cut before the end mark: a stall", {"ab", "cd"}, Tail::Silence, cut},
        {"end mark glued", {"ab", "cd" + ff}, Tail::Silence, glued},
        {"empty packets between", {"ab", "", "", "cd", "", ff}, Tail::Silence, whole},
        {"empty packets forever after a cut", {"ab", "cd"}, Tail::EmptyPacketsForever, cut},
        {"the gauge lost mid-reply", {"ab", "cd", ff}, Tail::Lost, failed},
        {"oversize: data for ever", {"ab"}, Tail::EndlessData, failed},
    };
    for (const Shape& shape : shapes) {
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(std::string(shape.name) + ", " + NameOf(reader.user) + " kind " +
                         std::to_string(int(reader.kind)));
            AddGaugeAnswering(shape);
            EXPECT_EQ(Read(reader), shape.out.at(reader.kind));
            CloseUSB();
        }
    }
}

} // namespace
