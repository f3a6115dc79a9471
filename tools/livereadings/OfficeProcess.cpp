#include "tools/livereadings/OfficeProcess.h"

#include "core/TextFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace tools::livereadings {

namespace {

namespace fs = std::filesystem;

constexpr int kEndMs = 5000; // a killed office goes within this

// What /proc shows of a process, empty once it has ended (a read of a
// process that ends meanwhile fails: never an exception).
std::string ReadWhole(const fs::path& path) {
    return textfile::ReadAll(path.string()).value_or(std::string());
}

// The entries of a folder; an error (a process of /proc that ends while its
// folder is walked) ends the walk early, never with an exception.
template <typename Visit> void ForEachEntry(const fs::path& folder, Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        visit(*entry);
}

struct ProcessInfo {
    pid_t pid;
    pid_t session;
    std::string commandLine; // its arguments, each ended by a 0 byte
};

// Every process that has not ended (a zombie has), as /proc shows it.
std::vector<ProcessInfo> LiveProcesses() {
    std::vector<ProcessInfo> found;
    ForEachEntry("/proc", [&](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            return;
        // "pid (name) state ppid pgrp session ...": the name may hold anything but not the last ')'.
        const std::string stat = ReadWhole(entry.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            return;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        long parent = 0, group = 0, session = 0;
        if (!(fields >> state >> parent >> group >> session) || state == 'Z' || state == 'X')
            return;
        found.push_back({pid_t(std::stol(name)), pid_t(session), ReadWhole(entry.path() / "cmdline")});
    });
    return found;
}

bool HasArgument(const ProcessInfo& process, const std::string& argument) {
    return process.commandLine.find(argument + '\0') != std::string::npos;
}

// A process runs an office on the profile its command line names.
bool OnProfile(const ProcessInfo& process, const std::string& profileArgument) {
    return !profileArgument.empty() && HasArgument(process, profileArgument);
}

bool AnyOnProfile(const std::vector<ProcessInfo>& processes, const std::string& profileArgument) {
    return std::any_of(processes.begin(), processes.end(),
                       [&](const ProcessInfo& process) { return OnProfile(process, profileArgument); });
}

// The kernel's Unix sockets that have a path, by their descriptors' link
// text ("socket:[inode]").
std::map<std::string, std::string> BoundSockets() {
    std::map<std::string, std::string> pathOfInode;
    std::istringstream table(ReadWhole("/proc/net/unix"));
    std::string line;
    std::getline(table, line); // the headings
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, references, protocol, flags, type, state, inode, path;
        if (fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> path &&
            path.front() == '/')
            pathOfInode["socket:[" + inode + "]"] = path;
    }
    return pathOfInode;
}

// The socket files the processes hold.
std::vector<std::string> SocketFilesOf(const std::vector<pid_t>& pids) {
    const auto pathOfInode = BoundSockets();
    std::vector<std::string> sockets;
    for (pid_t pid : pids)
        ForEachEntry("/proc/" + std::to_string(pid) + "/fd", [&](const fs::directory_entry& fd) {
            std::error_code linkError;
            const auto at = pathOfInode.find(fs::read_symlink(fd.path(), linkError).string());
            if (!linkError && at != pathOfInode.end() &&
                std::find(sockets.begin(), sockets.end(), at->second) == sockets.end())
                sockets.push_back(at->second);
        });
    return sockets;
}

} // namespace

OfficeProcess::OfficeProcess(const std::string& pipe, std::string tempFolder)
    : pipe_(pipe), tempFolder_(std::move(tempFolder)) {}

void OfficeProcess::SetLauncher(pid_t session, std::string profileArgument) {
    if (session > 0 && std::find(sessions_.begin(), sessions_.end(), session) == sessions_.end())
        sessions_.push_back(session);
    profileArgument_ = std::move(profileArgument);
}

std::vector<pid_t> OfficeProcess::Processes() {
    const std::vector<ProcessInfo> processes = LiveProcesses();
    const auto namesPipe = [&](const ProcessInfo& process) {
        return process.commandLine.find(pipe_) != std::string::npos;
    };
    // A launcher leads its session and names the pipe; the bridge names it
    // too but leads none.
    for (const ProcessInfo& process : processes)
        if (process.pid == process.session && namesPipe(process) &&
            std::find(sessions_.begin(), sessions_.end(), process.session) == sessions_.end())
            sessions_.push_back(process.session);
    std::vector<pid_t> pids;
    std::vector<pid_t> sessionsInUse;
    for (const ProcessInfo& process : processes) {
        const bool inSession =
            std::find(sessions_.begin(), sessions_.end(), process.session) != sessions_.end();
        if (inSession)
            sessionsInUse.push_back(process.session);
        if (inSession || namesPipe(process))
            pids.push_back(process.pid);
    }
    sessions_.erase(std::remove_if(sessions_.begin(), sessions_.end(),
                                   [&](pid_t session) {
                                       return std::find(sessionsInUse.begin(), sessionsInUse.end(),
                                                        session) == sessionsInUse.end();
                                   }),
                    sessions_.end());
    return pids;
}

bool OfficeProcess::Running() {
    return !Processes().empty();
}

void OfficeProcess::NoteSockets() {
    // The office that serves the pipe may be an earlier one on the profile,
    // which took the launcher's request: its sockets are noted too.
    std::vector<pid_t> pids = Processes();
    for (const ProcessInfo& process : LiveProcesses())
        if (OnProfile(process, profileArgument_))
            pids.push_back(process.pid);
    for (const std::string& socket : SocketFilesOf(pids))
        if (std::find(sockets_.begin(), sockets_.end(), socket) == sockets_.end())
            sockets_.push_back(socket);
}

void OfficeProcess::End() {
    NoteSockets();
    // Rounds until none is left: a process started between the look-up and
    // the kill is in the launcher's session and found in the next one.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndMs);
    for (std::vector<pid_t> pids = Processes(); !pids.empty() && std::chrono::steady_clock::now() < until;
         pids = Processes()) {
        for (pid_t pid : pids)
            ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // They are not this program's children: their parent (the bridge, or
    // init once the bridge is gone) reaps them.
    Tidy(kEndMs);
}

bool OfficeProcess::GoneWithin(int waitMs) {
    // The office that served the pipe may be an earlier one on the profile:
    // its socket files are known to be free only once it has ended too.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (Running() || AnyOnProfile(LiveProcesses(), profileArgument_)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void OfficeProcess::Tidy(int waitMs) {
    if (!GoneWithin(waitMs))
        return;
    // A socket file some other office listens on again stays.
    const auto bound = BoundSockets();
    for (const std::string& socket : sockets_)
        if (std::none_of(bound.begin(), bound.end(),
                         [&](const auto& entry) { return entry.second == socket; }))
            ::unlink(socket.c_str());
    sockets_.clear();
    if (profileArgument_.empty())
        return; // an office may run on the profile that uses them
    ForEachEntry(tempFolder_, [](const fs::directory_entry& entry) {
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    });
}

} // namespace tools::livereadings
