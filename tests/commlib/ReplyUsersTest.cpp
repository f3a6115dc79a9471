// Reply shapes through the three users of the gauge core's one reply loop at
// once: the library's exports, the program's listing and download, and the
// user-velocity exchange, each with the reply kinds it uses, on the same
// emulated gauge. A reply that does not end well is never handed out as
// complete, whoever reads it: a table of shapes, and every prefix of the
// replies that end with the end mark.
#include "VarnlinkFixture.h"
#include "core/Clock.h"
#include "gaugelink/GaugeProtocol.h"
#include "testsupport/ManualClock.h"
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

// Who reads a reply, and by which call.
enum class Call {
    ProgramListing,
    ProgramDownload,
    LibraryAnswer,
    LibraryListing,
    LibraryFile,
    VelocityQuery
};

struct Reader {
    Call call;
    ReplyKind kind;
};

const Reader kReaders[] = {
    {Call::ProgramListing, ReplyKind::Listing},     {Call::ProgramDownload, ReplyKind::TextFile},
    {Call::ProgramDownload, ReplyKind::Binary},     {Call::LibraryAnswer, ReplyKind::RawTextFile},
    {Call::LibraryListing, ReplyKind::RawTextFile}, {Call::LibraryFile, ReplyKind::RawTextFile},
    {Call::LibraryFile, ReplyKind::Binary},         {Call::VelocityQuery, ReplyKind::Answer},
};

std::string NameOf(const Reader& r) {
    static const char* const names[] = {"program listing", "program download", "library answer",
                                        "library listing", "library file",     "velocity query"};
    return std::string(names[int(r.call)]) + " kind " + std::to_string(int(r.kind));
}

// The readers of the replies that end with the end mark.
bool HasEndMark(ReplyKind kind) {
    return kind != ReplyKind::Binary && kind != ReplyKind::Bitmap && kind != ReplyKind::DataLoggerFile;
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

    // A gauge that answers every command with the packets, 100 ms apart (the
    // one at pauseAt after a pause shorter than any read's time-out), on a bus
    // whose skipped waits move both clocks.
    void AddGaugeAnswering(const std::vector<std::string>& packets, Tail tail, int pauseAt = -1) {
        emu->Reset();
        emu->SetRecording(false);
        emu->SetWaitHook([this](int ms) {
            clock.Advance(ms);
            programClock.Advance(std::chrono::milliseconds(ms));
        });
        gaugeemu::Gauge& gauge = AddDataGauge();
        gauge.AddHandler([packets, tail, pauseAt](gaugeemu::Gauge& g, std::string_view) {
            for (std::size_t i = 0; i < packets.size(); ++i)
                g.SendPacket(packets[i], int(i) == pauseAt ? kPauseMs : 100);
            g.Fault().unplugAfterPackets = tail == Tail::Lost ? int(packets.size()) : -1;
            g.Fault().endlessZeroLength = tail == Tail::EmptyPacketsForever;
            g.Fault().endlessStream = tail == Tail::EndlessData;
            g.Fault().packetDelayMs = tail == Tail::EndlessData ? 100 : 0;
            return true;
        });
    }
    static constexpr int kPauseMs = 900;

    std::optional<std::string> Read(const Reader& r) {
        switch (r.call) {
        case Call::ProgramListing:
        case Call::ProgramDownload:
            return FromProgram(r);
        case Call::LibraryAnswer:
        case Call::LibraryListing:
        case Call::LibraryFile:
            return FromLibrary(r);
        case Call::VelocityQuery:
            break;
        }
        gaugelink::GaugeConnection connection(settings, nullptr);
        EXPECT_EQ(connection.OpenGauge(), 1);
        const auto reply = tools::velocity::VelocityExchange(connection).Query("velocity1", "in/us");
        connection.EndOperation();
        if (reply.end != tools::velocity::ExchangeEnd::Answered)
            return std::nullopt;
        return reply.reply;
    }

    std::optional<std::string> FromProgram(const Reader& r) {
        gaugelink::GaugeConnection connection(settings, nullptr);
        if (r.call == Call::ProgramListing) {
            const gaugelink::ListingResult listing = gaugelink::ReadGaugeDirectory(connection, nullptr);
            return listing.listing.IsEmpty() ? std::nullopt : std::optional(listing.listing.Str());
        }
        EXPECT_EQ(connection.OpenGauge(), 1);
        const gaugelink::FileDownload d = gaugelink::DownloadFile(connection, "read /dev/datalog/X", r.kind);
        connection.EndOperation();
        return d.received ? std::optional(d.content) : std::nullopt;
    }

    std::optional<std::string> FromLibrary(const Reader& r) {
        EXPECT_EQ(OpenUSB(), GAGE_OK); // open: no drain before the command
        char* buffer = nullptr;
        int length = 0;
        int result = GAGE_ERR_NO_RESPONSE;
        if (r.call == Call::LibraryAnswer) {
            EXPECT_EQ(SendCommandToGageExt("ver"), GAGE_OK);
            result = GetFileResponseFromGage(&buffer, &length);
        } else if (r.call == Call::LibraryListing) {
            result = GetGageDirFileList(&buffer, &length);
        } else {
            result =
                GetFileContentFromGage(r.kind == ReplyKind::Binary ? "X.BIN" : "X.CSV", &buffer, &length);
        }
        std::optional<std::string> out;
        if (result == GAGE_OK)
            out = std::string(buffer, std::size_t(length));
        else
            EXPECT_EQ(buffer, nullptr);
        VarnlinkFreeMem(buffer);
        return out;
    }

    std::optional<std::string> ReadAnswering(const Reader& r, const std::vector<std::string>& packets,
                                             Tail tail, int pauseAt = -1) {
        AddGaugeAnswering(packets, tail, pauseAt);
        const auto out = Read(r);
        CloseUSB();
        return out;
    }
};

