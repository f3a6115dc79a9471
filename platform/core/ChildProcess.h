#pragma once
// A program run as a child process with its console output on a pipe: the
// program and its arguments go to it as a vector (never through a shell),
// standard input is /dev/null, standard output and standard error share one
// pipe. The parent reads the pipe without blocking and asks without waiting
// whether the child has ended. A child still running when the object goes
// is killed and reaped, so none is left behind.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

class ChildProcess {
  public:
    struct State {
        enum Kind {
            Running,
            Exited,     // code holds the exit code
            Signalled,  // code holds the signal
            WaitFailed, // code holds the errno of the wait
        } kind = Running;
        int code = 0;
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program (a path; argv[0] is the path itself) with the arguments.
    // 0 when it runs, else the errno of what failed (the pipe, the spawn, a
    // program that cannot be executed). One start per object.
    int Start(const std::string& program, const std::vector<std::string>& arguments);
    bool Started() const { return pid_ > 0; }

    // Up to maxBytes of what the child wrote and nobody read yet; empty when
    // nothing is waiting (or the pipe is at its end). False on a read error.
    bool ReadAvailable(std::size_t maxBytes, std::string& chunk);

    // The child's state now, without waiting; once it has ended the same
    // answer every time.
    State Poll();

    // Kills a child that still runs and reaps it.
    void Kill();

  private:
    void ClosePipe();

    pid_t pid_ = 0;
    int readFd_ = -1;
    State state_;
};

} // namespace platform
