#include "core/Profile.h"
#include "core/TextFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::string WriteIni(const TempFolder& dir, const std::string& text) {
    const std::string path = dir / "test.ini";
    EXPECT_TRUE(textfile::WriteFileAtomic(path, text));
    return path;
}

TEST(Profile, StringReadingFollowsTheWindowsRules) {
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        const char* defaultValue;
        unsigned size;
        std::string expected;
    } cases[] = {
        // names without regard to case, blanks trimmed around names and values
        {"[Config]\r\nGageName=RVK\r\n", "CONFIG", "gagename", "d", 50, "RVK"},
        {"  [ CONFIG ]  \nKey  =  two words  \n", "config", " Key ", "d", 50, "two words"},
        // one pair of quotes removed, blanks inside them kept
        {"[S]\nK=\"  quoted  \"\n", "S", "K", "d", 50, "  quoted  "},
        {"[S]\nK='single'\n", "S", "K", "d", 50, "single"},
        {"[S]\nK=\"\"x\"\"\n", "S", "K", "d", 50, "\"x\""},
        {"[S]\nK=\"open\n", "S", "K", "d", 50, "\"open"},
        {"[S]\nK=\"\n", "S", "K", "d", 50, "\""},
        // the default only for a missing key; an empty value stays empty
        {"[S]\nK=\n", "S", "K", "d", 50, ""},
        {"[S]\nOther=1\n", "S", "K", "default  ", 50, "default"},
        {"[T]\nK=1\n", "S", "K", "d", 50, "d"},
        {"[S]\nK\n", "S", "K", "d", 50, "d"},
        {"[S]\n;K=comment\n", "S", "K", "d", 50, "d"},
        // cut to the buffer size less one, the default as well
        {"[S]\nK=abcdef\n", "S", "K", "d", 4, "abc"},
        {"", "S", "K", "defaults", 4, "def"},
        {"[S]\nK=abcdef\n", "S", "K", "d", 1, ""},
        // the first section of a name and its first key count
        {"[A]\nk=1\nk=2\n[a]\nk=3\nj=4\n", "A", "K", "d", 50, "1"},
        {"[A]\nk=1\n[A]\nj=4\n", "A", "j", "d", 50, "d"},
        // the value runs to the end of the line, "=" and ";" included
        {"[S]\nK=a=b ; c\n", "S", "K", "d", 50, "a=b ; c"},
        // a header without "]" is no header; its lines stay in the section before
        {"[S\nK=v\n", "S", "K", "d", 50, "d"},
        {"[S]\n[broken\nK=v\n", "S", "K", "d", 50, "v"},
        // keys before any section belong to none
        {"K=v\n[S]\n", "S", "K", "d", 50, "d"},
        // byte-order mark, CR LF and LF, binary bytes
        {"\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", "d", 50, "v"},
        {"[S]\nK=\x01\xFF\xFE\n", "S", "K", "d", 50, "\x01\xFF\xFE"},
        {"[S]\nK=v", "S", "K", "d", 50, "v"},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        const std::string path = WriteIni(dir, c.file);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.defaultValue, c.size, path.c_str()).Str(),
                  c.expected)
            << c.file;
        char buffer[64];
        std::memset(buffer, 'X', sizeof buffer);
        const DWORD n =
            GetPrivateProfileString(c.section, c.key, c.defaultValue, buffer, c.size, path.c_str());
        EXPECT_EQ(std::string(buffer, n), c.expected) << c.file;
        EXPECT_EQ(buffer[n], '\0') << c.file;
    }
}

TEST(Profile, MissingFileGivesTheDefault) {
    TempFolder dir;
    const std::string path = dir / "none.ini";
    EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", 50, path.c_str()).Str(), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 17, path.c_str()), 17u);
}

TEST(Profile, LongLinesAreCutWithoutHarm) {
    TempFolder dir;
    const std::string path =
        WriteIni(dir, "[S]\nK=" + std::string(100000, 'v') + "\n[" + std::string(70000, 's'));
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", 512, path.c_str()).Str(), std::string(511, 'v'));
}

TEST(Profile, IntegersFromLeadingDigitsWithSignAndSaturation) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"+5", 5},
        {"12abc", 12},
        {"3 4", 3},
        {"abc", 0},
        {"0x10", 0},
        {"- 3", 0},
        {"\"42\"", 42},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        const std::string path = WriteIni(dir, std::string("[S]\nN=") + c.value + "\n");
        EXPECT_EQ(int(GetPrivateProfileInt("S", "n", 99, path.c_str())), c.expected) << c.value;
    }
    // missing and empty values give the default
    const std::string path = WriteIni(dir, "[S]\nEmpty=\nBlank=   \n");
    EXPECT_EQ(int(GetPrivateProfileInt("S", "Empty", -5, path.c_str())), -5);
    EXPECT_EQ(int(GetPrivateProfileInt("S", "Blank", -5, path.c_str())), -5);
    EXPECT_EQ(int(GetPrivateProfileInt("S", "Missing", -5, path.c_str())), -5);
}

