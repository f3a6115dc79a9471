// A child the parent talks to: its input on a pipe, its errors left as the
// parent's, a process group of its own ended whole, and a write to a child
// that no longer reads failing without a SIGPIPE.
#include "core/ChildProcess.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

namespace {

using platform::ChildProcess;

ChildProcess::Options Talking() {
    ChildProcess::Options options;
    options.inputPipe = true;
    options.errorsToParent = true;
    options.ownProcessGroup = true;
    return options;
}

// The process has ended (it may wait as a zombie for whoever reaps it).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Reads until the child's output holds want or ends.
std::string ReadUntil(ChildProcess& child, const std::string& want) {
    std::string all, chunk;
    while (all.find(want) == std::string::npos && child.WaitForOutput(60000)) {
        if (!child.ReadAvailable(4096, chunk) || chunk.empty())
            break;
        all += chunk;
    }
    return all;
}

TEST(ChildProcess, ATalkingChildReadsItsInputAndKeepsItsErrorsOffTheOutput) {
    ChildProcess child;
    ASSERT_EQ(child.Start("/bin/sh", {"-c", "echo noise >&2; while read line; do echo \"got $line\"; done"},
                          Talking()),
              0);
    ASSERT_TRUE(child.Write("one\ntwo\n"));
    EXPECT_EQ(ReadUntil(child, "got two\n"), "got one\ngot two\n");
    child.CloseInput();
    EXPECT_EQ(child.WaitForEnd(60000).kind, ChildProcess::State::Exited);
}

TEST(ChildProcess, AWriteToAChildThatIsGoneFailsWithoutASignal) {
    ChildProcess child;
    ASSERT_EQ(child.Start("/bin/sh", {"-c", "exit 0"}, Talking()), 0);
    ASSERT_EQ(child.WaitForEnd(60000).kind, ChildProcess::State::Exited);
    // With SIGPIPE at its default the test program would end here.
    ASSERT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL);
    EXPECT_FALSE(child.Write(std::string(1 << 20, 'x')));
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    child.CloseInput();
    EXPECT_FALSE(child.Write("more"));
}

TEST(ChildProcess, KillEndsTheWholeGroup) {
    ChildProcess child;
    ASSERT_EQ(child.Start("/bin/sh", {"-c", "sleep 300 & echo $!; wait"}, Talking()), 0);
    const std::string started = ReadUntil(child, "\n");
    ASSERT_FALSE(started.empty());
    const pid_t grandchild = pid_t(std::stol(started));
    // Its end is an event on this descriptor, whoever reaps it.
    const int ends = int(::syscall(SYS_pidfd_open, grandchild, 0));
    ASSERT_GE(ends, 0) << "no process descriptor for the group's other process";
    ASSERT_FALSE(Ended(grandchild));
    child.Kill();
    EXPECT_EQ(child.Poll().kind, ChildProcess::State::Signalled);
    // It ends at once on a quiet machine.
    pollfd end{ends, POLLIN, 0};
    EXPECT_EQ(::poll(&end, 1, 60000), 1) << "waited 60 s for the group's other process to end";
    ::close(ends);
}

} // namespace
