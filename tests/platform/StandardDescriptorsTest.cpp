// A program started with some of its standard descriptors closed: each
// closed one is opened on /dev/null, an open one is left as it is, and the
// first file the program opens then takes a number above them. In a
// library's caller that closed them, a file written whole keeps off them.
#include "core/StandardDescriptors.h"
#include "core/TextFile.h"
#include "core/WholeFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What descriptor fd is open on, by its /proc link; "closed" when none.
std::string OpenOn(int fd) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    return ec ? "closed" : target.string();
}

} // namespace

TEST(StandardDescriptors, EachClosedOneIsOpenedOnTheNullDevice) {
    const std::vector<std::vector<int>> closedSets = {{}, {0}, {1}, {2}, {0, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : closedSets) {
        std::string which;
        for (int fd : closed)
            which += std::to_string(fd) + " ";
        SCOPED_TRACE("closed: " + which);
        // The report's pipe sits apart from the descriptors under test.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const int readEnd = ::fcntl(pipeEnds[0], F_DUPFD_CLOEXEC, 10);
        const int writeEnd = ::fcntl(pipeEnds[1], F_DUPFD_CLOEXEC, 10);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60); // it takes microseconds: past this the wait for it ends
            std::string expected[3] = {OpenOn(0), OpenOn(1), OpenOn(2)};
            for (int fd : closed) {
                ::close(fd);
                expected[fd] = "/dev/null";
            }
            std::string seen = platform::OpenClosedStandardDescriptors() ? "opened" : "failed";
            for (int fd : {0, 1, 2})
                seen +=
                    OpenOn(fd) == expected[fd] ? " as expected" : " " + std::to_string(fd) + "=" + OpenOn(fd);
            // The program's first file comes above them.
            const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            seen += next > 2 ? " first file above" : " first file at " + std::to_string(next);
            const ssize_t written = ::write(writeEnd, seen.data(), seen.size());
            ::_exit(written == ssize_t(seen.size()) ? 0 : 1);
        }
        ::close(writeEnd);
        std::string seen;
        char buffer[256];
        for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;)
            seen.append(buffer, std::size_t(n));
        ::close(readEnd);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(seen, "opened as expected as expected as expected first file above");
    }
}

// The caller's console closed, the library writes a file: its temporary file
// does not take descriptor 1, so what the caller writes there never lands in
// the saved file.
TEST(StandardDescriptors, AFileWrittenWholeKeepsOffThemInACallerThatClosedThem) {
    TempFolder dir;
    const std::string target = dir / "SAVED.CSV";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60); // it takes microseconds: past this the wait for it ends
        ::close(1);
        platform::WholeFileWriter writer(target);
        if (!writer.Open())
            ::_exit(1);
        const char console[] = "the caller's console line\n";
        const bool consoleWritten = ::write(1, console, sizeof console - 1) > 0;
        ::_exit(writer.Append("whole\r\n") && writer.Commit() && !consoleWritten ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(textfile::ReadAll(target), "whole\r\n");
}
