#pragma once
// Texts cross into Qt as UTF-8 and are always shown as plain text; "&" marks
// a mnemonic as on Windows ("&&" is a literal ampersand).
//
// Text is 8-bit bytes, and a path or file name is whatever bytes the system
// holds: a folder named in Latin-1 is no UTF-8. Every text crosses into Qt
// and back through these two, which keep every byte: a byte that is no part
// of a UTF-8 character becomes the lone surrogate U+DC00 + byte (shown as a
// replacement mark), which no UTF-8 text gives and which turns back into that
// byte. FromQt(ToQt(bytes)) is the bytes, whatever they are.
#include <QString>
#include <string>
#include <string_view>

namespace ui {

QString ToQt(std::string_view s);
std::string FromQt(const QString& s);

// The text as shown without mnemonic processing: "&x" becomes "x", "&&" "&".
QString StripMnemonic(const QString& text);

} // namespace ui
