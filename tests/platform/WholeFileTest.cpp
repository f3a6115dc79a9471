// A file written whole or not at all: every way a write can fail keeps the
// earlier file and leaves nothing beside it, a process ended by a signal
// included; the process's umask is never touched, the new file gets the
// mode it sets and a replaced file's mode stays.
#include "core/WholeFile.h"
#include "core/Folders.h"
#include "core/PartCleanup.h"
#include "core/TextFile.h"

#include "OtherUsersFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::WholeFileError;
using platform::WholeFileWriter;

namespace {

// No file at the name (for a case's file owner).
constexpr uid_t kNoFile = uid_t(-1);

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

// The target is checked before anything is written, as an open for writing
// in place would find it: a name longer than its file system takes, a file
// the user may not write (root too, where no one may) fail the open; the
// earlier file stays as it was and nothing is left beside it.
TEST(WholeFile, ATargetThatCannotBeWrittenFailsTheOpen) {
    const struct {
        const char* what;
        std::string name;
        mode_t mode; // of an earlier file at the name; 0: none
        int errorNumber;
    } cases[] = {
        {"a name longer than the file system takes", std::string(256, 'N'), 0, ENAMETOOLONG},
        {"a write-protected file", "RO.CSV", 0444, EACCES},
        {"a file only its owner may read", "R.CSV", 0400, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string target = (dir.path / c.name).string();
        if (c.mode != 0) {
            ASSERT_EQ(WriteWhole(target, "earlier"), WholeFileError::None);
            ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        }
        WholeFileWriter writer(target);
        EXPECT_FALSE(writer.Open());
        EXPECT_EQ(writer.Error(), WholeFileError::Create);
        EXPECT_EQ(writer.ErrorNumber(), c.errorNumber);
        EXPECT_EQ(Entries(dir.path), c.mode != 0 ? 1u : 0u);
        if (c.mode != 0) {
            EXPECT_EQ(textfile::ReadAll(target), "earlier");
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, c.mode);
        }
    }
    // The longest name the file system takes is written.
    TempFolder dir;
    EXPECT_EQ(WriteWhole((dir.path / std::string(255, 'N')).string(), "x"), WholeFileError::None);
    EXPECT_EQ(Entries(dir.path), 1u);
}

// The folder is asked what the rename into place will ask, before anything
// is written: may the user put a file under the name there? Where the check
// refuses, the open fails and nothing is written; where it does not, the
// whole write goes through. Another user's file takes root to make, and root
// without its overrides to be seen as a user sees it.
TEST(WholeFile, AFolderThatRefusesTheNameFailsTheCheckAndTheOpen) {
    const bool root = CanGiveFilesToAnotherUser();
    const uid_t me = ::geteuid();
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t fileOwner;   // of a file at the name (0666); kNoFile: none
        bool anotherUsers; // the case needs another user's file or folder
        int refusal;
    } cases[] = {
        {"another user's file in another user's sticky folder", 01777, kAnotherUser, kAnotherUser, true,
         EPERM},
        {"the user's own file there", 01777, kAnotherUser, me, true, 0},
        {"another user's file in the user's own sticky folder", 01777, me, kAnotherUser, true, 0},
        {"nothing at the name of another user's sticky folder", 01777, kAnotherUser, kNoFile, true, 0},
        {"another user's file in a folder that is not sticky", 0777, kAnotherUser, kAnotherUser, true, 0},
        {"a file in a folder the user may not write", 0555, me, me, false, EACCES},
        {"nothing at the name of a folder the user may not write", 0555, me, kNoFile, false, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.anotherUsers && !root)
            continue; // only root can give a file to another user
        TempFolder dir;
        const std::string target = (dir.path / "OUT.CSV").string();
        if (c.fileOwner != kNoFile) {
            ASSERT_EQ(WriteWhole(target, "earlier"), WholeFileError::None);
            ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
            ASSERT_EQ(::chown(target.c_str(), c.fileOwner, c.fileOwner), 0);
        }
        ASSERT_EQ(::chown(dir.path.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(dir.path.c_str(), c.folderMode), 0);
        {
            const WithoutRootsOverrides asAUser;
            EXPECT_EQ(platform::FolderRefusesName(target), c.refusal);
            EXPECT_EQ(platform::CheckWriteTarget(target) == platform::WriteTarget::Refuse, c.refusal != 0);
            WholeFileWriter writer(target);
            if (c.refusal != 0) {
                EXPECT_FALSE(writer.Open());
                EXPECT_EQ(writer.Error(), WholeFileError::Create);
                EXPECT_EQ(writer.ErrorNumber(), c.refusal);
            } else {
                EXPECT_TRUE(writer.Open() && writer.Append("new") && writer.Commit()) << int(writer.Error());
            }
        }
        EXPECT_EQ(textfile::ReadAll(target).value_or("none"), c.refusal == 0           ? "new"
                                                              : c.fileOwner != kNoFile ? "earlier"
                                                                                       : "none");
        EXPECT_EQ(Entries(dir.path), c.refusal != 0 && c.fileOwner == kNoFile ? 0u : 1u);
        // Root, with its overrides, may replace anyone's file.
        if (root && c.refusal == EPERM) {
            EXPECT_EQ(platform::FolderRefusesName(target), 0);
            EXPECT_EQ(WriteWhole(target, "root's"), WholeFileError::None);
        }
    }
}

TEST(WholeFile, AReplacedFileKeepsItsPermissionBits) {
    TempFolder dir;
    const mode_t before = ::umask(022);
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(0755)}) {
        const std::string target = (dir.path / ("M" + std::to_string(mode))).string();
        ASSERT_EQ(WriteWhole(target, "earlier"), WholeFileError::None);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        EXPECT_EQ(WriteWhole(target, "new"), WholeFileError::None);
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode) << std::oct << mode;
        EXPECT_EQ(textfile::ReadAll(target), "new");
    }
    ::umask(before);
}

