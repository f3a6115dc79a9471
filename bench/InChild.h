#pragma once
// Runs one measurement in a child process of its own, so that the peak
// memory it prints is its own and not that of the runs before it.
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// True when body ran in the child and returned 0.
inline bool RunInChild(const std::function<int()>& body) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const int status = body();
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench
