// The built converter program run as a user runs it: a process of its own in
// the input's folder, its console into a pipe or a file, the signals as a
// shell in the foreground leaves them. What its main adds to the run is seen
// only so: a console into a file under a file size limit, a console no longer
// read (converter ... v | head -c 1000), a console closed, Ctrl-C, SIGTERM or
// SIGHUP while it writes, an output name or file it cannot write.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GridZenFile.h"
#include "OtherUsersFiles.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A run takes well under a second; past this the program is ended (an alarm
// it keeps through exec), so a wait for it ends and the test fails on it.
constexpr unsigned kRunSeconds = 120;

// For StartConverter: the program's standard input, output and error closed,
// as a launcher or a script may start it (converter ... <&- >&- 2>&-).
constexpr int kClosedConsole = -1;

// The program in folder with the arguments, its console (standard output
// and error) on the descriptor, its files no larger than fileSizeLimit; run
// by root, as a user (without root's overrides) when asAUser.
pid_t StartConverter(const fs::path& folder, const std::vector<std::string>& args, int console,
                     rlim_t fileSizeLimit = RLIM_INFINITY, bool asAUser = false) {
    std::vector<std::string> words{QUORIX_CONVERTER_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string where = folder.string();
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    ::alarm(kRunSeconds);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ})
        std::signal(s, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = fileSizeLimit;
    if (::chdir(where.c_str()) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ::_exit(126);
    if (asAUser)
        DropRootsOverridesForPrograms();
    if (console == kClosedConsole) {
        for (int fd : {0, 1, 2})
            ::close(fd);
    } else if (::dup2(console, 1) < 0 || ::dup2(console, 2) < 0) {
        ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// How the program ended, as a shell would tell it.
std::string Ending(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return "not waited for";
    if (WIFSIGNALED(status))
        return std::string("ended by ") + ::strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// Reads from the console pipe until the text has come, or to its end.
std::string ReadUntil(int console, const std::string& text = std::string()) {
    std::string read;
    char buffer[4096];
    while (text.empty() || read.find(text) == std::string::npos) {
        const ssize_t n = ::read(console, buffer, sizeof buffer);
        if (n <= 0)
            break;
        read.append(buffer, std::size_t(n));
    }
    return read;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const fs::path& path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

void Write(const fs::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

const std::string kOpening = "STATUS: Opening Datalogger Session...\n";
const std::string kExporting = "STATUS: Exporting Data Logger File...\n";

// A folder with a long conversion's input (its verbose console far more than
// a pipe holds) and an earlier output of that run.
struct BigRun {
    TempFolder folder;
    fs::path output = folder / "BIG_detailed_output.csv";
    BigRun() {
        WriteGridZenFile(folder / "BIG.zen", 40, false);
        Write(output, "earlier output\r\n");
    }
    // Nothing but the input and the earlier output, as it was.
    void ExpectUntouched() const {
        EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"BIG.zen", "BIG_detailed_output.csv"}));
        EXPECT_EQ(Read(output), "earlier output\r\n");
    }
};

} // namespace

// Ended while it writes, by Ctrl-C, SIGTERM or SIGHUP: the run leaves no part
// of its output and ends as that signal ends it.
TEST(ConverterRun, EndedBySignalWhileItWritesLeavesNoPart) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        BigRun run;
        int console[2];
        ASSERT_EQ(::pipe2(console, O_CLOEXEC), 0); // the program holds only its console end
        const pid_t child = StartConverter(run.folder.path(), {"BIG.zen", "d", "v"}, console[1]);
        ::close(console[1]);
        // The output is begun: the run now waits for its console to be read.
        const std::string lines = ReadUntil(console[0], kExporting);
        EXPECT_EQ(lines.substr(0, kOpening.size() + kExporting.size()), kOpening + kExporting);
        EXPECT_EQ(Names(run.folder.path()).size(), 3u); // its part stands
        ::kill(child, signal);
        EXPECT_EQ(Ending(child), std::string("ended by ") + ::strsignal(signal));
        ::close(console[0]);
        run.ExpectUntouched();
    }
}

// converter BIG.zen d v | head -c 1000: the console's write fails as on a
// full disk, and so does the run.
TEST(ConverterRun, AConsoleNoLongerReadFailsTheRunAndLeavesNoPart) {
    BigRun run;
    int console[2];
    ASSERT_EQ(::pipe2(console, O_CLOEXEC), 0); // the program holds only its console end
    const pid_t child = StartConverter(run.folder.path(), {"BIG.zen", "d", "v"}, console[1]);
    ::close(console[1]);
    std::string head;
    char buffer[1000];
    while (head.size() < sizeof buffer) {
        const ssize_t n = ::read(console[0], buffer, sizeof buffer - head.size());
        if (n <= 0)
            break;
        head.append(buffer, std::size_t(n));
    }
    ::close(console[0]);
    EXPECT_EQ(head.substr(0, kOpening.size() + kExporting.size()), kOpening + kExporting);
    EXPECT_EQ(Ending(child), "exit 1");
    run.ExpectUntouched();
}

