// The reply as the response box shows it: nothing but printable text.
#include "tools/terminal/ShowableReply.h"

#include <gtest/gtest.h>

TEST(ShowableReply, ControlBytesAndTheEndMarkBecomeEscapes) {
    // Printable text, CR, LF, tab and percent signs pass unchanged, while NUL, other control bytes
    // and bytes of 0x80 and above become \xNN escapes.
    const struct {
        std::string reply;
        std::string shown;
    } cases[] = {
        {"A.CSV,2D,2026\r\n\tB", "A.CSV,2D,2026\r\n\tB"},
        {std::string("OK\xFF\xFF"), "OK\\xFF\\xFF"},
        {std::string("\x01\x1B[2J\x7F", 6), "\\x01\\x1B[2J\\x7F"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"100% %s %n", "100% %s %n"},
        {std::string("\x80\xC3\xA9"), "\\x80\\xC3\\xA9"},
    };
    for (const auto& c : cases) {
        std::string shown = "before ";
        // The reply is appended after the text already there, and the return counts reply bytes,
        // not shown ones: for example, 4 for "OK\xFF\xFF", which shows as 10 characters.
        EXPECT_EQ(tools::terminal::AppendShowableReply(c.reply, shown), c.reply.size());
        EXPECT_EQ(shown, "before " + c.shown);
    }
}
