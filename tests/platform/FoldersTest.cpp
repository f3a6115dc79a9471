/*
 * Tests how the platform layer finds the home, documents and settings folders, and what stands at
 * a path. The folders come from the environment, then from a user-dirs.dirs file, then from the
 * password database through a lookup that ScopedAccountHome replaces. ScopedEnv changes one
 * variable for a scope, and nested instances restore the values in reverse order. The file also
 * checks the wildcard file finder and the application object that AfxGetApp reports.
 */
#include "core/Folders.h"
#include "core/FileFind.h"
#include "core/TextFile.h"
#include "core/UserDirs.h"
#include "core/WinApp.h"

#include "ScopedAccountHome.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sets or clears an environment variable for the scope.
class ScopedEnv {
  public:
    // The old value is copied into old_ before setenv runs, because setenv may invalidate the
    // string that getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value unsets the variable, so the tests can tell an unset variable from one set
        // to an empty string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Destructors run in reverse order of declaration, so a later ScopedEnv on the same name, such
    // as noHome after home, is undone first and the original value comes back last.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; every caller passes a string
    // literal.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Folders, KnownFoldersFromXdgThenHomeThenNothing) {
    ScopedAccountHome account("/acct");
    ScopedEnv home("HOME", "/h");
    {
        ScopedEnv docs("XDG_DOCUMENTS_DIR", "/d");
        ScopedEnv config("XDG_CONFIG_HOME", "/c");
        EXPECT_EQ(platform::DocumentsFolder(), "/d");
        EXPECT_EQ(platform::SettingsBaseFolder(), "/c");
    }
    // An empty XDG_DOCUMENTS_DIR counts as unset, so the folder falls back to $HOME/Documents.
    ScopedEnv docs("XDG_DOCUMENTS_DIR", "");
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(platform::DocumentsFolder(), "/h/Documents");
    EXPECT_EQ(platform::SettingsBaseFolder(), "/h/.config");
    ScopedEnv noHome("HOME", nullptr);
    // Without this, the account home "/acct" set at the top would still give a folder once HOME is
    // gone.
    account.Set(nullptr);
    EXPECT_EQ(platform::DocumentsFolder(), std::nullopt);
    EXPECT_EQ(platform::SettingsBaseFolder(), std::nullopt);
}

