// The frame around every writer: folder, name, overwrite question, refusals
// that leave nothing behind, and the outcome the dialog shows.
#include "TestSupport.h"

#include "app/core/LumaqApp.h"
#include "app/core/TimeStamp.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "filecreate/ClassicTemplate.h"
#include "filecreate/NotesFile.h"
#include "filecreate/ZodTemplate.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <fstream>

namespace filecreate::test {
namespace {

// Adds value builders and data-folder helpers to HostFolder; every write here lands under
// host_/data unless a test changes ctx_.hostDirPath.
class WriterFrame : public HostFolder {
  protected:
    // FindGaugeModel is used as it is, without Model's throw, so an unknown name leaves a null
    // model, which the writer must refuse.
    ZodLinearValues Linear(const char* model = "ZENTA 9") {
        ZodLinearValues v;
        v.model = FindGaugeModel(model);
        v.type = "LINEAR";
        v.fileName = "RUN";
        v.startCol = "A";
        v.endCol = "B";
        v.colStep = "1";
        v.pattern = "STANDARD";
        return v;
    }
    // Two one-entry label lists, two locations of 1 and a single increment make a two-dimension
    // grid; the same values sent as "3D MANUAL" are expected to be refused.
    ZodManualGridValues Grid2D(const char* model) {
        ZodManualGridValues v;
        v.model = FindGaugeModel(model);
        v.type = "2D MANUAL";
        v.fileName = "GRID";
        v.labels = {{"A"}, {"B"}};
        v.locations = {1, 1};
        v.increments = {"Dimension 1"};
        return v;
    }
    // Creates the data folder first, because a file seeded before any write would otherwise have
    // no folder to go in.
    void Put(const std::string& name, const std::string& bytes) {
        fs::create_directories(DataFolder());
        std::ofstream(DataFolder() / name, std::ios::binary) << bytes;
    }
    // Unreadable or missing files give "?", so the comparison fails without throwing.
    std::string Content(const std::string& name) {
        return textfile::ReadAll((DataFolder() / name).string()).value_or("?");
    }
    // A refusal must leave the data folder empty, temporary files included, and it must carry the
    // intended path as its message argument.
    void ExpectRefused(const WriteOutcome& o) {
        EXPECT_EQ(o.result, WriteResult::Failed);
        EXPECT_STREQ(o.messageKey, "IDS_MSG_FILECREATE_FILECREATED_FAILURE");
        EXPECT_EQ(o.messageId, 183);
        EXPECT_EQ(o.messageArgument, o.path);
        EXPECT_TRUE(FilesInDataFolder().empty()) << ::testing::PrintToString(FilesInDataFolder());
    }
};

// The ".CSV" test is on the upper-cased name. "abc.csv" keeps its ending, while "CSV" alone lacks
// the dot and becomes "CSV.CSV". ".." gains ".CSV" and gives "...CSV".
TEST(TemplateNames, UpperCasedWithCsvUnlessItEndsInCsv) {
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {{"abc", "ABC.CSV"},         {"ABC.CSV", "ABC.CSV"}, {"abc.csv", "ABC.CSV"},
                 {"CSV", "CSV.CSV"},         {"RUN.2", "RUN.2.CSV"}, {"TANK1.TXT", "TANK1.TXT.CSV"},
                 {"A.CSV.X", "A.CSV.X.CSV"}, {"..", "...CSV"}};
    for (const auto& c : cases)
        EXPECT_EQ(TemplateFileName(c.typed), c.file) << c.typed;
}

// Hours map to twelve-hour form: 0 shows as 12 AM, 12 as 12 PM and 23 as 11 PM. Hours and minutes
// are zero-padded to two digits.
TEST(TemplateNames, TimeStampIsTwelveHourInTheCLocale) {
    const struct {
        int hour, minute;
        const char* stamp;
    } cases[] = {{0, 0, "03/07/2024 12:00 AM"},
                 {1, 9, "03/07/2024 01:09 AM"},
                 {11, 59, "03/07/2024 11:59 AM"},
                 {12, 30, "03/07/2024 12:30 PM"},
                 {23, 1, "03/07/2024 11:01 PM"}};
    for (const auto& c : cases) {
        std::tm t = FixedTime();
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        EXPECT_EQ(app::FormatTimeStamp(t), c.stamp);
    }
}

// The writer makes host_/data and leaves the process there; TearDown moves the process back to the
// folder it started in.
TEST_F(WriterFrame, WriterCreatesTheFolderAndMakesItCurrent) {
    const auto o = WriteZodLinear(ctx_, Linear());
    ASSERT_EQ(o.result, WriteResult::Written);
    EXPECT_EQ(fs::current_path(), DataFolder());
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{"RUN.CSV"});
}

// A host folder whose last part is "Data" gets no extra data subfolder.
TEST_F(WriterFrame, HostEndingInDataIsUsedAsItIs) {
    fs::create_directory(host_ / "Data");
    ctx_.hostDirPath = (host_ / "Data").string();
    const auto o = WriteZodLinear(ctx_, Linear());
    EXPECT_EQ(o.path, (host_ / "Data" / "RUN.CSV").string());
    EXPECT_TRUE(fs::exists(o.path));
}

// "Survey" gains a data subfolder, "." stands for the host folder itself, and "Survey/Data/"
// already ends in Data, so it is kept despite the trailing slash.
TEST_F(WriterFrame, ARelativeOrSlashEndedHostFolderStaysWhereItIsFromWriteToWrite) {
    // The application's folder is made absolute against the start-up folder;
    // before, every write moved one level deeper (data/data/...).
    app::CLumaqAppApp app;
    app.m_hostFolders = app::HostFolders(host_.string());
    fs::create_directories(host_ / "Survey");
    const struct {
        const char* setting;
        fs::path folder;
    } cases[] = {{"Survey", host_ / "Survey" / "data"},
                 {".", host_ / "data"},
                 {"Survey/Data/", host_ / "Survey" / "Data"}};
    fs::create_directories(host_ / "Survey" / "Data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        app.m_strHostDirPath = c.setting;
        // The second pass starts from the folder the first pass moved into. A setting resolved
        // against the current folder would then land somewhere else, and this loop checks that it
        // does not.
        for (int write = 0; write < 2; ++write) {
            // AppWriteContext takes its folder from the app object. The fixed clock and an
            // always-yes answer are set on top, so the second write replaces RUN.CSV without
            // asking.
            auto ctx = AppWriteContext();
            ctx.localTime = ctx_.localTime;
            ctx.confirmOverwrite = [](const std::string&) { return true; };
            const auto o = WriteZodLinear(ctx, Linear());
            EXPECT_EQ(o.result, WriteResult::Written);
            EXPECT_EQ(o.path, (c.folder / "RUN.CSV").string());
            EXPECT_EQ(fs::current_path(), c.folder);
        }
    }
}

// Declining writes nothing and leaves no closing message (empty key). The callback is asked
// exactly once, with the full path.
TEST_F(WriterFrame, ExistingFileIsReplacedOnlyAfterYes) {
    Put("RUN.CSV", "old");
    answerYes_ = false;
    auto o = WriteZodLinear(ctx_, Linear());
    EXPECT_EQ(o.result, WriteResult::OverwriteDeclined);
    EXPECT_STREQ(o.messageKey, "");
    EXPECT_EQ(questions_, std::vector<std::string>{(DataFolder() / "RUN.CSV").string()});
    EXPECT_EQ(Content("RUN.CSV"), "old");

    answerYes_ = true;
    o = WriteZodLinear(ctx_, Linear());
    EXPECT_EQ(o.result, WriteResult::Written);
    EXPECT_EQ(Content("RUN.CSV").substr(0, 5), "ZOD: ");
    // The replacement leaves no temporary file beside RUN.CSV.
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{"RUN.CSV"});
}

