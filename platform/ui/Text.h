#pragma once
// Texts cross into Qt as UTF-8 and are always shown as plain text; "&" marks
// a mnemonic as on Windows ("&&" is a literal ampersand).
#include <QString>
#include <string>
#include <string_view>

namespace ui {

inline QString ToQt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
inline std::string FromQt(const QString& s) {
    return s.toUtf8().toStdString();
}

// The text as shown without mnemonic processing: "&x" becomes "x", "&&" "&".
QString StripMnemonic(const QString& text);

} // namespace ui
