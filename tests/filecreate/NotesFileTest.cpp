// The notes file: the checksum, the round trip through ReadNotesFile, and
// the reader's rules on other files.
#include "TestSupport.h"

#include "core/Ascii.h"
#include "core/TextFile.h"
#include "filecreate/NotesFile.h"

#include <filesystem>
#include <fstream>

namespace filecreate::test {
namespace {

class NotesFiles : public HostFolder {
  protected:
    // Writes the bytes in binary mode, so CR LF pairs and high bytes reach the reader unchanged.
    // The temporary stream is flushed and closed at the end of the statement, before the path is
    // returned for ReadNotesFile.
    std::string Put(const std::string& name, const std::string& bytes) {
        const auto path = (host_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// Worked sums: 'A' (65) plus '\n' (10) gives 75; "\xFF" read as a signed char is -1, which wraps
// to 65535; seven hundred 'z' (122 each) give 85400, which reduces to 19864 modulo 65536.
TEST(NotesChecksum, SumsSignedBytesModulo65536) {
    EXPECT_EQ(NotesChecksum(""), 0u);
    EXPECT_EQ(NotesChecksum("A\n"), 75u);
    EXPECT_EQ(NotesChecksum("\xFF"), 65535u); // -1
    EXPECT_EQ(NotesChecksum(std::string(700, 'z')), (700u * 122u) % 65536u);
}

// Each written note comes back with its letter and a comma in front, and upper-cased. An empty
// note still comes back as "A," and is not dropped, so the count stays kNoteCount.
TEST_F(NotesFiles, EveryWrittenFileReadsBackAsItsSixteenNotes) {
    for (const char* model : {"ZENTA 9", "ZENTA 7", "ZENTA FD"}) {
        SCOPED_TRACE(model);
        NotesFileValues v;
        v.model = &Model(model);
        v.type = "NOTES";
        v.fileName = "ROUND";
        // Slots 0, 3, 6 and so on stay empty; the others hold lower-case text, which the writer is
        // expected to upper-case.
        for (std::size_t i = 0; i < kNoteCount; ++i)
            v.notes[i] = i % 3 == 0 ? "" : "note " + std::to_string(i);
        const auto o = WriteNotesFile(ctx_, v);
        ASSERT_EQ(o.result, WriteResult::Written);
        // notes is an optional: nullopt means the reader refused the file, which differs from an
        // empty list.
        const auto notes = ReadNotesFile(o.path).notes;
        ASSERT_TRUE(notes);
        ASSERT_EQ(notes->size(), kNoteCount);
        for (std::size_t i = 0; i < kNoteCount; ++i)
            EXPECT_EQ((*notes)[i], std::string(1, char('A' + i)) + "," + ascii::Upper(v.notes[i]));

        // The checksum line counts each line end as one LF.
        const auto raw = textfile::ReadAll(o.path).value();
        // The part after the last LF is the checksum digits, so the file ends without a line end.
        // The body keeps that LF because it is part of what is summed.
        const auto lastBreak = raw.rfind('\n');
        std::string body = raw.substr(0, lastBreak + 1);
        std::erase(body, '\r');
        EXPECT_EQ(raw.substr(lastBreak + 1), std::to_string(NotesChecksum(body)));
    }
}

// Each case gives the file's bytes and the expected notes, with nullopt where the reader must
// refuse the file. Per these cases, only lines starting with A to P and a comma are kept, in order
// and with repeats. The line after a "Filename" line is checked as a type line, and only NOTES, in
// any case, passes.
TEST_F(NotesFiles, ReaderRules) {
    const struct {
        const char* what;
        std::string content;
        std::optional<std::vector<std::string>> notes;
    } cases[] = {
        {"first line is only tested as a header", "A,X\nB,Y\nC,Z\n", std::vector<std::string>{"B,Y", "C,Z"}},
        {"CR LF and a last line without a line end keep every character",
         "ZOD: 1\r\nFilename,Type\r\nN.CSV,NOTES,1\r\n\r\nA,IN\r\nB,OUT",
         std::vector<std::string>{"A,IN", "B,OUT"}},
        {"lower case, Q to Z, digits and empty lines are skipped",
         "Product:x\nFilename\nN,NOTES,1\na,x\nQ,x\n\n1234\nP,LAST\n", std::vector<std::string>{"P,LAST"}},
        {"the line after an identification line is never a note", "ZOD\nA,1\nA,2\n",
         std::vector<std::string>{"A,2"}},
        {"repeats are kept", "X\nA,1\nA,1\nB,2\n", std::vector<std::string>{"A,1", "A,1", "B,2"}},
        {"another type is refused", "ZOD: 1\nFilename,Type\nRUN1,2D,29\n\nA,X\n", std::nullopt},
        {"a type field without its closing comma is refused", "Filename\nRUN1,NOTES\nA,X\n", std::nullopt},
        {"a line without a comma after Filename passes", "Filename\nRUN1\nA,X\n",
         std::vector<std::string>{"A,X"}},
        {"a line beginning with a comma passes", "Filename\n,2D,\nB,X\n", std::vector<std::string>{"B,X"}},
        {"the type word ignores case", "Filename\nN.CSV,notes,1\nC,X\n", std::vector<std::string>{"C,X"}},
        {"an empty file has no notes", "", std::vector<std::string>{}},
        {"a long line stays one note", "X\nA," + std::string(600, 'L') + "\n",
         std::vector<std::string>{"A," + std::string(600, 'L')}},
    };
    // Every case rewrites the same n.txt, so no content carries over from one case to the next;
    // the streamed text names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(ReadNotesFile(Put("n.txt", c.content)).notes, c.notes) << c.what;
}

// Twenty identical valid lines are given. Repeats count toward the limit, and only the first
// kNoteCount are kept.
TEST_F(NotesFiles, AtMostSixteenNotesAreKept) {
    std::string content;
    for (int i = 0; i < 20; ++i)
        content += "A,X\n";
    const auto notes = ReadNotesFile(Put("many.txt", content)).notes;
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->size(), kNoteCount);
}

// A file that cannot be opened is not a refusal: the result is an empty list, not nullopt.
TEST_F(NotesFiles, AFileThatCannotBeOpenedGivesNoNotes) {
    EXPECT_EQ(ReadNotesFile((host_ / "missing.txt").string()).notes, std::vector<std::string>{});
    // A dialog keeps what an earlier press loaded; a file read replaces it.
    const std::vector<std::string> earlier{"A,INLET"};
    EXPECT_EQ(ReadNotesFile((host_ / "missing.txt").string(), earlier).notes, earlier);
    // The first line "x" is taken as the header line, leaving only B,OUTLET, which replaces the
    // earlier list and is not merged with it.
    EXPECT_EQ(ReadNotesFile(Put("other.txt", "x\nB,OUTLET\n"), earlier).notes,
              std::vector<std::string>{"B,OUTLET"});
}

TEST_F(NotesFiles, AFileReachedThroughALinkIsRead) {
    NotesFileValues v;
    v.model = &Model("ZENTA 9");
    v.type = "NOTES";
    v.fileName = "LINKED";
    v.notes[0] = "inlet";
    const auto o = WriteNotesFile(ctx_, v);
    ASSERT_EQ(o.result, WriteResult::Written);
    // create_symlink throws on failure, which fails the test instead of reading a missing link.
    std::filesystem::create_symlink(o.path, host_ / "link.txt");
    const auto notes = ReadNotesFile((host_ / "link.txt").string()).notes;
    ASSERT_TRUE(notes);
    // Comparing against a direct read of the target means any difference can come only from going
    // through the link.
    EXPECT_EQ(*notes, ReadNotesFile(o.path).notes);
    ASSERT_EQ(notes->size(), kNoteCount);
    EXPECT_EQ(notes->front(), "A,INLET");
}

// Each golden template is refused outright (nullopt); it is not read as a file with no notes.
TEST_F(NotesFiles, TemplatesAreNotNotesFiles) {
    for (const char* golden : {"classic_linear_47-306.csv", "zod_2d_ZENTA9.csv", "zod_manual_QLM.csv"})
        EXPECT_EQ(ReadNotesFile(std::string(FILECREATE_GOLDEN_DIR) + "/" + golden).notes, std::nullopt)
            << golden;
}

} // namespace
} // namespace filecreate::test
