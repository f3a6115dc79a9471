#pragma once
// CR LF line ends without doubling. Header-only: the library uses it without
// linking the platform layer.
#include <string>
#include <string_view>

namespace textfile {

// Line ends made CR LF without doubling: a lone LF gains its CR, an existing
// CR LF stays as it is. For text that may already carry CR LF (a gauge's files).
inline std::string NormalizeToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace textfile