// A zero-length file counts as nothing to lose, so it is replaced without asking.
TEST_F(WriterFrame, EmptyExistingFileIsReplacedWithoutAQuestion) {
    Put("RUN.CSV", "");
    EXPECT_EQ(WriteZodLinear(ctx_, Linear()).result, WriteResult::Written);
    EXPECT_TRUE(questions_.empty());
}

// With no callback set, the question goes to a message box; the scripted IDNO declines it, and the
// box's text, buttons and icon are checked.
TEST_F(WriterFrame, WithoutACallbackTheQuestionIsAMessageBox) {
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
    boxes.Answer(IDNO);
    ctx_.confirmOverwrite = nullptr;
    Put("RUN.CSV", "old");
    EXPECT_EQ(WriteZodLinear(ctx_, Linear()).result, WriteResult::OverwriteDeclined);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "File already exists. Do you want to overwrite?");
    EXPECT_EQ(boxes.Calls()[0].Buttons(), MB_YESNO);
    EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(Content("RUN.CSV"), "old");
}

// Five outcomes are shown in order, each leaving one box. They are a success worded from the app's
// message table, a failure for a name with a slash, the declined overwrite question, a folder
// sitting where the file should be, and a read-only file, which is refused before any question is
// asked.
TEST_F(WriterFrame, ClosingMessagesInTheUsersLanguage) {
    app::CLumaqAppApp app;
    app.m_strHostDirPath = host_.string();
    app.m_mapMessages.SetAt("IDS_MSG_FILECREATE_FILECREATED_SUCCESS", "Datei erstellt:");
    platform::ScriptedMessageBoxes boxes;
    auto ctx = AppWriteContext();
    EXPECT_EQ(ctx.hostDirPath, host_.string());
    const auto written = WriteZodLinear(ctx, Linear());
    ShowWriteOutcome(written);
    auto bad = Linear();
    bad.fileName = "A/B";
    ShowWriteOutcome(WriteZodLinear(ctx, bad));
    Put("RUN.CSV", "old");
    boxes.Answer(IDNO);
    ShowWriteOutcome(WriteZodLinear(ctx, Linear())); // declined: no closing box
    // A name that is no file's is refused in the box the transfer and merge pages show.
    fs::remove(DataFolder() / "RUN.CSV");
    fs::create_directory(DataFolder() / "RUN.CSV");
    ShowWriteOutcome(WriteZodLinear(ctx, Linear()));
    // So is a file the user may not write, before the question.
    fs::remove(DataFolder() / "RUN.CSV");
    Put("RUN.CSV", "old");
    // Write permission is taken away, so the writer must detect it before asking to overwrite; the
    // old content is checked afterwards.
    fs::permissions(DataFolder() / "RUN.CSV", fs::perms::owner_read);
    ShowWriteOutcome(WriteZodLinear(ctx, Linear()));
    EXPECT_EQ(Content("RUN.CSV"), "old");
    const auto calls = boxes.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].text, "Datei erstellt: RUN.CSV");
    EXPECT_EQ(calls[0].type, MB_OK);
    // The failure path includes "A" as a subfolder, because the typed name is joined to the data
    // folder as it stands.
    EXPECT_EQ(calls[1].text, "Failure in creating file -  " + (DataFolder() / "A/B.CSV").string());
    EXPECT_EQ(calls[2].Buttons(), MB_YESNO);
    EXPECT_EQ(calls[3].text, "Nothing was written, as the name is taken by something other than a file: " +
                                 (DataFolder() / "RUN.CSV").string() + " (folder)");
    EXPECT_EQ(calls[3].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(calls[4].text, "Nothing was written, as the file there is protected against writing: " +
                                 (DataFolder() / "RUN.CSV").string());
    EXPECT_EQ(calls[4].type, MB_OK | MB_ICONERROR);
    // With three hundred ids, the array-size text is what WriteOutcomeText gives.
    ZodManualValues many;
    many.ids.resize(300, "X");
    EXPECT_EQ(WriteOutcomeText(WriteZodManual(ctx, many)), "Array size too large");
}

