#pragma once
// The time stamp the program writes into its files and shows in its lists.
#include <ctime>
#include <string>

namespace app {

// "%m/%d/%Y %I:%M %p" in the C locale, e.g. "03/07/2024 09:05 PM".
std::string FormatTimeStamp(const std::tm& t);

// The local time of t so formatted; empty when it cannot be converted.
std::string FormatLocalTimeStamp(std::time_t t);

} // namespace app
