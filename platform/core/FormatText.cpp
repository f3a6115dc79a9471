/*
 * Copies the text, replacing up to count "%s" or "%1" pairs with the value, then appends whatever
 * the loop left unscanned.
 */
#include "core/FormatText.h"

CString FormatText(std::string_view text, std::string_view value, int count) {
    CString out;
    std::size_t i = 0;
    for (; i + 1 < text.size() && count > 0; ++i) {
        if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == '1')) {
            out.append(value);
            ++i;
            --count;
        } else {
            out += text[i];
        }
    }
    out.append(text.substr(i));
    return out;
}
