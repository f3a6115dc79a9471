/*
 * Formats through CString::FormatV and returns the resulting string; the argument list is ended
 * before returning.
 */
#include "LegacyReport.h"

#include "core/CString.h"

namespace transfer::report {

std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return std::move(text.Str());
}

} // namespace transfer::report