// When the clock gives no time, the header row is still written, with empty cells where the stamp
// would go, rather than failing the write.
TEST_F(WriterFrame, NoTimeGivesEmptyDateCells) {
    ctx_.localTime = [] { return std::optional<std::tm>(); };
    const auto o = WriteZodLinear(ctx_, Linear("QLM"));
    const auto lines = textfile::ReadLines(o.path).value();
    EXPECT_EQ(lines[2], "RUN.CSV,LINEAR,1,,A,B,1,STANDARD,0,0,,,");
}

// The refused names are empty, extension-only, comma, slash or backslash, tab, non-ASCII and
// parent-folder names. None of them reaches the overwrite question.
TEST_F(WriterFrame, UnsafeFileNamesAreRefused) {
    for (const char* name :
         {"", ".csv", ".CSV", "A,B", "A/B", "..\\UP", "A\tB", "CAF\xC3\x89", "../../ESCAPE"}) {
        SCOPED_TRACE(name);
        auto v = Linear();
        v.fileName = name;
        ExpectRefused(WriteZodLinear(ctx_, v));
    }
    EXPECT_TRUE(questions_.empty());
}

// Each spoiler puts a comma, LF, CR, non-ASCII byte or DEL into one field; a second comma in a
// note such as "A,ONE,TWO" would add a cell. Every value is refused before the question, and the
// existing file stays as it was.
TEST_F(WriterFrame, ValuesThatWouldAddACellOrALineAreRefused) {
    Put("RUN.CSV", "old");
    const std::function<void(ZodLinearValues&)> spoilers[] = {
        [](auto& v) { v.prefix = "A,B"; },        [](auto& v) { v.description = "TWO\nLINES"; },
        [](auto& v) { v.location = "CR\r"; },     [](auto& v) { v.inspectorId = "\xE9"; },
        [](auto& v) { v.pattern = "STANDARD,"; }, [](auto& v) { v.notes = {"A,ONE,TWO"}; },
        [](auto& v) { v.notes = {"B,\x7F"}; },
    };
    for (const auto& spoil : spoilers) {
        auto v = Linear();
        spoil(v);
        const auto o = WriteZodLinear(ctx_, v);
        EXPECT_EQ(o.result, WriteResult::Failed);
        EXPECT_EQ(o.messageArgument, (DataFolder() / "RUN.CSV").string());
        EXPECT_EQ(Content("RUN.CSV"), "old");
    }
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{"RUN.CSV"});
    EXPECT_TRUE(questions_.empty()) << "refused before the question";
}

