// What a page shows of a stream, packet by packet: the screen copy that the
// updates build equals the escaped stream (its newest part past the bound),
// however the packets cut it, however seldom the window takes its updates,
// and while a reader thread adds as the window takes.
#include "tools/reader/ShownStream.h"
#include "tools/terminal/ShowableReply.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using tools::ShownStream;

std::size_t Showable(std::string_view bytes, std::string& shown) {
    return tools::terminal::AppendShowableReply(bytes, shown);
}

// As a page showing UTF-8 text would escape: a character that the packet's
// end cut waits for its other bytes.
std::size_t WholeCharacters(std::string_view bytes, std::string& shown) {
    std::size_t used = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back)
            used = bytes.size() - back;
        break;
    }
    shown.append(bytes.substr(0, used));
    return used;
}

// Runs the packets through a stream; the window takes an update after every
// packet whose index is in takeAfter, and the whole text at the end.
struct Fed {
    std::string screen;       // what the window shows before the final Whole
    std::vector<bool> wholes; // per update taken: did it replace the screen?
    std::string final;        // the screen after Whole
    std::uint64_t received = 0;
};

Fed Feed(ShownStream& stream, const std::vector<std::string>& packets,
         const std::vector<std::size_t>& takeAfter) {
    Fed run;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        stream.Add(packets[i]);
        if (std::find(takeAfter.begin(), takeAfter.end(), i) == takeAfter.end())
            continue;
        if (const auto update = stream.TakeUpdate()) {
            update->ApplyTo(run.screen);
            run.wholes.push_back(update->whole);
        }
    }
    const ShownStream::Update whole = stream.Whole();
    EXPECT_TRUE(whole.whole);
    run.final = whole.text;
    run.received = whole.received;
    return run;
}

TEST(ShownStream, TheScreenGetsTheEscapedStreamHoweverThePacketsCutIt) {
    const struct {
        const char* what;
        ShownStream::Escape escape;
        std::vector<std::string> packets;
        std::vector<std::size_t> takeAfter;
        std::string screen;       // before the final Whole
        std::vector<bool> wholes; // the first update redraws, the rest append
        std::string final;
    } cases[] = {
        {"appended as they come",
         Showable,
         {"ab", "cd", "ef"},
         {0, 1, 2},
         "abcdef",
         {true, false, false},
         "abcdef"},
        {"one update for many packets", Showable, {"a", "b", "c", "d"}, {3}, "abcd", {true}, "abcd"},
        {"the end mark's bytes in two packets",
         Showable,
         {"OK\xFF", "\xFF"},
         {0, 1},
         "OK\\xFF\\xFF",
         {true, false},
         "OK\\xFF\\xFF"},
        {"a CR LF cut by the packet's end is one line break",
         Showable,
         {"one\r", "\ntwo\r", "\n"},
         {0, 1, 2},
         "one\r\ntwo\r\n",
         {true, false, false},
         "one\r\ntwo\r\n"},
        {"a last CR shows with the whole text", Showable, {"end\r"}, {0}, "end", {true}, "end\r"},
        {"a control byte alone in a packet",
         Showable,
         {"a", std::string(1, '\0'), "b"},
         {0, 1, 2},
         "a\\x00b",
         {true, false, false},
         "a\\x00b"},
        {"a character cut by the packet's end waits for its rest",
         WholeCharacters,
         {"caf\xC3", "\xA9 \xE2\x82", "\xAC"},
         {0, 1, 2},
         "caf\xC3\xA9 \xE2\x82\xAC",
         {true, false, false},
         "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownStream stream(c.escape);
        const Fed run = Feed(stream, c.packets, c.takeAfter);
        EXPECT_EQ(run.screen, c.screen);
        EXPECT_EQ(run.wholes, c.wholes);
        EXPECT_EQ(run.final, c.final);
        std::size_t bytes = 0;
        for (const auto& p : c.packets)
            bytes += p.size();
        EXPECT_EQ(run.received, bytes);
    }
}

TEST(ShownStream, PastTheBoundOnlyTheNewestPartIsKeptAndTheScreenRedrawnOnce) {
    ShownStream stream(Showable, 64);
    std::string sent;
    std::string screen;
    int redraws = 0;
    for (int i = 0; i < 100; ++i) {
        const std::string packet = "line " + std::to_string(i) + "\n";
        sent += packet;
        stream.Add(packet);
        const auto update = stream.TakeUpdate();
        ASSERT_TRUE(update);
        update->ApplyTo(screen);
        redraws += update->whole;
        EXPECT_LE(screen.size(), 64u);
        EXPECT_EQ(sent.substr(sent.size() - screen.size()), screen); // the newest part, unbroken
        EXPECT_EQ(update->received, sent.size());
    }
    // Each redraw drops half the bound: one every 32 bytes or so, not one per packet.
    EXPECT_LT(redraws, int(sent.size() / 32) + 2);
    EXPECT_GE(screen.size(), 32u);
}

TEST(ShownStream, TheBoundNeverCutsACharacter) {
    ShownStream stream(WholeCharacters, 16);
    for (int i = 0; i < 40; ++i)
        stream.Add("\xE2\x82\xAC"); // the euro sign, 3 bytes
    const std::string shown = stream.Whole().text;
    EXPECT_EQ(shown.size() % 3, 0u);
    EXPECT_EQ(static_cast<unsigned char>(shown[0]), 0xE2);
}

TEST(ShownStream, ClearRedrawAndNothingNew) {
    ShownStream stream(Showable);
    EXPECT_FALSE(stream.TakeUpdate()); // nothing came yet
    stream.Add("abc");
    ASSERT_TRUE(stream.TakeUpdate());
    EXPECT_FALSE(stream.TakeUpdate()); // nothing new since

    // The screen emptied by the page: it stays empty until the next packet,
    // which brings the whole text again.
    stream.Redraw();
    EXPECT_FALSE(stream.TakeUpdate());
    stream.Add("d");
    auto update = stream.TakeUpdate();
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->whole);
    EXPECT_EQ(update->text, "abcd");

    // Started afresh: the screen empties at the next update, with nothing received.
    stream.Clear();
    update = stream.TakeUpdate();
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->whole);
    EXPECT_EQ(update->text, "");
    EXPECT_EQ(update->received, 0u);
    EXPECT_EQ(stream.Received(), 0u);
}

TEST(ShownStream, AReaderThreadAddsWhileTheWindowTakes) {
    ShownStream stream(Showable, 4096);
    std::string sent;
    for (int i = 0; i < 20000; ++i)
        sent += "packet " + std::to_string(i) + "\r\n";
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (std::size_t at = 0; at < sent.size(); at += 64)
            stream.Add(std::string_view(sent).substr(at, 64));
        done = true;
    });
    std::string screen;
    while (!done)
        if (const auto update = stream.TakeUpdate())
            update->ApplyTo(screen);
    reader.join();
    if (const auto update = stream.TakeUpdate())
        update->ApplyTo(screen);
    EXPECT_LE(screen.size(), 4096u);
    EXPECT_EQ(sent.substr(sent.size() - screen.size()), screen);
    EXPECT_EQ(stream.Received(), sent.size());
}

} // namespace
