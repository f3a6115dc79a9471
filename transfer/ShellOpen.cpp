#include "ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

bool ShellOpen(const std::string& path) {
    std::string program = "xdg-open";
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped in the background, so no finished opener lingers.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}