TEST_F(WriterFrame, UnsafeValuesInTheOtherBlocksAreRefused) {
    ZodLinearCptValues cpt;
    cpt.model = FindGaugeModel("ZENTA 7");
    cpt.type = "LINEAR";
    cpt.fileName = "CPT";
    // "9,0" carries a comma, which would add a cell to the custom-point block.
    cpt.customPoints = {"0", "9,0"};
    ExpectRefused(WriteZodLinearCpt(ctx_, cpt));
    cpt.customPoints.assign(21, "P"); // the block has twenty rows
    ExpectRefused(WriteZodLinearCpt(ctx_, cpt));

    ZodManualValues manual;
    manual.model = FindGaugeModel("QLM");
    manual.type = "MANUAL";
    manual.fileName = "IDS";
    manual.ids = {"A1", "A,2"};
    ExpectRefused(WriteZodManual(ctx_, manual));

    auto grid = Grid2D("ZENTA FD");
    grid.labels[1][0] = "B\n";
    ExpectRefused(WriteZodManualGrid(ctx_, grid));

    NotesFileValues notes;
    notes.model = FindGaugeModel("ZENTA 9");
    notes.type = "NOTES";
    notes.fileName = "N";
    // The last note slot, index 15, is checked like the others.
    notes.notes[15] = "P,Q";
    ExpectRefused(WriteNotesFile(ctx_, notes));

    ClassicBoilerValues boiler;
    boiler.model = &GaugeModels()[0];
    boiler.type = "BOILER";
    boiler.fileName = "B";
    boiler.startTube = "1\r\n";
    ExpectRefused(WriteClassicBoiler(ctx_, boiler));
}

// Gate failures cover a wrong type, a model the layout does not support, a null model, QLM for
// boiler, grid and notes, a classic layout with a ZOD model, and "3D" for classic linear. Each one
// must leave the folder empty.
TEST_F(WriterFrame, FailedTypeOrModelGateWritesNothing) {
    auto wrongType = Linear();
    wrongType.type = "2D";
    ExpectRefused(WriteZodLinear(ctx_, wrongType));
    ExpectRefused(WriteZodLinear(ctx_, Linear("Color Precision Gage")));
    auto noModel = Linear();
    noModel.model = nullptr;
    ExpectRefused(WriteZodLinear(ctx_, noModel));

    ZodBoilerValues boiler;
    boiler.model = FindGaugeModel("QLM"); // no magnetic boiler layout
    boiler.type = "BOILER";
    boiler.fileName = "B";
    ExpectRefused(WriteZodBoiler(ctx_, boiler));

    auto grid = Grid2D("QLM");
    ExpectRefused(WriteZodManualGrid(ctx_, grid));
    grid.model = FindGaugeModel("ZENTA 9");
    grid.type = "3D MANUAL"; // two dimensions given
    ExpectRefused(WriteZodManualGrid(ctx_, grid));

    NotesFileValues notes;
    notes.model = FindGaugeModel("QLM");
    notes.type = "NOTES";
    notes.fileName = "N";
    ExpectRefused(WriteNotesFile(ctx_, notes));

    ClassicLinearValues classic;
    classic.model = FindGaugeModel("ZENTA 9");
    classic.type = "LINEAR";
    classic.fileName = "C";
    ExpectRefused(WriteClassicLinear(ctx_, classic));
    classic.model = &GaugeModels()[1];
    classic.type = "3D";
    ExpectRefused(WriteClassicLinear(ctx_, classic));
}

