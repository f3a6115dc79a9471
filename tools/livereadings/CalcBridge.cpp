#include "tools/livereadings/CalcBridge.h"

#include "tools/livereadings/CalcSpreadsheet.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tools::livereadings {

std::string EscapeField(const std::string& field) {
    std::string out;
    for (char c : field) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string UnescapeField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

namespace {

constexpr int kSliceMs = 100;

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(UnescapeField(line.substr(start, tab - start)));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// A pipe name no other office on the machine uses.
std::string PrivatePipeName() {
    static std::atomic<int> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return "quorix_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(now % 1000000007);
}

struct Pipe {
    int fds[2] = {-1, -1};
    bool Open() { return ::pipe2(fds, O_CLOEXEC) == 0; }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    int Take(int end) {
        const int fd = fds[end];
        fds[end] = -1;
        return fd;
    }
};

} // namespace

std::shared_ptr<CalcBridge> CalcBridge::Start(const CalcOptions& options, const std::string& script,
                                              std::shared_ptr<const std::atomic<bool>> cancel) {
    // A bridge that died must not end the program with SIGPIPE on the next request.
    std::signal(SIGPIPE, SIG_IGN);
    Pipe in, out;
    if (!in.Open() || !out.Open())
        return nullptr;
    std::vector<std::string> args = {options.python,
                                     "-c",
                                     script,
                                     "--office",
                                     options.office,
                                     "--profile",
                                     options.profileFolder,
                                     "--pipe",
                                     PrivatePipeName(),
                                     "--timeout",
                                     std::to_string(options.startTimeoutMs / 1000.0)};
    if (options.hidden)
        args.push_back("--hidden");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.fds[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, ended as one when it does not answer.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return nullptr;
    std::shared_ptr<CalcBridge> bridge(
        new CalcBridge(pid, in.Take(1), out.Take(0), options.callTimeoutMs, options.hidden, cancel));
    // The bridge gives up on the office itself at the time limit; the margin covers its own start.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.startTimeoutMs + 5000);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const auto line = left.count() > 0 ? bridge->ReadLine(int(left.count())) : std::nullopt;
        const std::vector<std::string> fields = line ? SplitFields(*line) : std::vector<std::string>{};
        if (fields.size() == 2 && fields[0] == "OFFICE") {
            bridge->office_ = pid_t(std::atoi(fields[1].c_str()));
            continue;
        }
        if (fields.size() == 1 && fields[0] == "READY") {
            bridge->ready_ = true;
            return bridge;
        }
        bridge->Kill(true);
        return nullptr;
    }
}

CalcBridge::~CalcBridge() {
    if (pid_ > 0) {
        // "quit" lets the bridge close its hidden documents and office (a visible
        // office stays with the user); a bridge that takes too long is ended.
        const std::string quit = "quit\n";
        [[maybe_unused]] const ssize_t sent = ::write(to_, quit.data(), quit.size());
        ::close(to_);
        to_ = -1;
        for (int i = 0; i < 240; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            ::usleep(50 * 1000);
        }
    }
    Kill(hidden_);
    if (to_ >= 0)
        ::close(to_);
    if (from_ >= 0)
        ::close(from_);
}

void CalcBridge::Kill(bool withOffice) {
    if (pid_ <= 0)
        return;
    // A start given up: the bridge ends the office it may have started and
    // not yet named, and itself; it gets a moment for that.
    bool ended = false;
    if (!ready_) {
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 40 && !ended; ++i) {
            ended = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
            if (!ended)
                ::usleep(50 * 1000);
        }
    }
    // The office's session is ended as well, as the bridge may have died
    // before it could end it; a visible office with the user's documents
    // stays once the start has succeeded.
    if (office_ > 0 && (withOffice || !ready_))
        ::kill(-office_, SIGKILL);
    if (!ended) {
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

std::optional<std::string> CalcBridge::ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 && timeoutMs > 0)
            return std::nullopt;
        if (*cancel_)
            return std::nullopt;
        // In slices, so that a cancelled start is heard soon.
        pollfd p{from_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs > 0 ? std::min(int(left.count()), kSliceMs) : 0);
        if ((ready < 0 && errno == EINTR) || (ready == 0 && timeoutMs > 0))
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = ::read(from_, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        pending_.append(buffer, std::size_t(n));
    }
}

std::optional<std::vector<std::string>> CalcBridge::Call(const std::vector<std::string>& fields) {
    if (pid_ <= 0)
        return std::nullopt;
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + EscapeField(field);
    line += '\n';
    if (::write(to_, line.data(), line.size()) != ssize_t(line.size())) {
        Kill(hidden_);
        return std::nullopt;
    }
    const auto answer = ReadLine(callTimeoutMs_);
    if (!answer) {
        Kill(hidden_);
        return std::nullopt;
    }
    std::vector<std::string> reply = SplitFields(*answer);
    if (!reply.empty() && reply[0] == "LOST") {
        // The office is gone and the bridge ends: the next start makes a new one.
        Kill(hidden_);
        return std::nullopt;
    }
    if (reply.empty() || reply[0] != "OK")
        return std::nullopt;
    reply.erase(reply.begin());
    return reply;
}

} // namespace tools::livereadings
