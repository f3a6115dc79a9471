#pragma once
// CR LF line ends without doubling, of a whole text or piece by piece.
#include <string>
#include <string_view>

namespace textfile {

// Line ends made CR LF without doubling: a lone LF gains its CR, an existing
// CR LF stays as it is. For text that may already carry CR LF (a gauge's
// files), handed over in pieces as it arrives.
class CrLfNormalizer {
  public:
    // Appends the piece to out with its line ends made CR LF.
    void Append(std::string_view piece, std::string& out) {
        for (char c : piece) {
            if (c == '\n' && !lastWasCr_)
                out += '\r';
            out += c;
            lastWasCr_ = c == '\r';
        }
    }

  private:
    bool lastWasCr_ = false;
};

// The same of a whole text.
inline std::string NormalizeToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    CrLfNormalizer().Append(text, out);
    return out;
}

} // namespace textfile