// A plain file stands where the host folder should be, so the data folder cannot be made; the
// message still names the full intended file path.
TEST_F(WriterFrame, AFolderThatCannotBeMadeIsAFailureWithThePath) {
    std::ofstream(host_ / "plainfile") << "x";
    ctx_.hostDirPath = (host_ / "plainfile").string();
    const auto o = WriteZodLinear(ctx_, Linear());
    EXPECT_EQ(o.result, WriteResult::Failed);
    EXPECT_EQ(o.messageArgument, (host_ / "plainfile" / "data" / "RUN.CSV").string());
}

// 256 ids are refused with the array-size key before any file exists. Dropping one to 255 writes
// the file, with 255 in the header row, and the last id row is padded with empty cells.
TEST_F(WriterFrame, ManualListOfMoreThan255IdsIsRefusedWithItsOwnMessage) {
    ZodManualValues v;
    v.model = FindGaugeModel("ZENTA 9");
    v.type = "MANUAL";
    v.fileName = "MANY";
    for (int i = 0; i < 256; ++i)
        v.ids.push_back("ID" + std::to_string(i));
    auto o = WriteZodManual(ctx_, v);
    EXPECT_EQ(o.result, WriteResult::Failed);
    EXPECT_STREQ(o.messageKey, "IDS_MSG_ARRAY_SIZE_TOO_LARGE");
    EXPECT_EQ(o.messageId, 177);
    EXPECT_TRUE(FilesInDataFolder().empty());

    v.ids.pop_back();
    o = WriteZodManual(ctx_, v);
    ASSERT_EQ(o.result, WriteResult::Written);
    const auto lines = textfile::ReadLines(o.path).value();
    EXPECT_EQ(lines[2].substr(0, 25), "MANY.CSV,MANUAL,29,,,255,");
    EXPECT_EQ(lines.back(), "ID254,,,,,,,,,,,,,,,,,");
}

// Without a model, the Product cell is empty, but the row and the file are still written.
TEST_F(WriterFrame, ClassicRowWithoutModelWritesAnEmptyProductCode) {
    ClassicLinearValues v;
    v.type = "LINEAR";
    v.fileName = "T";
    v.saveMode = "thk+ascan";
    const auto o = WriteClassicLinear(ctx_, v);
    const auto lines = textfile::ReadLines(o.path).value();
    EXPECT_EQ(lines[0], "Product:,Version:v1.09A,");
    EXPECT_EQ(lines[2].substr(0, 21), "T.CSV,LINEAR,1,ON,,,0");
}

// Lower-case "2d" is accepted and written as 2D+CPT. An empty customPoints list means no block at
// all. Twenty empty strings give rows 0 to 19, each with empty text, followed by a blank line.
TEST_F(WriterFrame, CustomPointsEmptiedOrAbsent) {
    Zod2DCptValues v;
    v.model = FindGaugeModel("ZENTA 9");
    v.type = "2d";
    v.fileName = "CP";
    // "Manual" never confirmed: no names, no block at all.
    auto lines = textfile::ReadLines(WriteZod2DCpt(ctx_, v).path).value();
    EXPECT_EQ(lines[2].substr(0, 23), "CP.CSV,2D+CPT,29,,,,,,,");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CUSTOM POINT #,CUSTOM POINT TEXT,"), 0);
    // Confirmed with every field empty: the block holds twenty empty rows.
    v.customPoints.assign(20, "");
    lines = textfile::ReadLines(WriteZod2DCpt(ctx_, v).path).value();
    const auto heading = std::find(lines.begin(), lines.end(), "CUSTOM POINT #,CUSTOM POINT TEXT,");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(*(heading + 1), "0,,");
    EXPECT_EQ(*(heading + 20), "19,,");
    EXPECT_EQ(*(heading + 21), "");
}

} // namespace
} // namespace filecreate::test