// A service or an "env -i" start has no usable HOME: the home is the one the
// password database names for the user, when it is an absolute path.
TEST(Folders, WithoutAUsableHomeTheAccountsHomeIsTaken) {
    ScopedEnv docs("XDG_DOCUMENTS_DIR", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedAccountHome account;
    // An unset, empty or relative HOME is unusable in each case, so the password database's home
    // is used instead.
    for (const char* home : {static_cast<const char*>(nullptr), "", "h", "./h"}) {
        SCOPED_TRACE(home ? home : "(unset)");
        ScopedEnv homeEnv("HOME", home);
        account.Set("/acct");
        EXPECT_EQ(platform::HomeFolder(), "/acct");
        EXPECT_EQ(platform::DocumentsFolder(), "/acct/Documents");
        EXPECT_EQ(platform::SettingsBaseFolder(), "/acct/.config");
        // A database home that is missing, empty or relative ("acct") gives no folder at all.
        for (const char* none : {static_cast<const char*>(nullptr), "", "acct"}) {
            account.Set(none);
            EXPECT_EQ(platform::HomeFolder(), std::nullopt);
            EXPECT_EQ(platform::DocumentsFolder(), std::nullopt);
            EXPECT_EQ(platform::SettingsBaseFolder(), std::nullopt);
        }
    }
    // The real database, for whoever runs this.
    platform::SetAccountHomeLookup(nullptr);
    ScopedEnv noHome("HOME", nullptr);
    // The expected value is taken from getpwuid itself, so the check holds for any user who runs
    // it.
    const passwd* user = ::getpwuid(::getuid());
    EXPECT_EQ(platform::HomeFolder(), user && user->pw_dir && user->pw_dir[0] == '/'
                                          ? std::optional<std::string>(user->pw_dir)
                                          : std::nullopt);
}

// A relative folder would move with the current directory, which the program
// changes: it is ignored, as if the variable were not set. A relative home
// is no home.
TEST(Folders, ARelativeFolderFromTheEnvironmentIsIgnored) {
    ScopedAccountHome noAccountHome;
    // " /c" begins with a blank and "~/c" is not expanded, so neither counts as an absolute path.
    for (const char* relative : {"c", "./c", "../c", "~/c", " /c"}) {
        SCOPED_TRACE(relative);
        ScopedEnv home("HOME", "/h");
        ScopedEnv docs("XDG_DOCUMENTS_DIR", relative);
        ScopedEnv config("XDG_CONFIG_HOME", relative);
        EXPECT_EQ(platform::DocumentsFolder(), "/h/Documents");
        EXPECT_EQ(platform::SettingsBaseFolder(), "/h/.config");
        // The account lookup names no home here, so a relative HOME leaves no fallback and both
        // folders are absent.
        ScopedEnv relativeHome("HOME", relative);
        EXPECT_EQ(platform::DocumentsFolder(), std::nullopt);
        EXPECT_EQ(platform::SettingsBaseFolder(), std::nullopt);
    }
}

// The documents folder as the desktop names it: $XDG_DOCUMENTS_DIR, else the
// settings base folder's user-dirs.dirs, else $HOME/Documents.
TEST(Folders, TheDocumentsFolderIsTheOneTheDesktopNames) {
    TempFolder home;
    // A temporary HOME with XDG_CONFIG_HOME unset makes the lookup read
    // home/.config/user-dirs.dirs.
    ScopedEnv homeEnv("HOME", home.str().c_str());
    ScopedEnv docs("XDG_DOCUMENTS_DIR", nullptr);
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ASSERT_TRUE(std::filesystem::create_directory(home / ".config"));
    const std::string userDirs = home / ".config/user-dirs.dirs";
    EXPECT_EQ(platform::DocumentsFolder(), home / "Documents") << "no user-dirs.dirs";
    // "$HOME" inside the value expands to the HOME variable, which gives home/Dokumente.
    ASSERT_TRUE(textfile::WriteFileAtomic(userDirs, "# written by the desktop\n"
                                                    "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                    "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
    EXPECT_EQ(platform::DocumentsFolder(), home / "Dokumente");
    {
        // The environment variable wins over the file.
        ScopedEnv set("XDG_DOCUMENTS_DIR", "/d");
        EXPECT_EQ(platform::DocumentsFolder(), "/d");
    }
    // The settings base folder holds the file.
    TempFolder other;
    // An unquoted value with a CR LF ending, placed in the folder that XDG_CONFIG_HOME names
    // instead of $HOME/.config.
    ASSERT_TRUE(textfile::WriteFileAtomic(other / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=$HOME/Docs\r\n"));
    {
        ScopedEnv otherConfig("XDG_CONFIG_HOME", other.str().c_str());
        // $HOME still expands to HOME, not to the settings folder that holds the file.
        EXPECT_EQ(platform::DocumentsFolder(), home / "Docs");
    }
    // Read through a link, as a file kept elsewhere is linked in.
    const std::string kept = home / "kept-user-dirs";
    std::filesystem::rename(userDirs, kept);
    // The file is moved and a symbolic link is put in its place; the result must be the same as
    // before the move.
    std::filesystem::create_symlink(kept, userDirs);
    EXPECT_EQ(platform::DocumentsFolder(), home / "Dokumente");
    std::filesystem::remove(userDirs);
    // A file that names no documents folder, or is no file, leaves $HOME/Documents.
    ASSERT_TRUE(textfile::WriteFileAtomic(userDirs, "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"));
    EXPECT_EQ(platform::DocumentsFolder(), home / "Documents");
    std::filesystem::remove(userDirs);
    // A FIFO blocks a reader until a writer opens it, so this test only finishes if the lookup
    // gives up on the FIFO and falls back.
    ASSERT_EQ(mkfifo(userDirs.c_str(), 0600), 0);
    EXPECT_EQ(platform::DocumentsFolder(), home / "Documents") << "a FIFO is not waited on";
}

// UserDirFromText takes the file text, the variable name and the home that $HOME stands for.
// Covered cases: the ${HOME} form, a trailing comment, escaped quotes and CR LF endings. A later
// relative line does not override an earlier valid one. $HOMEDIR is not $HOME.
TEST(Folders, TheLinesOfUserDirs) {
    const struct {
        const char* text;
        std::optional<std::string> folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/h/Dokumente"},
        // CR LF lines, as a file edited on Windows has them: the CR ends the value.
        {"XDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\r\n", "/h/Meine Dokumente"},
        {"XDG_DOCUMENTS_DIR=$HOME/Docs\r\n", "/h/Docs"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\nXDG_DOCUMENTS_DIR=$HOME\r\nXDG_MUSIC_DIR=$HOME/Music\r\n",
         "/h"},
        {"XDG_DOCUMENTS_DIR=/srv/docs\r\n", "/srv/docs"},
        {"  XDG_DOCUMENTS_DIR=\"${HOME}/Docs\"", "/h/Docs"},
        {"XDG_DOCUMENTS_DIR=$HOME/Docs # comment", "/h/Docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/h"},
        {"XDG_DOCUMENTS_DIR=\"/srv/\\\"q\\\" docs\"", "/srv/\"q\" docs"},
        // The last line that names a folder counts.
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/h/b"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"docs\"\n", "/h/a"},
        // No folder: a comment, another variable, a relative folder, another variable's folder.
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEDIR/Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$USER/Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::UserDirFromText(c.text, "XDG_DOCUMENTS_DIR", "/h"), c.folder) << c.text;
}

// No doubled slash after the root, and an empty base gives the bare name.
TEST(Folders, JoinPath) {
    EXPECT_EQ(platform::JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(platform::JoinPath("/", "b"), "/b");
    EXPECT_EQ(platform::JoinPath("", "b"), "b");
}

// Links are not followed: "link" reports SymbolicLink with size 0, not the target file's 3, and
// "dangling" is still a link. Only files report a size.
TEST(Folders, EntryAtNamesWhatStandsAtAPathWithoutFollowingALink) {
    TempFolder dir;
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "file", "abc"));
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "empty", ""));
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "file", dir / "link");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    // Binding a Unix-domain socket to a path creates a socket entry in the folder.
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket";
    // sun_path is a fixed array, and the zero-filled address keeps the copied path terminated only
    // if it is shorter than the array.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    using platform::EntryKind;
    const struct {
        std::string path;
        EntryKind kind;
        std::int64_t size;
    } cases[] = {
        {dir / "file", EntryKind::File, 3},
        {dir / "empty", EntryKind::File, 0},
        {dir / "folder", EntryKind::Folder, 0},
        {dir / "fifo", EntryKind::Fifo, 0},
        {dir / "link", EntryKind::SymbolicLink, 0},
        {dir / "dangling", EntryKind::SymbolicLink, 0},
        {socketPath, EntryKind::Socket, 0},
        {"/dev/null", EntryKind::Device, 0},
        {dir / "missing", EntryKind::None, 0},
        {dir / "file/below", EntryKind::None, 0},
        {"", EntryKind::None, 0},
    };
    for (const auto& c : cases) {
        const platform::Entry entry = platform::EntryAt(c.path);
        EXPECT_EQ(entry.kind, c.kind) << c.path;
        EXPECT_EQ(entry.size, c.size) << c.path;
    }
    ::close(socketFd);
}

