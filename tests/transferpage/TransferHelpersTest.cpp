// The plain helpers beside the transfer page: the host folder's records and
// the Type of a CSV file, the list's date text and sort order, the host
// buttons' rules, gauge names that may be saved, saving a download, the
// upload's trace file.
#include "QtTestSupport.h"
#include "core/TextFile.h"
#include "transfer/DownloadedFile.h"
#include "transfer/FileListRules.h"
#include "transfer/HostFolderListing.h"
#include "transfer/TransferOutcome.h"
#include "transfer/UploadTrace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class HelperFolder : public ::testing::Test {
  protected:
    std::string dir = testing_ui::MakeTempFolder("transferhelpers");
    ~HelperFolder() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(textfile::WriteFileAtomic(path, bytes));
        return path;
    }
};

gaugelink::FileListItem Item(const char* name, const char* type = "", std::int64_t time = 0) {
    gaugelink::FileListItem item;
    item.m_strName = name;
    item.m_strType = type;
    item.m_timeModified = time;
    return item;
}

} // namespace

TEST_F(HelperFolder, ListsFilesAndSubFoldersWithTheTypeOfCsvFiles) {
    fs::create_directory(dir + "/old");
    Write("A.CSV", "Filename,Type,File Version,\r\nA,2D,29,\r\n");
    Write("B.BMP", "BM");
    const auto records = transfer::ListHostFolderEntries(dir);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].m_strName, "A.CSV");
    EXPECT_EQ(records[0].m_strType, "2D");
    EXPECT_EQ(records[1].m_strName, "B.BMP");
    EXPECT_EQ(records[1].m_strType, "");
    EXPECT_EQ(records[2].m_strName, "old");
    EXPECT_GT(records[0].m_timeModified, 0);
    EXPECT_TRUE(transfer::ListHostFolderEntries(dir + "/missing").empty());
}

// A data file only read, reached through a link, is listed with its Type
// and first line as the file itself.
TEST_F(HelperFolder, AFileReachedThroughALinkShowsItsType) {
    const std::string target = Write("A.CSV", "Filename,Type,File Version,\r\nA,2D,29,\r\n");
    fs::create_symlink(target, dir + "/L.CSV");
    const auto records = transfer::ListHostFolderEntries(dir);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].m_strName, "L.CSV");
    EXPECT_EQ(records[1].m_strType, "2D");
    EXPECT_EQ(transfer::ReadFirstLine(dir + "/L.CSV"), "Filename,Type,File Version,");
}

TEST_F(HelperFolder, TypeComesFromTheLastTypeColumnOfTheFilenameLine) {
    const struct {
        const char* content;
        const char* type;
    } cases[] = {
        {"Filename,Type,File Version,\r\nA,2D,29,\r\n", "2D"},
        {"FILENAME,TYPE,FILE VERSION,\nA,3D,29,\n", "3D"}, // either case, LF only
        // The last cell counts with or without its closing comma, as the data
        // view reads it; blanks after the last comma are no cell.
        {"Filename,Type\r\nA,2D\r\n", "2D"},
        {"Filename,Type,\r\nA,2D,\r\n", "2D"},
        {"Filename,Type\nA,2D,\n", "2D"},
        {"Filename,Type, \r\nA,2D,\t\r\n", "2D"},
        {"Filename,Type,\r\r\nA,2D,\r\r\n", "2D"}, // a CR left before CR LF
        {"Filename,X,Type\r\nA,1, \r\n", ""},      // a blank tail is no Type
        {"Filename,X,Type,\r\nA,1,,\r\n", ""},
        {"Filename,Type,File Version\nA,NOTES,1\n", "NOTES"},              // the notes file's own lines
        {"Note\r\nMore\r\nFilename,Type,X,\r\nA,BOILER,1,\r\n", "BOILER"}, // the header further down
        {"Filename,Type,Type,X,\r\nA,2D,LINEAR,1,\r\n", "LINEAR"},         // the last Type column
        {"Type,Filename,\r\n2D,A,\r\n", ""},                               // index 0 counts as none
        {"Filename,Type,X,\r\n\r\n", ""},                                  // empty value line
        {"Filename,Type,X,\r\n", ""},                                      // no value line
        {"Filename,Type,X,\r\nA\r\n", ""},                                 // too few values
        {"\r\nFilename,Type,X,\r\nA,2D,1,\r\n", ""},                       // an empty first line
        {"File,Type,\r\nA,2D,\r\n", ""},                                   // a shorter line is compared whole
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transfer::ReadCsvFileType(Write("T.CSV", c.content)), c.type) << c.content;
    EXPECT_EQ(transfer::ReadCsvFileType(dir + "/missing.csv"), "");
}

