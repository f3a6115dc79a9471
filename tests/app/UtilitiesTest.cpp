/*
 * Checks the app's path and timing helpers against a temporary tree kept by AppFixture under root.
 * CreateDirectoryPath returns TRUE whenever a directory exists at the path afterwards, and FALSE
 * for an empty path or when a file blocks it. WaitMicroseconds is checked twice: once through a
 * recording ManualClock, and once against the real clock.
 */
#include "AppFixture.h"

#include "core/Clock.h"
#include "testsupport/ManualClock.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class Utilities : public AppFixture {};

TEST_F(Utilities, CreateDirectoryPathMakesEveryMissingLevel) {
    // The call is made three times: on a fresh nested path, on the same path again, and on a path
    // with a trailing slash. Each call must succeed.
    EXPECT_TRUE(app::CLumaqAppApp::CreateDirectoryPath(root / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    EXPECT_TRUE(app::CLumaqAppApp::CreateDirectoryPath(root / "a/b/c")); // already there
    EXPECT_TRUE(app::CLumaqAppApp::CreateDirectoryPath(root / "t/"));
    EXPECT_TRUE(fs::is_directory(root / "t"));
    // relative to the current directory, the first level included
    EXPECT_TRUE(app::CLumaqAppApp::CreateDirectoryPath("data"));
    // These relative checks need the current directory to be appFolder, since the result is looked
    // for there.
    EXPECT_TRUE(app::CLumaqAppApp::CreateDirectoryPath("rel/x/y"));
    EXPECT_TRUE(fs::is_directory(appFolder + "/rel/x/y"));
    EXPECT_FALSE(app::CLumaqAppApp::CreateDirectoryPath(""));
}

TEST_F(Utilities, CreateDirectoryPathFailsQuietlyWhereAFileIsInTheWay) {
    ASSERT_TRUE(textfile::WriteFileAtomic(root / "file", "x"));
    // A regular file at the target, or at one of its parents, makes the call fail, and the file is
    // left in place.
    EXPECT_FALSE(app::CLumaqAppApp::CreateDirectoryPath(root / "file"));
    EXPECT_FALSE(app::CLumaqAppApp::CreateDirectoryPath(root / "file/sub"));
    EXPECT_TRUE(fs::is_regular_file(root / "file"));
}

TEST_F(Utilities, CreateDirectoryPathTakesAReadOnlyFolderAsAFolder) {
    fs::create_directory(root / "ro");
    ::chmod((root / "ro").c_str(), 0555);
    // A folder without write permission still counts as an existing directory. Permission is put
    // back so the fixture can delete the tree.
    EXPECT_TRUE(app::CLumaqAppApp::CreateDirectoryPath(root / "ro"));
    ::chmod((root / "ro").c_str(), 0755);
}

TEST(Timing, WaitMicrosecondsBusyWaitsOnTheClock) {
    platform::ManualClock clock;
    platform::ScopedClock scoped(clock);
    app::CLumaqAppApp::WaitMicroseconds(250);
    app::CLumaqAppApp::WaitMicroseconds(0);
    // While the scoped clock is installed, each wait is recorded as a busy wait. The all-ones
    // request is capped at kLongestWaitMicroseconds.
    app::CLumaqAppApp::WaitMicroseconds(~std::uint64_t(0));
    using W = platform::ManualClock::Wait;
    EXPECT_EQ(clock.Waits(),
              (std::vector<W>{{W::BusyWait, 250},
                              {W::BusyWait, 0},
                              {W::BusyWait, std::int64_t(app::CLumaqAppApp::kLongestWaitMicroseconds)}}));
}

TEST(Timing, RealWaitLastsAtLeastItsLength) {
    // This test uses no ManualClock, so it measures the real clock and only checks a lower bound.
    const std::int64_t start = app::GetMicroseconds();
    app::CLumaqAppApp::WaitMicroseconds(2000);
    EXPECT_GE(app::GetMicroseconds() - start, 2000);
}

} // namespace
