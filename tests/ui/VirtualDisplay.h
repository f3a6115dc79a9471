#pragma once
// An X display of its own for a test: Xvfb on a free display number of its choice,
// started in a process group of its own and ended (with the group, and the
// window manager when one was started on it) when the object goes, also when
// the test fails. DISPLAY names it meanwhile.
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
#include <vector>

extern char** environ;

namespace testing_ui {

class VirtualDisplay {
  public:
    // Xvfb and openbox each start within a second on a quiet machine.
    static constexpr std::chrono::seconds kStartLimit{60};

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

    // Starts openbox on the display, in the server's process group; true
    // once it manages the screen (within the start limit).
    bool StartWindowManager() {
        if (name_.empty())
            return false;
        if (Spawn({"openbox", "--sm-disable"}, -1, pid_, manager_) != 0)
            return false;
        // A window manager that follows the standard marks the root window.
        for (const auto end = std::chrono::steady_clock::now() + kStartLimit;
             std::chrono::steady_clock::now() < end;) {
            if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0)
                return true;
            if (::waitpid(manager_, nullptr, WNOHANG) == manager_) {
                manager_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

  private:
    // Without -noreset the server resets when its last client goes, and a
    // client that connects meanwhile (an office starting again on a fresh
    // profile) cannot open the display.
    bool Spawn(int displayFd) {
        return Spawn(
                   {"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0", "1280x900x24", "-nolisten", "tcp"},
                   displayFd, 0, pid_) == 0;
    }
    // The program with its output to /dev/null (displayFd, when not -1, as
    // descriptor 3) in the process group given (0: a new one of its own).
    static int Spawn(std::vector<std::string> args, int displayFd, pid_t group, pid_t& pid) {
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (displayFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, group);
        const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0)
            pid = -1;
        return spawned;
    }
    // ":92" once the server is ready; empty when it gives no number within
    // the start limit.
    std::string ReadNumber(int fd) {
        std::string number;
        for (const auto end = std::chrono::steady_clock::now() + kStartLimit;
             std::chrono::steady_clock::now() < end;) {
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
        // Ended by SIGTERM, the server removes its lock and socket from /tmp;
        // SIGKILL, the last resort, leaves them.
        ::kill(-pid_, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::waitpid(pid_, nullptr, WNOHANG) != pid_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        if (manager_ > 0)
            ::waitpid(manager_, nullptr, 0);
        pid_ = -1;
        manager_ = -1;
    }

    pid_t pid_ = -1;
    pid_t manager_ = -1;
    std::string name_;
    std::optional<std::string> oldDisplay_;
};

} // namespace testing_ui
