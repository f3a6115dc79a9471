#pragma once
// Runs a program of the build as the end-to-end tests start it: in its own
// folder, with HOME, LD_PRELOAD and the XDG folders of the user's files of
// this process removed (the runtime folder stays) and the given environment
// on top.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace endtoend {

// The loader splits LD_PRELOAD at spaces and colons and knows no escape: the
// objects of "LD_PRELOAD=/a/x.so:/b/y.so" go by their file names, which it
// looks for in LD_LIBRARY_PATH, with their folders put in front of it there.
inline std::vector<std::string> PreloadByName(const std::string& preload) {
    std::string names, folders;
    std::size_t begin = 0;
    while (begin < preload.size()) {
        const std::size_t end = std::min(preload.find(':', begin), preload.size());
        const std::filesystem::path object = preload.substr(begin, end - begin);
        names += (names.empty() ? "" : ":") + object.filename().string();
        folders += object.parent_path().string() + ":";
        begin = end + 1;
    }
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    return {"LD_PRELOAD=" + names, "LD_LIBRARY_PATH=" + folders + (libraryPath ? libraryPath : "")};
}

// Starts the program in its folder with the environment given on top of
// this one (XDG folders of files removed; an LD_PRELOAD given by paths goes
// by names, as PreloadByName says); its wait status, -1 when it had to be
// stopped after the time-out, -2 when it could not be started. The
// descriptors named in closed are closed in the program (prog <&- >&-).
inline int RunProgramStatus(const std::string& program, const std::vector<std::string>& extraEnv,
                            std::chrono::seconds limit, const std::vector<int>& closed = {}) {
    std::vector<std::string> given;
    for (const std::string& entry : extraEnv) {
        if (entry.rfind("LD_PRELOAD=", 0) == 0) {
            for (const std::string& byName : PreloadByName(entry.substr(entry.find('=') + 1)))
                given.push_back(byName);
        } else {
            given.push_back(entry);
        }
    }
    const auto isGiven = [&given](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        return std::any_of(given.begin(), given.end(),
                           [&name](const std::string& g) { return g.rfind(name, 0) == 0; });
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool userFolder = entry.rfind("XDG_", 0) == 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0;
        if (!userFolder && entry.rfind("HOME=", 0) != 0 && entry.rfind("LD_PRELOAD=", 0) != 0 &&
            !isGiven(entry))
            env.push_back(entry);
    }
    env.insert(env.end(), given.begin(), given.end());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string folder = std::filesystem::path(program).parent_path().string();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    for (int fd : closed)
        posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -2;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            std::fprintf(stderr, "%s did not end within %lld s: killed\n", program.c_str(),
                         static_cast<long long>(limit.count()));
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

// The same: its exit code, -3 when a signal ended it.
inline int RunProgram(const std::string& program, const std::vector<std::string>& extraEnv,
                      std::chrono::seconds limit) {
    const int status = RunProgramStatus(program, extraEnv, limit);
    if (status < 0)
        return status;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

} // namespace endtoend
