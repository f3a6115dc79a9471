// A file written whole or not at all: every way a write can fail keeps the
// earlier file and leaves nothing beside it; the process's umask is never
// touched, and the new file gets the mode it sets.
#include "core/WholeFile.h"
#include "core/TextFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::WholeFileError;
using platform::WholeFileWriter;

namespace {

// The bytes as given, through the writer as every writer of the program uses it.
WholeFileError WriteWhole(const std::string& path, std::string_view bytes) {
    WholeFileWriter writer(path);
    if (writer.Open() && writer.Append(bytes))
        writer.Commit();
    return writer.Error();
}

std::size_t Entries(const fs::path& folder) {
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// The error of writing the bytes to the target in a child process whose files
// may not grow past limit bytes (a full disk), the signal of a write past the
// limit left as a process gets it (the library's caller): it must end nothing.
WholeFileError WriteWithFileSizeLimit(const std::string& target, const std::string& bytes, rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60); // a write takes milliseconds: past this the child ends, and so the wait for it
        rlimit rl{};
        ::getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &rl);
        ::_exit(int(WriteWhole(target, bytes)));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return WholeFileError::Create;
    return WholeFileError(WEXITSTATUS(status));
}

TEST(WholeFile, EveryFailureKeepsTheEarlierFileAndLeavesNothingBeside) {
    const std::string big(300 * 1024, 'b');
    const struct {
        const char* what;
        std::function<WholeFileError(const fs::path& folder, const std::string& target)> write;
        WholeFileError error;
    } cases[] = {
        {"a full disk at the first write (buffered: at the commit)",
         [](const fs::path&, const std::string& target) { return WriteWithFileSizeLimit(target, "new", 0); },
         WholeFileError::Write},
        {"a full disk part way",
         [&](const fs::path&, const std::string& target) {
             return WriteWithFileSizeLimit(target, big, 100000);
         },
         WholeFileError::Write},
        {"a folder that takes no new file",
         [](const fs::path& folder, const std::string& target) {
             fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
             const WholeFileError error = WriteWhole(target, "new");
             fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
             return error;
         },
         // root writes anyway: then the file is replaced, which the check below allows for
         ::geteuid() == 0 ? WholeFileError::None : WholeFileError::Create},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string target = (dir.path / "OUT.CSV").string();
        ASSERT_EQ(WriteWhole(target, "earlier"), WholeFileError::None);
        EXPECT_EQ(c.write(dir.path, target), c.error);
        EXPECT_EQ(textfile::ReadAll(target), c.error == WholeFileError::None ? "new" : "earlier");
        EXPECT_EQ(Entries(dir.path), 1u);
    }
    // Nothing can take the place of a folder: the rename fails and the folder stays.
    TempFolder dir;
    fs::create_directories(dir.path / "OUT.CSV" / "inside");
    EXPECT_EQ(WriteWhole((dir.path / "OUT.CSV").string(), "new"), WholeFileError::Rename);
    EXPECT_TRUE(fs::is_directory(dir.path / "OUT.CSV" / "inside"));
    EXPECT_EQ(Entries(dir.path), 1u);
    EXPECT_EQ(WriteWhole("/nonexistent-folder-xyz/OUT.CSV", "new"), WholeFileError::Create);
}

TEST(WholeFile, TheUmaskSetsTheModeAndIsNeverTouched) {
    TempFolder dir;
    for (mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        const mode_t before = ::umask(mask);
        const std::string target = (dir.path / ("M" + std::to_string(mask))).string();
        ASSERT_EQ(WriteWhole(target, "x"), WholeFileError::None);
        EXPECT_EQ(::umask(before), mask);
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    }
}

TEST(WholeFile, WhatWasAppendedReadsBackBeforeTheCommit) {
    TempFolder dir;
    const std::string target = (dir.path / "BACK.BIN").string();
    WholeFileWriter writer(target);
    ASSERT_TRUE(writer.Open());
    std::string bytes;
    for (int i = 0; i < 70000; ++i)
        bytes += char(i * 7);
    ASSERT_TRUE(writer.Append(bytes.substr(0, 10)));
    ASSERT_TRUE(writer.Append(bytes.substr(10)));
    ASSERT_TRUE(writer.Flush());
    std::string back(bytes.size(), '\0');
    ASSERT_EQ(::pread(writer.Descriptor(), back.data(), back.size(), 0), ssize_t(back.size()));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(fs::exists(target));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(textfile::ReadAll(target), bytes);
    EXPECT_EQ(Entries(dir.path), 1u);
}

} // namespace