TEST_F(HelperFolder, TheTypeReadOfSpecialFilesEndsAtOnceAndOfLongOnesWithinTheFirstLines) {
    ASSERT_EQ(::mkfifo((dir + "/F.CSV").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir + "/Z.CSV");
    EXPECT_EQ(transfer::ReadCsvFileType(dir + "/F.CSV"), "");
    EXPECT_EQ(transfer::ReadCsvFileType(dir + "/Z.CSV"), "");
    // A file without the "Filename" line: only its first lines are read.
    EXPECT_EQ(transfer::ReadCsvFileType(Write("L.CSV", "x\n" + std::string(8 << 20, 'y'))), "");
    EXPECT_EQ(
        transfer::ReadCsvFileType(Write("T.CSV", "Filename,Type,Date\nT,2D,x\n" + std::string(1 << 20, 'y'))),
        "2D");
}

TEST(TransferHelpers, HostFolderRules) {
    EXPECT_EQ(transfer::DefaultHostFolder("/home/u", ""), "/home/u/data");
    EXPECT_EQ(transfer::DefaultHostFolder("/home/u", "/srv/x"), "/srv/x");
}

TEST(TransferHelpers, ListDateIsMonthDayAndTwoDigitYearOfTheLocalDate) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(transfer::FormatListDate(0), "1/01/70");
    EXPECT_EQ(transfer::FormatListDate(1577959200), "1/02/20"); // 2020-01-02 10:00 UTC
    EXPECT_EQ(transfer::FormatListDate(4102444800), "1/01/00"); // 2100
    EXPECT_EQ(transfer::FormatListDate(INT64_MAX), "0/00/00");  // beyond the calendar
    setenv("TZ", "America/New_York", 1);
    tzset();
    EXPECT_EQ(transfer::FormatListDate(0), "12/31/69");
    old ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

TEST(TransferHelpers, RowsCompareByNameTypeOrTime) {
    const gaugelink::FileListItem a = Item("abc.csv", "2D", 200), b = Item("ABD.CSV", "linear", 100);
    EXPECT_EQ(transfer::CompareFileListItems(a, b, 0, false), -1);
    EXPECT_EQ(transfer::CompareFileListItems(a, b, 0, true), 1);
    EXPECT_EQ(transfer::CompareFileListItems(a, Item("ABC.CSV"), 0, false), 0); // case ignored
    EXPECT_EQ(transfer::CompareFileListItems(a, b, 1, false), -1);
    EXPECT_EQ(transfer::CompareFileListItems(a, b, 2, false), 1);
    EXPECT_EQ(transfer::CompareFileListItems(a, b, 2, true), -1);
    EXPECT_EQ(transfer::CompareFileListItems(Item("x", "", -1), Item("y", "", 5), 2, false),
              1); // unsigned times
    EXPECT_EQ(transfer::CompareFileListItems(a, b, 3, false), 0);
}

TEST(TransferHelpers, HostButtonsFollowTheSelectedRow) {
    using S = transfer::HostButtonStates;
    // upload, data view, export, import
    const struct {
        gaugelink::FileListItem item;
        S states;
    } cases[] = {
        {Item("A.CSV", "2D"), {true, true, true, false}},
        {Item("a.csv", "LINEAR"), {true, true, true, false}},
        {Item("X.CSV", "SETUP"), {true, false, false, false}},
        {Item("A.CSV", ""), {false, false, false, false}},
        {Item("R.DAT"), {false, false, false, true}},
        {Item("r.dat"), {false, false, false, true}},
        {Item("r.Dat"), {false, false, false, false}},
        {Item(".CSV", "2D"), {false, false, false, false}},
        {Item("S.TXT", "SETUP"), {true, false, false, false}},
        {Item("A.Csv", "2D"), {false, false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transfer::HostButtonsAfterClick(&c.item), c.states)
            << c.item.m_strName << " " << c.item.m_strType;
    EXPECT_EQ(transfer::HostButtonsAfterClick(nullptr), S{});
}

TEST(TransferHelpers, ADownloadIsSavedUnderItsNameInUpperCase) {
    EXPECT_EQ(transfer::DownloadTargetPath("/h", "abc.csv"), "/h/ABC.CSV");
}

TEST_F(HelperFolder, UploadTraceIsTextStartedAnewAndNeverFollowsALink) {
    transfer::UploadTrace trace;
    ASSERT_TRUE(trace.Create(dir));
    trace.Write("\nBefore opening file %s", "/h/A.CSV");
    trace.Write("Waited for Delay of Microseconds = %d\n", 5);
    trace.Close();
    EXPECT_EQ(textfile::ReadAll(dir + "/QuorixDebug.txt"),
              "\r\nBefore opening file /h/A.CSVWaited for Delay of Microseconds = 5\r\n");
    ASSERT_TRUE(trace.Create(dir));
    trace.Write("\nUSB opened");
    trace.Close();
    EXPECT_EQ(textfile::ReadAll(dir + "/QuorixDebug.txt"), "\r\nUSB opened");

    const std::string victim = Write("victim", "keep");
    fs::remove(dir + "/QuorixDebug.txt");
    fs::create_symlink(victim, dir + "/QuorixDebug.txt");
    EXPECT_FALSE(trace.Create(dir));
    trace.Write("\nlost"); // closed: nothing happens
    EXPECT_EQ(textfile::ReadAll(victim), "keep");
    fs::remove(dir + "/QuorixDebug.txt");
    ASSERT_EQ(::mkfifo((dir + "/QuorixDebug.txt").c_str(), 0600), 0);
    EXPECT_FALSE(trace.Create(dir)); // a FIFO without a reader never blocks the upload
    EXPECT_FALSE(trace.Create(""));
}
