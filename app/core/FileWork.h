#pragma once
// What a page tells of a file it could not read or work on: the reason for a
// file larger than its reader takes (platform::ReadBounded's TooLarge), and
// the one catch of a failed allocation at a page's work on a file, so that a
// file larger than memory ends the work with a box, never the program.
#include <cstddef>
#include <functional>
#include <string>

namespace app {

// " (larger than 64 MiB)", in the language in use: shown after the name of a
// file that holds more than limit bytes.
std::string LargerThanReason(std::size_t limit);

// Runs a page's work on the file (or files) subject names. A failed
// allocation on the way ends the work: what it held is given back as the
// stack unwinds, the error box "Not enough memory to work on the file -
// subject" is shown, and false is returned; true when the work ran through.
bool RunFileWork(const std::string& subject, const std::function<void()>& work);

} // namespace app
