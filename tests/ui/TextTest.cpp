// Texts into Qt and back: every byte kept, whatever the bytes are (a name
// from the file system need not be UTF-8), and UTF-8 shown as Qt shows it.
#include <QString>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ui/Text.h"

namespace {

std::vector<char16_t> Units(const QString& text) {
    return {text.utf16(), text.utf16() + text.size()};
}

// UTF-8 as Qt's strict decoder reads it, a leading byte-order mark kept (it
// is part of a name); nothing when the bytes are no UTF-8.
std::optional<QString> AsUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return decoder.hasError() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

TEST(QtText, EveryByteComesBackAndUtf8IsShownAsQtShowsIt) {
    struct Case {
        std::string bytes;
        std::vector<char16_t> shown;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"/home/u/Documents", {}},
        {"/home/u/D\xc3\xb6kumente", {}},                   // UTF-8
        {"\xe2\x82\xac \xf0\x9f\x93\x81 \xef\xbf\xbd", {}}, // euro, a 4-byte character, U+FFFD itself
        {"D\xf6kumente", {u'D', 0xDCF6, u'k', u'u', u'm', u'e', u'n', u't', u'e'}}, // Latin-1
        {"\x80\xbf", {0xDC80, 0xDCBF}},                                             // stray continuations
        {"\xc3", {0xDCC3}},                                                         // cut at the end
        {"\xc3(", {0xDCC3, u'('}},                                                  // cut before ASCII
        {"\xe2\x82", {0xDCE2, 0xDC82}},                                             // cut 3-byte
        {"\xc0\xaf", {0xDCC0, 0xDCAF}},                                             // overlong "/"
        {"\xe0\x80\xaf", {0xDCE0, 0xDC80, 0xDCAF}},                                 // overlong
        {"\xed\xb3\xb6", {0xDCED, 0xDCB3, 0xDCB6}},             // an encoded surrogate is no character
        {"\xf4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}}, // past U+10FFFF
        {"\xfe\xff", {0xDCFE, 0xDCFF}},
        {"\xf0\x9f\x93\x81\xf6",
         {0xD83D, 0xDCC1, 0xDCF6}}, // a pair whose low half looks like a byte, then one
        {"\xef\xbb\xbf"
         "a",
         {0xFEFF, u'a'}}, // a byte-order mark is kept, first or not
        {"\x80\xef\xbb\xbf", {0xDC80, 0xFEFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const QString shown = ui::ToQt(c.bytes);
        if (c.shown.empty())
            EXPECT_EQ(shown, AsUtf8(c.bytes));
        else
            EXPECT_EQ(Units(shown), c.shown);
        EXPECT_EQ(ui::FromQt(shown), c.bytes);
    }
    // What the user types is text: UTF-8, also where it looks like a byte's mark.
    EXPECT_EQ(ui::FromQt(QString::fromUtf8("D\xc3\xb6")), "D\xc3\xb6");
}

// A seeded sample of byte strings, valid and not; a larger sweep is run by hand.
TEST(QtText, ASampleOfByteStringsComesBackWhole) {
    std::mt19937 random(20661);
    const std::vector<std::string> pieces = {
        "a",           "/", "\xc3\xb6", "\xe2\x82\xac", "\xf0\x9f\x93\x81", "\xed\x9f\xbf", "\xef\xbf\xbd",
        "\xef\xbb\xbf"};
    for (int n = 0; n < 400; ++n) {
        std::string bytes;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i)
            bytes += random() % 2 ? std::string(1, char(random() % 256)) : pieces[random() % pieces.size()];
        const QString shown = ui::ToQt(bytes);
        ASSERT_EQ(ui::FromQt(shown), bytes) << testing::PrintToString(bytes);
        if (const auto asUtf8 = AsUtf8(bytes)) {
            ASSERT_EQ(shown, *asUtf8) << testing::PrintToString(bytes);
        }
    }
}