// ulimit -f with the console going into a file: the console's write past the
// limit fails the run as a full disk does, never ends the program.
TEST(ConverterRun, AConsoleIntoAFileUnderAFileSizeLimitFailsTheRun) {
    constexpr rlim_t kLimit = 200000;
    BigRun run;
    const TempFolder consoleFolder;
    const fs::path consolePath = consoleFolder / "console.txt";
    const int console = ::open(consolePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(console, 0);
    const pid_t child = StartConverter(run.folder.path(), {"BIG.zen", "d", "v"}, console, kLimit);
    ::close(console);
    EXPECT_EQ(Ending(child), "exit 1");
    run.ExpectUntouched();
    const std::string lines = Read(consolePath);
    EXPECT_EQ(lines.size(), kLimit);
    EXPECT_EQ(lines.substr(0, kOpening.size() + kExporting.size()), kOpening + kExporting);
}

// The output's name and the file at it are checked before the export: a name
// longer than the file system takes, a write-protected file and another
// user's file in a shared folder (sticky, as /tmp), which the user may not
// replace, are outputs that cannot be created, for root too where no one
// may write it; a private output stays private.
TEST(ConverterRun, AnOutputThatCannotBeWrittenIsFoundBeforeTheExport) {
    const std::string kCannotCreate = kOpening + "ERROR: fopen failed.\n";
    const struct {
        const char* what;
        std::string input;
        mode_t earlier; // the mode of an earlier output; 0: none
        std::string console;
        const char* ending;
        mode_t after;      // the output's mode after the run
        bool anotherUsers; // the earlier output and its folder are another user's, the folder sticky
    } cases[] = {
        // The output's name takes "_detailed_output.csv" for ".zen": 256 characters.
        {"a 240-character input name", std::string(236, 'N') + ".zen", 0, kCannotCreate, "exit 1", 0, false},
        {"a write-protected output", "P.zen", 0444, kCannotCreate, "exit 1", 0444, false},
        {"a private output", "P.zen", 0600, kOpening + kExporting + "STATUS: Export done.\n", "exit 0", 0600,
         false},
        {"another user's output in a shared folder", "P.zen", 0666, kCannotCreate, "exit 1", 0666, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.anotherUsers && !CanGiveFilesToAnotherUser())
            continue; // only root can give a file to another user
        TempFolder folder;
        WriteGridZenFile(folder / c.input, 1, false);
        const fs::path output = folder / (c.input.substr(0, c.input.size() - 4) + "_detailed_output.csv");
        if (c.earlier != 0) {
            Write(output, "earlier output\r\n");
            ASSERT_EQ(::chmod(output.c_str(), c.earlier), 0);
        }
        if (c.anotherUsers) {
            ASSERT_EQ(::chown(output.c_str(), kAnotherUser, kAnotherUser), 0);
            ASSERT_EQ(::chown(folder.path().c_str(), kAnotherUser, kAnotherUser), 0);
            ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
        }
        int console[2];
        ASSERT_EQ(::pipe2(console, O_CLOEXEC), 0); // the program holds only its console end
        const pid_t child =
            StartConverter(folder.path(), {c.input, "d", "a"}, console[1], RLIM_INFINITY, c.anotherUsers);
        ::close(console[1]);
        EXPECT_EQ(ReadUntil(console[0]), c.console);
        ::close(console[0]);
        EXPECT_EQ(Ending(child), c.ending);
        EXPECT_EQ(Names(folder.path()).size(), c.earlier != 0 ? 2u : 1u);
        if (c.after != 0) {
            struct stat st {};
            ASSERT_EQ(::stat(output.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, c.after);
        }
        if (std::string(c.ending) == "exit 1" && c.earlier != 0) {
            const std::string kept = Read(output);
            EXPECT_TRUE(kept == "earlier output\r\n") << kept.substr(0, 80);
        }
    }
}

// Started with its standard descriptors closed (converter ... <&- >&- 2>&-),
// the run writes the same output as with a console, its console lines
// going nowhere (verbose too, where every output line is a console line).
TEST(ConverterRun, AClosedConsoleChangesNothingOfTheOutput) {
    for (const char* verbosity : {"a", "v"}) {
        SCOPED_TRACE(verbosity);
        TempFolder folder;
        WriteGridZenFile(folder / "G.zen", 3, false);
        const fs::path output = folder / "G_detailed_output.csv";
        const TempFolder consoleFolder;
        const int console =
            ::open((consoleFolder / "console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(console, 0);
        EXPECT_EQ(Ending(StartConverter(folder.path(), {"G.zen", "d", verbosity}, console)), "exit 0");
        ::close(console);
        const std::string withConsole = Read(output);
        ASSERT_FALSE(withConsole.empty());
        fs::remove(output);
        EXPECT_EQ(Ending(StartConverter(folder.path(), {"G.zen", "d", verbosity}, kClosedConsole)), "exit 0");
        EXPECT_TRUE(Read(output) == withConsole) << Read(output).substr(0, 80);
        EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"G.zen", "G_detailed_output.csv"}));
    }
}
