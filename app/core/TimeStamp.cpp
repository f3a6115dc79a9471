/*
 * Formats a broken-down time as month/day/year on a 12-hour clock with AM or PM; the time_t form
 * converts to local time first.
 */
#include "app/core/TimeStamp.h"

#include <cstdio>

namespace app {

std::string FormatTimeStamp(const std::tm& t) {
    // Hour 0 shows as 12 AM, 12 as 12 PM, 13 as 01 PM.
    int hour12 = t.tm_hour % 12;
    if (hour12 == 0)
        hour12 = 12;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d %s", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, hour12, t.tm_min, t.tm_hour < 12 ? "AM" : "PM");
    return buffer;
}

std::string FormatLocalTimeStamp(std::time_t t) {
    std::tm local{};
    return localtime_r(&t, &local) ? FormatTimeStamp(local) : std::string();
}

} // namespace app
