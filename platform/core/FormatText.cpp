#include "core/FormatText.h"

CString FormatText(std::string_view text, std::string_view value) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == '1')) {
            CString out(text.substr(0, i));
            out.append(value);
            out.append(text.substr(i + 2));
            return out;
        }
    }
    return CString(text);
}
