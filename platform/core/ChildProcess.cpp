/*
 * Runs a program through posix_spawn with its output on a pipe and follows it to its end. Start
 * makes close-on-exec pipes above descriptors 0..2 with OpenPipe and lets SpawnSetup describe the
 * child's descriptors, signals and group. It then keeps the pid, the non-blocking read end and the
 * optional write end. Poll, WaitForEnd and Kill move state_ from Running to a final answer that is
 * never replaced, and the destructor kills a running child before closing the pipes.
 */
#include "core/ChildProcess.h"

#include "core/RegularFile.h"
#include "core/StandardDescriptors.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

// The child gets the parent's environment as it stands at the spawn.
extern char** environ;

namespace platform {

namespace {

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

    // stdin from /dev/null or the input pipe's read end, stdout (and stderr
    // unless it stays the parent's) onto the output pipe's write end; the
    // child starts with no signal blocked or ignored, whatever the parent does.
    int Prepare(int outputFd, int inputFd, const ChildProcess::Options& options) {
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        int rc = inputFd >= 0 ? posix_spawn_file_actions_adddup2(&actions, inputFd, 0)
                              : posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (rc == 0)
            rc = posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
        if (rc == 0 && !options.errorsToParent)
            rc = posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
        if (rc == 0)
            rc = posix_spawnattr_setsigmask(&attributes, &none);
        if (rc == 0)
            rc = posix_spawnattr_setsigdefault(&attributes, &all);
        // setpgroup with 0 makes the child lead a new group whose id is its own pid, which Kill
        // relies on when it signals -pid_.
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (rc == 0 && options.ownProcessGroup) {
            flags |= POSIX_SPAWN_SETPGROUP;
            rc = posix_spawnattr_setpgroup(&attributes, 0);
        }
        if (rc == 0)
            rc = posix_spawnattr_setflags(&attributes, flags);
        // 0, or the error number of the first step that failed; the steps after a failure are
        // skipped.
        return rc;
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// A pipe whose ends sit above 0..2, close-on-exec, so that the child's dup2
// onto 1 and 2 always makes a fresh, inheritable copy; false with errno set.
bool OpenPipe(int (&fds)[2]) {
    // Were a pipe end already descriptor 1, dup2 onto 1 would do nothing and leave close-on-exec
    // set, so the child's output would close at exec.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    fds[0] = MoveAboveStandardDescriptors(fds[0]);
    fds[1] = MoveAboveStandardDescriptors(fds[1]);
    if (fds[0] >= 0 && fds[1] >= 0)
        return true;
    const int error = errno;
    for (int& fd : fds)
        if (fd >= 0)
            close(std::exchange(fd, -1));
    errno = error;
    return false;
}

} // namespace

ChildProcess::~ChildProcess() {
    Kill();
    ClosePipe();
}

int ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    return Start(program, arguments, Options{});
}

int ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                        const Options& options) {
    // pid_ stays set after the child ends, so a second Start is refused with EBUSY.
    if (pid_ > 0 || readFd_ >= 0)
        return EBUSY;
    int output[2] = {-1, -1}, input[2] = {-1, -1};
    if (!OpenPipe(output))
        return errno;
    if (options.inputPipe && !OpenPipe(input)) {
        const int error = errno;
        close(output[0]);
        close(output[1]);
        return error;
    }

    // words owns the strings, so the pointers in argv stay valid through the spawn; argv ends with
    // the null pointer exec needs.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    int rc = setup.Prepare(output[1], input[0], options);
    pid_t pid = 0;
    if (rc == 0)
        rc = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    // The child holds its own copies.
    close(output[1]);
    if (input[0] >= 0)
        close(input[0]);
    if (rc != 0) {
        close(output[0]);
        if (input[1] >= 0)
            close(input[1]);
        return rc;
    }
    // Non-blocking, so ReadAvailable returns at once with EAGAIN when the pipe is empty instead of
    // waiting.
    fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    readFd_ = output[0];
    writeFd_ = input[1];
    group_ = options.ownProcessGroup;
    state_ = {};
    return 0;
}

bool ChildProcess::Write(std::string_view bytes) {
    if (writeFd_ < 0)
        return false;
    // A child that no longer reads makes the write fail with EPIPE: the
    // signal that comes with it is held back on this thread and taken here.
    sigset_t pipeSignal, old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    const bool written = WriteAll(writeFd_, bytes.data(), bytes.size());
    // The signal is taken with a zero timeout only when this write failed with EPIPE and no
    // SIGPIPE was pending before, so an earlier pending one stays pending.
    if (!written && errno == EPIPE && !wasPending) {
        const timespec none{};
        while (sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return written;
}

void ChildProcess::CloseInput() {
    if (writeFd_ >= 0)
        close(std::exchange(writeFd_, -1));
}

bool ChildProcess::ReadAvailable(std::size_t maxBytes, std::string& chunk) {
    chunk.clear();
    if (readFd_ < 0 || maxBytes == 0)
        return true;
    chunk.resize(maxBytes);
    for (;;) {
        // A read of 0 bytes, the end of the pipe, gives true with an empty chunk, the same as
        // nothing waiting.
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

bool ChildProcess::WaitForOutput(int timeoutMs) {
    if (readFd_ < 0)
        return false;
    pollfd p{readFd_, POLLIN, 0};
    int ready;
    // poll also reports a pipe whose write ends are all closed, so the end counts as output; an
    // interrupted wait restarts with the full timeout.
    do
        ready = poll(&p, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

ChildProcess::State ChildProcess::Poll() {
    // Once the child has ended, the stored answer is returned and waitpid is not called again.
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

ChildProcess::State ChildProcess::WaitForEnd(int timeoutMs) {
    // A timeout of 0 still polls once; otherwise the child is checked every 20 ms, about six times
    // for 100 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Poll().kind == State::Running && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return state_;
}

void ChildProcess::Kill() {
    if (pid_ <= 0 || state_.kind != State::Running)
        return;
    // SIGKILL cannot be caught, so the blocking waitpid returns once the child is gone; the state
    // becomes Signalled with SIGKILL whatever the wait returns.
    kill(group_ ? -pid_ : pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    state_ = {State::Signalled, SIGKILL};
}

void ChildProcess::ClosePipe() {
    if (readFd_ >= 0)
        close(readFd_);
    readFd_ = -1;
    CloseInput();
}

} // namespace platform
