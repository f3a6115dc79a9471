#pragma once
// A program run as a child process with its console output on a pipe: the
// program and its arguments go to it as a vector (never through a shell),
// standard input is /dev/null, standard output and standard error share one
// pipe. The parent reads the pipe without blocking and asks without waiting
// whether the child has ended. A child still running when the object goes
// is killed and reaped, so none is left behind. A child the parent talks to
// gets its standard input on a second pipe, its standard error left as the
// parent's, and a process group of its own that is killed whole.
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

    struct Options {
        bool inputPipe = false;       // standard input from a pipe the parent writes (Write)
        bool errorsToParent = false;  // standard error stays the parent's, off the output pipe
        bool ownProcessGroup = false; // a group of its own: Kill ends the child and all it started there
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts program (a path; argv[0] is the path itself) with the arguments.
    // 0 when it runs, else the errno of what failed (the pipe, the spawn, a
    // program that cannot be executed). One start per object.
    int Start(const std::string& program, const std::vector<std::string>& arguments);
    int Start(const std::string& program, const std::vector<std::string>& arguments, const Options& options);
    bool Started() const { return pid_ > 0; }

    // All of the bytes to the child's input; false once it is closed or the
    // child no longer reads it (never a SIGPIPE).
    bool Write(std::string_view bytes);
    // The child reads the end of its input.
    void CloseInput();

    // Up to maxBytes of what the child wrote and nobody read yet; empty when
    // nothing is waiting (or the pipe is at its end). False on a read error.
    bool ReadAvailable(std::size_t maxBytes, std::string& chunk);
    // Waits up to timeoutMs for output to read or its end; false when none came.
    bool WaitForOutput(int timeoutMs);

    // The child's state now, without waiting; once it has ended the same
    // answer every time.
    State Poll();
    // Polls until the child has ended or timeoutMs have passed.
    State WaitForEnd(int timeoutMs);

    // Kills a child that still runs (with its group when it has one of its
    // own) and reaps it.
    void Kill();

  private:
    void ClosePipe();

    pid_t pid_ = 0;
    int readFd_ = -1;
    int writeFd_ = -1;
    bool group_ = false;
    State state_;
};

} // namespace platform
