#include "HomeFolderStart.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/Folders.h"

namespace quorixs {

void EnterHomeFolderWhenAsked(int argc, char** argv) {
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::string_view(argv[i]) == kInHomeFolderArgument;
    if (!asked)
        return;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        std::fprintf(stderr, "QuorixS: no home folder to start in (HOME is not an absolute path)\n");
        return;
    }
    if (!platform::SetCurrentDirectory(home))
        std::fprintf(stderr, "QuorixS: cannot start in the home folder %s: %s\n", home, std::strerror(errno));
}

} // namespace quorixs
