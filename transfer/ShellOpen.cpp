#include "ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace transfer {

void ShellOpen(const std::string& path, std::function<void()> failed) {
    std::string program = "xdg-open";
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        if (failed)
            failed();
        return;
    }
    // Reaped in the background, so no finished opener lingers and the
    // window does not wait for a viewer that xdg-open may run itself.
    std::thread([pid, failed = std::move(failed)] {
        int status = 0;
        const bool ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && failed)
            failed();
    }).detach();
}

} // namespace transfer
