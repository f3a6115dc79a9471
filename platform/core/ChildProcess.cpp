#include "core/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// A descriptor moved above 0..2 (close-on-exec kept), so that the child's
// dup2 onto 1 and 2 always makes a fresh, inheritable copy.
int AboveStandardStreams(int fd) {
    if (fd > 2)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    const int error = errno;
    close(fd);
    errno = error;
    return moved;
}

// Owns what posix_spawn needs and frees it on every path.
class SpawnSetup {
  public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // stdin from /dev/null, stdout and stderr onto the pipe's write end; the
    // child starts with no signal blocked or ignored, whatever the parent does.
    int Prepare(int writeFd) {
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        int rc = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (rc == 0)
            rc = posix_spawn_file_actions_adddup2(&actions, writeFd, 1);
        if (rc == 0)
            rc = posix_spawn_file_actions_adddup2(&actions, writeFd, 2);
        if (rc == 0)
            rc = posix_spawnattr_setsigmask(&attributes, &none);
        if (rc == 0)
            rc = posix_spawnattr_setsigdefault(&attributes, &all);
        if (rc == 0)
            rc = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        return rc;
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

ChildProcess::~ChildProcess() {
    Kill();
    ClosePipe();
}

int ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    if (pid_ > 0 || readFd_ >= 0)
        return EBUSY;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return errno;
    fds[0] = AboveStandardStreams(fds[0]);
    fds[1] = AboveStandardStreams(fds[1]);
    if (fds[0] < 0 || fds[1] < 0) {
        const int error = errno;
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
        return error;
    }

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    int rc = setup.Prepare(fds[1]);
    pid_t pid = 0;
    if (rc == 0)
        rc = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    close(fds[1]); // the child holds its own copies
    if (rc != 0) {
        close(fds[0]);
        return rc;
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    readFd_ = fds[0];
    state_ = {};
    return 0;
}

bool ChildProcess::ReadAvailable(std::size_t maxBytes, std::string& chunk) {
    chunk.clear();
    if (readFd_ < 0 || maxBytes == 0)
        return true;
    chunk.resize(maxBytes);
    for (;;) {
        const ssize_t count = read(readFd_, chunk.data(), maxBytes);
        if (count >= 0) {
            chunk.resize(std::size_t(count));
            return true;
        }
        if (errno != EINTR)
            break;
    }
    chunk.clear();
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

ChildProcess::State ChildProcess::Poll() {
    if (pid_ <= 0 || state_.kind != State::Running)
        return state_;
    int status = 0;
    pid_t result;
    do
        result = waitpid(pid_, &status, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result == 0)
        return state_;
    if (result < 0) {
        const int error = errno;
        // ECHILD: it has ended and was reaped elsewhere; anything else may
        // leave it running, so it is ended here.
        if (error != ECHILD)
            Kill();
        state_ = {State::WaitFailed, error};
    } else if (WIFSIGNALED(status)) {
        state_ = {State::Signalled, WTERMSIG(status)};
    } else {
        state_ = {State::Exited, WEXITSTATUS(status)};
    }
    return state_;
}

void ChildProcess::Kill() {
    if (pid_ <= 0 || state_.kind != State::Running)
        return;
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    state_ = {State::Signalled, SIGKILL};
}

void ChildProcess::ClosePipe() {
    if (readFd_ >= 0)
        close(readFd_);
    readFd_ = -1;
}

} // namespace platform