TEST_F(ReplyUsersTest, EveryShapeThroughEveryUser) {
    using K = ReplyKind;
    using Out = std::map<ReplyKind, std::optional<std::string>>;
    // Text "abcd" and the end mark, as each kind hands them out.
    const Out whole{{K::Listing, "abcd"},
                    {K::TextFile, "abcd"},
                    {K::Binary, "abcd" + ff},
                    {K::RawTextFile, "abcd"},
                    {K::Answer, "abcd"}};
    // "abcd" and then no more: only a binary reply, which has no end mark, is whole.
    const Out cut{{K::Listing, std::nullopt},
                  {K::TextFile, std::nullopt},
                  {K::Binary, "abcd"},
                  {K::RawTextFile, std::nullopt},
                  {K::Answer, std::nullopt}};
    // Nothing for anyone.
    const Out failed{{K::Listing, std::nullopt},
                     {K::TextFile, std::nullopt},
                     {K::Binary, std::nullopt},
                     {K::RawTextFile, std::nullopt},
                     {K::Answer, std::nullopt}};
    const Shape shapes[] = {
        {"whole", {"ab", "cd", ff}, Tail::Silence, whole},
        {"cut before the end mark: a stall", {"ab", "cd"}, Tail::Silence, cut},
        {"end mark glued", {"ab", "cd" + ff}, Tail::Silence, whole},
        {"empty packets between", {"ab", "", "", "cd", "", ff}, Tail::Silence, whole},
        {"empty packets forever after a cut", {"ab", "cd"}, Tail::EmptyPacketsForever, cut},
        {"the gauge lost mid-reply", {"ab", "cd"}, Tail::Lost, failed},
        {"oversize: data for ever", {"ab"}, Tail::EndlessData, failed},
    };
    for (const Shape& shape : shapes) {
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(std::string(shape.name) + ", " + NameOf(reader));
            EXPECT_EQ(ReadAnswering(reader, shape.packets, shape.tail), shape.out.at(reader.kind));
        }
    }
}

// The packets' bytes up to count, the last packet cut there.
std::vector<std::string> BytePrefix(const std::vector<std::string>& packets, std::size_t count) {
    std::vector<std::string> prefix;
    for (const std::string& p : packets) {
        if (count == 0)
            break;
        prefix.push_back(p.substr(0, count));
        count -= prefix.back().size();
    }
    return prefix;
}

std::vector<std::string> InPackets(const std::string& bytes) {
    std::vector<std::string> packets;
    for (std::size_t p = 0; p < bytes.size(); p += 64)
        packets.push_back(bytes.substr(p, 64));
    return packets;
}

// Every prefix of a reply that ends with the end mark, cut at any byte or
// between two packets and followed by a stall, by the gauge's loss or by
// empty packets for ever, is a failure or the whole reply for every reader of
// such a reply; a pause shorter than a read's time-out before the rest leaves
// it whole.
TEST_F(ReplyUsersTest, EveryPrefixOfAMarkedReplyIsAFailureOrTheWholeReply) {
    std::string lines;
    while (lines.size() < 256)
        lines += "GRID" + std::to_string(lines.size()) + ".CSV,2D,1/2/2020 10:00:00 AM\r\n";
    struct Layout {
        const char* name;
        std::vector<std::string> packets;
        bool everyByte; // cut at every byte, else between packets
    };
    const std::string text150 = lines.substr(0, 150);
    const std::string text191 = lines.substr(0, 191); // 2 x 64 + 63: the mark splits over two packets
    std::vector<std::string> ownMark = InPackets(text150);
    ownMark.push_back(ff);
    std::vector<std::string> withEmpties;
    for (const std::string& p : ownMark) {
        withEmpties.push_back(p);
        withEmpties.push_back("");
    }
    const Layout layouts[] = {
        {"mark glued to the text", InPackets(text150 + ff), true},
        {"mark split over two packets", InPackets(text191 + ff), true},
        {"mark in a packet of its own", ownMark, false},
        {"empty packets after each", withEmpties, false},
    };
    for (const Layout& layout : layouts) {
        std::size_t total = 0;
        for (const std::string& p : layout.packets)
            total += p.size();
        for (const Reader& reader : kReaders) {
            if (!HasEndMark(reader.kind))
                continue;
            SCOPED_TRACE(std::string(layout.name) + ", " + NameOf(reader));
            const auto whole = ReadAnswering(reader, layout.packets, Tail::Silence);
            ASSERT_TRUE(whole.has_value());
            const std::size_t cuts = layout.everyByte ? total : layout.packets.size();
            for (std::size_t cut = 0; cut < cuts; ++cut) {
                SCOPED_TRACE("cut at " + std::to_string(cut));
                const std::vector<std::string> prefix =
                    layout.everyByte
                        ? BytePrefix(layout.packets, cut)
                        : std::vector<std::string>(layout.packets.begin(), layout.packets.begin() + cut);
                for (Tail tail : {Tail::Silence, Tail::Lost, Tail::EmptyPacketsForever}) {
                    const auto out = ReadAnswering(reader, prefix, tail);
                    EXPECT_TRUE(!out || out == whole) << "tail " << int(tail) << ": " << *out;
                }
                if (!layout.everyByte) {
                    EXPECT_EQ(ReadAnswering(reader, layout.packets, Tail::Silence, int(cut)), whole);
                }
            }
        }
    }
}

} // namespace
