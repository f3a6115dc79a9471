/*
 * Scans the arguments for the home-folder flag and, only when it is present, makes the user's home
 * folder the current directory; a failure is reported on stderr and start-up continues where it
 * was.
 */
#include "HomeFolderStart.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/Folders.h"

namespace quorixs {

void EnterHomeFolderWhenAsked(int argc, char** argv) {
    bool asked = false;
    // argv[0] is skipped; the flag counts at any later position, and repeating it changes nothing.
    for (int i = 1; i < argc; ++i)
        asked = asked || std::string_view(argv[i]) == kInHomeFolderArgument;
    if (!asked)
        return;
    const std::optional<std::string> home = platform::HomeFolder();
    if (!home) {
        std::fprintf(stderr, "QuorixS: no home folder to start in (HOME is not an absolute path and the "
                             "password database names none)\n");
        return;
    }
    if (!platform::SetCurrentDirectory(*home))
        std::fprintf(stderr, "QuorixS: cannot start in the home folder %s: %s\n", home->c_str(),
                     std::strerror(errno));
}

} // namespace quorixs