// The mode comes from what stands at the name when the file takes its place,
// not when the writing began: a file the user made private meanwhile stays
// private, one made readable stays readable, and a file that is gone by then
// is replaced by a new file with the mode any new file gets.
TEST(WholeFile, TheModeIsThatOfTheFileReplacedAtTheCommit) {
    const mode_t before = ::umask(022);
    const struct {
        const char* what;
        mode_t atOpen;    // 0: no file at the name
        mode_t meanwhile; // 0: the file is removed
        mode_t after;
    } cases[] = {
        {"made private while written", 0644, 0600, 0600},
        {"made readable while written", 0600, 0644, 0644},
        {"first made while written", 0, 0600, 0600},
        {"removed while written", 0600, 0, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string target = (dir.path / "OUT.CSV").string();
        if (c.atOpen != 0) {
            ASSERT_EQ(WriteWhole(target, "earlier"), WholeFileError::None);
            ASSERT_EQ(::chmod(target.c_str(), c.atOpen), 0);
        }
        WholeFileWriter writer(target);
        ASSERT_TRUE(writer.Open() && writer.Append("new"));
        if (c.meanwhile == 0) {
            ASSERT_EQ(::unlink(target.c_str()), 0);
        } else {
            if (c.atOpen == 0) {
                ASSERT_EQ(WriteWhole(target, "the user's"), WholeFileError::None);
            }
            ASSERT_EQ(::chmod(target.c_str(), c.meanwhile), 0);
        }
        ASSERT_TRUE(writer.Commit());
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.after) << std::oct << (st.st_mode & 0777);
        EXPECT_EQ(textfile::ReadAll(target), "new");
    }
    ::umask(before);
}

// A process that installed the handler and is ended by one of its signals
// while two writers' temporary files stand (one made on another thread)
// removes both and ends as that signal ends it; the earlier file stays.
// A signal the process ignored before stays ignored.
TEST(WholeFile, AProcessEndedByASignalLeavesNoPart) {
    const struct {
        int signal;
        int ignoredBefore; // 0: none
        int endsBy;
    } cases[] = {
        {SIGINT, 0, SIGINT},   {SIGTERM, 0, SIGTERM}, {SIGHUP, 0, SIGHUP},
        {SIGQUIT, 0, SIGQUIT}, {SIGPIPE, 0, SIGPIPE}, {SIGHUP, SIGHUP, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::strsignal(c.signal));
        TempFolder dir;
        const std::string target = (dir.path / "OUT.CSV").string();
        ASSERT_EQ(WriteWhole(target, "earlier"), WholeFileError::None);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60); // the test ends it within milliseconds; past this the wait for it ends
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore); // SIGQUIT leaves no core file
            for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
                std::signal(s, s == c.ignoredBefore ? SIG_IGN : SIG_DFL);
            platform::RemovePartsOnEndingSignals();
            WholeFileWriter here(target);
            WholeFileWriter there(target);
            std::thread other([&] {
                // The signals go to the main thread: the part of this one is removed from there.
                sigset_t ending;
                sigfillset(&ending);
                pthread_sigmask(SIG_BLOCK, &ending, nullptr);
                if (!there.Open() || !there.Append(std::string(100000, 't')) || !there.Flush())
                    ::_exit(2);
            });
            other.join();
            if (!here.Open() || !here.Append("part") || !here.Flush() || ::write(ready[1], "r", 1) != 1)
                ::_exit(2);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(Entries(dir.path), 3u); // both parts stand
        ::kill(child, c.signal);
        if (c.endsBy != c.signal)
            ::kill(child, c.endsBy);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.endsBy);
        EXPECT_EQ(Entries(dir.path), 1u);
        EXPECT_EQ(textfile::ReadAll(target), "earlier");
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
