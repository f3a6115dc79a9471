#pragma once
// An X display of its own for a test: Xvfb on the first free display number,
// started in a process group of its own and ended (with the group) when the
// object goes, also when the test fails. DISPLAY names it meanwhile.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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
        for (int number = 90; number < 190 && pid_ <= 0; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock))
                continue;
            if (Spawn(number) && WaitForSocket(socket))
                name_ = ":" + std::to_string(number);
            else
                Stop();
        }
        if (!name_.empty())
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
    bool Spawn(int number) {
        std::string display = ":" + std::to_string(number);
        std::string args[] = {"Xvfb", display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                        args[4].data(), args[5].data(), args[6].data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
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
    bool WaitForSocket(const std::string& socket) {
        for (int i = 0; i < 200; ++i) {
            if (std::filesystem::exists(socket))
                return true;
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1; // another server took the number first
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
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
