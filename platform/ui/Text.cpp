/*
 * Converts byte strings to QString and back without losing a byte. ToQt walks the input and asks
 * CharacterLength whether a well-formed UTF-8 character starts there. If one does, CodePoint
 * decodes it and it is written as one UTF-16 unit or a surrogate pair; if not, the single byte
 * becomes an escape unit. FromQt reverses each case, re-encoding with AppendUtf8.
 */
#include "ui/Text.h"

namespace ui {

namespace {

// Where a byte that is no part of a UTF-8 character stands in a QString.
constexpr char16_t kEscapeBase = 0xDC00;
// Bytes below 0x80 always form a one-byte character, so only bytes 0x80 to 0xFF are ever escaped,
// giving units in this range.
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool IsContinuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return c >= low && c <= high;
}

// The length of the well-formed UTF-8 character at the start of s (the
// shortest form, no surrogate, at most U+10FFFF); 0 when there is none.
std::size_t CharacterLength(std::string_view s) {
    // Reading past the end gives 0, which is no continuation byte, so a sequence cut off by the
    // end of s has length 0.
    const auto at = [&s](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return IsContinuation(at(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The narrowed second-byte bounds reject overlong forms after E0 and F0, encoded
        // surrogates after ED, and anything above U+10FFFF after F4; without the ED limit, ED B2
        // 80 would decode to U+DC80, inside the escape range, and come back from FromQt as the
        // single byte 0x80.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return IsContinuation(at(1), low, high) && IsContinuation(at(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return IsContinuation(at(1), low, high) && IsContinuation(at(2)) && IsContinuation(at(3)) ? 4 : 0;
    }
    return 0;
}

char32_t CodePoint(std::string_view character) {
    const auto byte = [&character](std::size_t i) {
        return char32_t(static_cast<unsigned char>(character[i]));
    };
    switch (character.size()) {
    case 1:
        return byte(0);
    case 2:
        // Example: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

void AppendUtf8(std::string& bytes, char32_t c) {
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | c >> 6);
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | c >> 12);
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | c >> 18);
        bytes += char(0x80 | (c >> 12 & 0x3F));
        bytes += char(0x80 | (c >> 6 & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
}

} // namespace

// Both by hand, not through Qt's UTF-8 converter, which drops a leading
// byte-order mark and turns what is no UTF-8 into U+FFFD.
QString ToQt(std::string_view s) {
    QString text;
    text.reserve(qsizetype(s.size()));
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = CharacterLength(s.substr(i));
        if (length == 0) {
            text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(s[i])));
            ++i;
            continue;
        }
        const char32_t c = CodePoint(s.substr(i, length));
        if (QChar::requiresSurrogates(c)) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
        i += length;
    }
    return text;
}

std::string FromQt(const QString& s) {
    std::string bytes;
    bytes.reserve(std::size_t(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t unit = s[i].unicode();
        // ToQt emits a high surrogate only as the first half of a pair, so an escape unit, itself
        // a low surrogate, is never taken into a pair here.
        if (QChar::isHighSurrogate(unit) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, s[++i].unicode()));
        } else if (unit >= kFirstEscape && unit <= kLastEscape) {
            bytes += char(unit - kEscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(bytes, QChar::ReplacementCharacter); // a lone half no text of ours has
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

// A trailing lone '&' is dropped, so "Save &" becomes "Save ".
QString StripMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

} // namespace ui
