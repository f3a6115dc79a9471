#pragma once
// An X display of its own for a test: Xvfb on a free display number of its choice,
// started in a process group of its own and ended (with the group) when the
// object goes, also when the test fails. DISPLAY names it meanwhile.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testing_excel {

class VirtualDisplay {
  public:
    VirtualDisplay() {
        const char* old = std::getenv("DISPLAY");
        if (old)
            oldDisplay_ = old;
        // Xvfb picks a free display number itself and tells it on a pipe:
        // no race with another server starting at the same time.
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        if (Spawn(fds[1]))
            name_ = ReadNumber(fds[0]);
        ::close(fds[0]);
        ::close(fds[1]);
        if (name_.empty())
            Stop();
        else
            ::setenv("DISPLAY", name_.c_str(), 1);
    }
    ~VirtualDisplay() {
        Stop();
        if (oldDisplay_)
            ::setenv("DISPLAY", oldDisplay_->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":92"; empty when no Xvfb could start.
    const std::string& Name() const { return name_; }

  private:
    bool Spawn(int displayFd) {
        std::string args[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x900x24", "-nolisten", "tcp"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), args[6].data(), args[7].data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0)
            pid_ = -1;
        return spawned == 0;
    }
    // ":92" once the server is ready; empty when it gives no number in 20 s.
    std::string ReadNumber(int fd) {
        std::string number;
        for (int i = 0; i < 200; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char c;
                if (::read(fd, &c, 1) != 1)
                    return {};
                if (c == '\n')
                    return number.empty() ? std::string() : ":" + number;
                number += c;
            }
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return {};
            }
        }
        return {};
    }
    void Stop() {
        if (pid_ <= 0)
            return;
        ::kill(-pid_, SIGTERM);
        for (int i = 0; i < 100 && ::waitpid(pid_, nullptr, WNOHANG) != pid_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string name_;
    std::optional<std::string> oldDisplay_;
};

} // namespace testing_excel
