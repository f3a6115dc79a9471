// A converter run against the console stub: the child gets its arguments as
// they are and /dev/null as input, both output streams reach the judge, and
// every way a child can end or fail to start, with no child left behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>

#include "RecordingView.h"
#include "StubSupport.h"
#include "core/ChildProcess.h"
#include "tools/convertershared/ConversionRun.h"
#include "tools/zentasconverter/ConsoleJudge.h"

namespace {

using tools::convertershared::ConversionRun;

// The stub ends in milliseconds on a quiet machine.
constexpr auto kEndLimit = std::chrono::seconds(60);

// Runs step until it says done; a failure after the limit names what was
// waited for.
::testing::AssertionResult Until(const std::string& what, const std::function<bool()>& step) {
    const auto until = std::chrono::steady_clock::now() + kEndLimit;
    while (!step()) {
        if (std::chrono::steady_clock::now() > until)
            return ::testing::AssertionFailure() << "waited " << kEndLimit.count() << " s for " << what;
        usleep(1000);
    }
    return ::testing::AssertionSuccess();
}

class ConversionRunTest : public ::testing::Test {
  protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorix-conversionrun-" + std::to_string(getpid()));
    std::string record = (folder / "record.txt").string();
    RecordingView view;

    ConversionRunTest() { std::filesystem::create_directories(folder); }
    ~ConversionRunTest() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<ConversionRun> NewRun() {
        return std::make_unique<ConversionRun>(std::make_unique<tools::zentasconverter::ConsoleJudge>(),
                                               view);
    }
    bool Convert(const std::vector<std::string>& arguments = {"file.zen", "d", "a"}) {
        auto run = NewRun();
        if (!run->Start(QUORIX_CONSOLE_STUB, arguments))
            return false;
        // Passes until the run ends; the waits are the child's own time.
        EXPECT_TRUE(Until("the console stub's run to end", [&] { return run->Pass(); }));
        return run->Succeeded();
    }
};

bool Reaped(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

TEST_F(ConversionRunTest, TheArgumentsReachTheChildAsTheyAreWithNothingOnItsInput) {
    const std::string path = "/tmp/my data; $(touch pwned) `id` 'q' \"d\" & | > *.zen";
    StubScript script("STATUS: Export done.\\n", "exit:0", record);
    EXPECT_TRUE(Convert({path, "d", "a"}));
    const auto lines = RecordLines(record);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{path, "d", "a", "stdin at end"}));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(ConversionRunTest, TheEndOfTheChildAndItsOutputDecideTogether) {
    struct Case {
        const char* output;
        const char* end;
        bool success;
    } cases[] = {
        {"STATUS: Opening Datalogger Session...\\n|STATUS: Export done.\\n", "exit:0", true},
        {"STATUS: Export done.\\n", "exit:1", true}, // the exit code is not consulted
        {"STATUS: Export done.\\n", "signal:9", false},
        {"STATUS: Export done.\\n", "signal:15", false},
        {"", "exit:0", false},
        {"2>ERROR: fopen failed.\\n", "exit:1", false}, // standard error shares the pipe
        {"2>STATUS: Export done.\\n", "exit:0", true},
        {"ERROR: Operation failed!\\n|STATUS: Export done.\\n", "exit:0", true},
    };
    for (const Case& c : cases) {
        StubScript script(c.output, c.end);
        EXPECT_EQ(Convert(), c.success) << c.output << " " << c.end;
    }
}

TEST_F(ConversionRunTest, TheLastWordsOfTheChildAreReadAfterItEnded) {
    // The whole output is waiting when the pass sees the end: the error
    // chunk does not end that pass, so done is still read.
    std::string big(tools::convertershared::kChunkBytes, 'x');
    StubScript script("ERROR: Operation failed!\\n" + big + "STATUS: Export done.\\n", "exit:0");
    EXPECT_TRUE(Convert());
    EXPECT_EQ(view.progress.back(), 100);
}

TEST_F(ConversionRunTest, AMissingProgramIsNotStarted) {
    ConversionRun run(std::make_unique<tools::zentasconverter::ConsoleJudge>(), view);
    EXPECT_FALSE(run.Start((folder / "Zentas_DL_File_Converter").string(), {}));
    EXPECT_TRUE(run.Ended());
    EXPECT_FALSE(run.Succeeded());
    platform::ChildProcess child;
    EXPECT_EQ(child.Start((folder / "missing").string(), {}), ENOENT);
    EXPECT_FALSE(child.Started());
}

TEST_F(ConversionRunTest, APipeThatCannotBeMadeStartsNothing) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    platform::ChildProcess child;
    const int error = child.Start(QUORIX_CONSOLE_STUB, {});
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(error, EMFILE);
    EXPECT_FALSE(child.Started());
}

TEST_F(ConversionRunTest, AWaitThatFailsEndsTheRunAsFailed) {
    // With SIGCHLD ignored the system reaps the child itself: the wait fails.
    struct sigaction ignore {
    }, saved{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &saved);
    StubScript script("STATUS: Export done.\\n", "exit:0");
    const bool succeeded = Convert();
    sigaction(SIGCHLD, &saved, nullptr);
    EXPECT_FALSE(succeeded);
}

TEST_F(ConversionRunTest, AChildStillRunningIsEndedWithItsRun) {
    StubScript script("STATUS: Opening Datalogger Session...\\n", "hang", record);
    auto run = NewRun();
    ASSERT_TRUE(run->Start(QUORIX_CONSOLE_STUB, {}));
    ASSERT_TRUE(Until("the child's first status", [&] {
        EXPECT_FALSE(run->Pass());
        return !view.statuses.empty();
    }));
    const pid_t pid = std::stoi(RecordLines(record).at(0));
    EXPECT_FALSE(Reaped(pid));
    run.reset();
    EXPECT_TRUE(Reaped(pid));
}

} // namespace