TEST(FileFind, WildcardsMatchWithoutCaseInNameOrder) {
    TempFolder dir;
    for (const char* name : {"b.csv", "A.CSV", "c.txt", "noext"})
        textfile::WriteFileAtomic(dir / name, "12");
    std::filesystem::create_directory(dir.path / "Sub");
    auto list = [&](const std::string& spec) {
        std::vector<std::string> names;
        CFileFind finder;
        // FindFile only starts the search; each FindNextFile makes the next match current and
        // returns whether another follows, so the body reads the entry after the call.
        for (BOOL more = finder.FindFile((dir / spec).c_str()); more;) {
            more = finder.FindNextFile();
            names.push_back(finder.GetFileName() + (finder.IsDirectory() ? "/" : ""));
        }
        return names;
    };
    // "*.*" also matches names without a dot, folders, "." and "..". The names are sorted without
    // regard to case, so A.CSV comes before b.csv.
    EXPECT_EQ(list("*.*"),
              (std::vector<std::string>{"./", "../", "A.CSV", "b.csv", "c.txt", "noext", "Sub/"}));
    EXPECT_EQ(list("*.csv"), (std::vector<std::string>{"A.CSV", "b.csv"}));
    EXPECT_EQ(list("?.TXT"), (std::vector<std::string>{"c.txt"}));
    // ".*" matches an empty extension, so "noext" is found.
    EXPECT_EQ(list("noext.*"), (std::vector<std::string>{"noext"}));
    EXPECT_EQ(list("b.csv"), (std::vector<std::string>{"b.csv"}));
    EXPECT_EQ(list("missing"), (std::vector<std::string>{}));

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((dir / "c.txt").c_str()));
    // It returns FALSE because nothing follows, yet it has still made c.txt the current entry.
    EXPECT_FALSE(finder.FindNextFile()); // the only entry
    EXPECT_EQ(finder.GetFilePath(), dir / "c.txt");
    EXPECT_EQ(finder.GetLength(), 2u);
    EXPECT_FALSE(finder.IsDots());
    EXPECT_GT(finder.GetLastWriteTime(), 0);
    // A folder that does not exist gives no search at all.
    EXPECT_FALSE(CFileFind().FindFile((dir / "none/*.*").c_str()));
}

// AfxGetApp reports the most recently constructed CWinApp that is still alive, and null once none
// is alive.
TEST(WinApp, NewestLiveApplicationObjectIsCurrent) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    auto first = std::make_unique<CWinApp>();
    {
        CWinApp second;
        EXPECT_EQ(AfxGetApp(), &second);
        // Destroying the older object leaves the newer one current.
        first.reset(); // destroyed out of order
        EXPECT_EQ(AfxGetApp(), &second);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

} // namespace
