#include "core/Folders.h"
#include "core/FileFind.h"
#include "core/TextFile.h"
#include "core/WinApp.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets or clears an environment variable for the scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Folders, KnownFoldersFromXdgThenHomeThenNothing) {
    ScopedEnv home("HOME", "/h");
    {
        ScopedEnv docs("XDG_DOCUMENTS_DIR", "/d");
        ScopedEnv config("XDG_CONFIG_HOME", "/c");
        EXPECT_EQ(platform::DocumentsFolder(), "/d");
        EXPECT_EQ(platform::SettingsBaseFolder(), "/c");
    }
    ScopedEnv docs("XDG_DOCUMENTS_DIR", "");
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(platform::DocumentsFolder(), "/h/Documents");
    EXPECT_EQ(platform::SettingsBaseFolder(), "/h/.config");
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(platform::DocumentsFolder(), std::nullopt);
    EXPECT_EQ(platform::SettingsBaseFolder(), std::nullopt);
}

TEST(Folders, JoinPath) {
    EXPECT_EQ(platform::JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(platform::JoinPath("/", "b"), "/b");
    EXPECT_EQ(platform::JoinPath("", "b"), "b");
}

TEST(FileFind, WildcardsMatchWithoutCaseInNameOrder) {
    TempFolder dir;
    for (const char* name : {"b.csv", "A.CSV", "c.txt", "noext"})
        textfile::WriteFileAtomic(dir / name, "12");
    std::filesystem::create_directory(dir.path / "Sub");
    auto list = [&](const std::string& spec) {
        std::vector<std::string> names;
        CFileFind finder;
        for (BOOL more = finder.FindFile((dir / spec).c_str()); more;) {
            more = finder.FindNextFile();
            names.push_back(finder.GetFileName() + (finder.IsDirectory() ? "/" : ""));
        }
        return names;
    };
    EXPECT_EQ(list("*.*"),
              (std::vector<std::string>{"./", "../", "A.CSV", "b.csv", "c.txt", "noext", "Sub/"}));
    EXPECT_EQ(list("*.csv"), (std::vector<std::string>{"A.CSV", "b.csv"}));
    EXPECT_EQ(list("?.TXT"), (std::vector<std::string>{"c.txt"}));
    EXPECT_EQ(list("noext.*"), (std::vector<std::string>{"noext"}));
    EXPECT_EQ(list("b.csv"), (std::vector<std::string>{"b.csv"}));
    EXPECT_EQ(list("missing"), (std::vector<std::string>{}));

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((dir / "c.txt").c_str()));
    EXPECT_FALSE(finder.FindNextFile()); // the only entry
    EXPECT_EQ(finder.GetFilePath(), dir / "c.txt");
    EXPECT_EQ(finder.GetLength(), 2u);
    EXPECT_FALSE(finder.IsDots());
    EXPECT_GT(finder.GetLastWriteTime(), 0);
    EXPECT_FALSE(CFileFind().FindFile((dir / "none/*.*").c_str()));
}

TEST(WinApp, NewestLiveApplicationObjectIsCurrent) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    auto first = std::make_unique<CWinApp>();
    {
        CWinApp second;
        EXPECT_EQ(AfxGetApp(), &second);
        first.reset(); // destroyed out of order
        EXPECT_EQ(AfxGetApp(), &second);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

} // namespace