TEST(Profile, WriteReplacesOneKeyInPlaceAndKeepsEveryOtherLine) {
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        // in place, other lines and comments kept, LF lines written with CR LF
        {"; settings\n[CONFIG]\nHostDirPath=old\nMediaType=SD\n\n[Language]\nDefault=ENU\n", "config",
         "HostDirPath", "/new/path",
         "; "
         "settings\r\n[CONFIG]\r\nHostDirPath=/new/"
         "path\r\nMediaType=SD\r\n\r\n[Language]\r\nDefault=ENU\r\n"},
        // only the first matching key of the first matching section
        {"[A]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\n", "A", "K", "9", "[A]\r\nK=9\r\nk=2\r\n[A]\r\nk=3\r\n"},
        // a new key goes after the section's last filled line
        {"[CONFIG]\r\nMediaType=SD\r\n\r\n[Language]\r\nDefault=ENU\r\n", "CONFIG", "DownloadDirPath", "/fw",
         "[CONFIG]\r\nMediaType=SD\r\nDownloadDirPath=/fw\r\n\r\n[Language]\r\nDefault=ENU\r\n"},
        {"[Empty]\r\n[Other]\r\nx=1\r\n", "Empty", "K", "v", "[Empty]\r\nK=v\r\n[Other]\r\nx=1\r\n"},
        // a missing section is added at the end
        {"[CONFIG]\r\nMediaType=SD", "Language", "Default", "FRA",
         "[CONFIG]\r\nMediaType=SD\r\n[Language]\r\nDefault=FRA\r\n"},
        // the byte-order mark stays and does not hide the first section
        {"\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "2", "\xEF\xBB\xBF[S]\r\nK=2\r\n"},
        // an empty value is written as such
        {"[S]\r\nK=1\r\n", "S", "K", "", "[S]\r\nK=\r\n"},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        const std::string path = WriteIni(dir, c.before);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path.c_str())) << c.before;
        EXPECT_EQ(textfile::ReadAll(path), c.after) << c.before;
    }
}

TEST(Profile, WriteCreatesAMissingFile) {
    TempFolder dir;
    const std::string path = dir / "Settings.ini";
    ASSERT_TRUE(WritePrivateProfileString("Language", "Default", "DEU", path.c_str()));
    EXPECT_EQ(textfile::ReadAll(path), "[Language]\r\nDefault=DEU\r\n");
    EXPECT_EQ(GetPrivateProfileString("language", "default", "ENU", 50, path.c_str()).Str(), "DEU");
}

TEST(Profile, WriteRefusesWhatWouldBreakTheFile) {
    TempFolder dir;
    const std::string path = WriteIni(dir, "[S]\r\nK=1\r\n");
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "a\r\n[Evil]\r\nx=1", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", "K=x", "1", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S]x", "K", "1", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", "", "1", path.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", nullptr, "1", path.c_str()));
    EXPECT_EQ(textfile::ReadAll(path), "[S]\r\nK=1\r\n");
    // a folder that does not exist
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", (dir / "missing/Settings.ini").c_str()));
}

// A Settings.ini that is a FIFO, a link to /dev/zero or far too long reads
// as missing at once and is never rewritten.
TEST(Profile, SpecialOrHugeFilesReadAsMissingAndAreNotWritten) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path / "zero.ini");
    std::filesystem::create_symlink(dir.path / "nowhere.ini", dir.path / "dangling.ini");
    const std::string huge = "[S]\nK=v\n" + std::string(platform::kMaxIniFileBytes, ';');
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "huge.ini", huge));
    for (const char* name : {"fifo.ini", "zero.ini", "dangling.ini", "huge.ini"}) {
        const std::string path = dir / name;
        EXPECT_EQ(GetPrivateProfileString("S", "K", "dflt", 64, path.c_str()), "dflt") << name;
        EXPECT_FALSE(WritePrivateProfileString("S", "K", "new", path.c_str())) << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path / "fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path / "zero.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path / "dangling.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "nowhere.ini"));
    EXPECT_EQ(std::filesystem::file_size(dir.path / "huge.ini"), huge.size());
}

} // namespace
