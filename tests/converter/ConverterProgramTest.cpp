// The command line, console lines and exit codes of the converter.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ConsoleCapture.h"
#include "ConverterProgram.h"
#include "CsvOutput.h"
#include "FileSizeLimit.h"
#include "GridZenFile.h"
#include "TempFolder.h"
#include "ZenFileBuilder.h"

using namespace converter;

namespace {

// The exact usage text printed for any wrong argument list. Runs are compared against it whole, so
// the wording and the line order here must match the converter's output exactly.
const char* const kUsage =
    "INFO: Enter two arguments\n"
    "INFO: 1. \"Drive:\\file_path\\file_name.zen\"\n"
    "INFO: 2. d (or D) for detailed output; g (or G) for grid output\n"
    "INFO: 3. v (or V) for verbose output whole file on console; a (or A) for abbreviated\n";

// The exit code of one run and all text the converter sent to its console during that run.
struct RunResult {
    int exitCode;
    std::string console;
};

// Runs the converter in this process. The program name is put first, so callers pass only the user
// arguments. The argv pointers point into args, which lives until the call returns.
RunResult Convert(std::vector<std::string> args) {
    args.insert(args.begin(), "Zentas_DL_File_Converter");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    // The capture begins before RunConverter and is read after it, so console holds only this
    // run's lines.
    ConsoleCapture console;
    int code = RunConverter(static_cast<int>(argv.size()), argv.data());
    return RunResult{code, console.Text()};
}

// A LINEAR file of three readings with a note that holds a percent sign.
ZenFileBuilder SmallLinear() {
    ZenFileBuilder file(0);
    // The IDs run 1 to 3 with three entries. This gives the three grid rows "1, 0.25", "2," and
    // "3, 1.23" that later runs expect.
    file.PartLengths(1, 0, 0).StartId("1").EndId("3").Step(0, 1).IncrementOrder(1).NumberOfIds(3);
    file.Note(0, "50% LOSS");
    // Entry 1 holds the word 0 and so has no reading, which prints as a bare comma. The values
    // 2500 and 12345 print as 0.25 and 1.23.
    file.Entry(0, ThicknessWord(1, 2500), 2500u << 16)
        .Entry(1, 0)
        .Entry(2, ThicknessWord(1, 12345), 12345u << 16);
    return file;
}

TEST(ConverterProgram, UsageForWrongArguments) {
    // The lists are: no arguments, two, four, an unknown output letter, an unknown console letter
    // and an empty letter. Each must give exit 1 and only the usage text, so no status line may
    // come before the argument checks.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a.zen", "d"},
        {"a.zen", "d", "a", "x"},
        {"a.zen", "x", "a"},
        {"a.zen", "d", "z"},
        {"a.zen", "", "a"},
    };
    for (const auto& args : cases) {
        RunResult run = Convert(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.console, kUsage);
    }
}

TEST(ConverterProgram, PathChecks) {
    TempFolder folder;
    std::string base = folder.path().string() + "/";
    // Pads the folder path with 'p' so the whole name is exactly 299 characters long. The 4
    // subtracted is the length of ".zen".
    std::string at299 = base + std::string(299 - base.size() - 4, 'p') + ".zen";
    ASSERT_EQ(at299.size(), 299u);
    // Full words pass the argument check because the run reaches the opening step. The
    // 299-character path passes the length check and fails only because nothing exists at that
    // name.
    RunResult run = Convert({at299, "Detailed", "abbreviated"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, "STATUS: Opening Datalogger Session...\nERROR: Operation failed!\n");

    // At 300 characters the path is refused before any status line is printed.
    run = Convert({at299 + "x", "d", "a"});
    EXPECT_EQ(run.console, "ERROR: File name too long!\n");
    EXPECT_EQ(run.exitCode, 1);

    // These are refused: the mixed case ".Zen", a suffix after ".zen", a bare "zen" with no dot,
    // and a path that ends at the separator. Elsewhere ".zen" and ".ZEN" are accepted.
    for (const char* name : {"f.Zen", "f.zen.bak", "zen", ""}) {
        run = Convert({base + name, "g", "a"});
        EXPECT_EQ(run.console, "ERROR: input file name error <not .zen>!\n") << name;
        EXPECT_EQ(run.exitCode, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "p_grid_output.csv"));
}

TEST(ConverterProgram, UnreadableInputFailsWithoutAnOutputFile) {
    TempFolder folder;
    ZenFileBuilder file = SmallLinear();
    // Cutting the built file to 5000 bytes makes reading fail after opening has begun. The run
    // prints FS_READ_ERROR before the general failure line, and no detailed output file remains.
    file.Truncate(5000);
    file.WriteTo(folder / "CUT.ZEN");
    RunResult run = Convert({(folder / "CUT.ZEN").string(), "d", "a"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console,
              "STATUS: Opening Datalogger Session...\nERROR: FS_READ_ERROR.\nERROR: Operation failed!\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "CUT_detailed_output.csv"));
}

TEST(ConverterProgram, OutputThatCannotBeCreated) {
    TempFolder folder;
    SmallLinear().WriteTo(folder / "T.zen");
    // A directory already at the output name makes the output impossible to create. The run stops
    // with "fopen failed" and prints no "Operation failed" line after it.
    std::filesystem::create_directory(folder / "T_grid_output.csv");
    RunResult run = Convert({(folder / "T.zen").string(), "g", "a"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, "STATUS: Opening Datalogger Session...\nERROR: fopen failed.\n");
}

TEST(ConverterProgram, GridRunWritesBesideTheInput) {
    TempFolder folder;
    SmallLinear().WriteTo(folder / "f.ZEN");
    // Upper-case letters work for both choices. The output is named from the input's stem, f, and
    // is placed beside it, with CR LF line ends.
    RunResult run = Convert({(folder / "f.ZEN").string(), "G", "A"});
    EXPECT_EQ(run.console, "STATUS: Opening Datalogger Session...\nSTATUS: Exporting Data Logger "
                           "File...\nSTATUS: Export done.\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadWholeFile(folder / "f_grid_output.csv"), "1, 0.25\r\n2,\r\n3, 1.23\r\n");
}

TEST(ConverterProgram, VerboseRunCopiesTheLinesToTheConsole) {
    TempFolder folder;
    SmallLinear().WriteTo(folder / "V.zen");
    RunResult run = Convert({(folder / "V.zen").string(), "d", "v"});
    ASSERT_EQ(run.exitCode, 0) << run.console;
    std::string file = ReadWholeFile(folder / "V_detailed_output.csv");
    std::string lines;
    // The console copy is the file's text with every CR removed, placed between the exporting and
    // done status lines.
    for (char c : file) {
        if (c != '\r')
            lines.push_back(c);
    }
    EXPECT_EQ(run.console, "STATUS: Opening Datalogger Session...\nSTATUS: Exporting Data Logger File...\n" +
                               lines + "STATUS: Export done.\n");
    // The note's percent sign reaches the file as it stands.
    EXPECT_NE(file.find("\r\nA,50% LOSS\r\n"), std::string::npos);
}

TEST(ConverterProgram, ReplacesTheOutputAndNeverFollowsALink) {
    TempFolder folder;
    SmallLinear().WriteTo(folder / "L.zen");
    // The input is made read-only, so reading alone must be enough for a run.
    std::filesystem::permissions(folder / "L.zen", std::filesystem::perms::owner_read);
    {
        std::FILE* victim = std::fopen((folder / "victim.txt").c_str(), "w");
        std::fputs("keep", victim);
        std::fclose(victim);
    }
    // A symlink at the output name must be replaced by a regular file, not written through:
    // victim.txt keeps "keep". The second run, over an existing regular output, must also succeed
    // with the same content.
    std::filesystem::create_symlink(folder / "victim.txt", folder / "L_grid_output.csv");
    ASSERT_EQ(Convert({(folder / "L.zen").string(), "g", "a"}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(folder / "victim.txt"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "L_grid_output.csv"));
    EXPECT_EQ(ReadWholeFile(folder / "L_grid_output.csv"), "1, 0.25\r\n2,\r\n3, 1.23\r\n");
    ASSERT_EQ(Convert({(folder / "L.zen").string(), "g", "a"}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(folder / "L_grid_output.csv"), "1, 0.25\r\n2,\r\n3, 1.23\r\n");
}

// The input is only read: a link to a data-logger file is read, and the
// output goes beside the link's name.
TEST(ConverterProgram, AnInputReachedThroughALinkIsRead) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "kept");
    SmallLinear().WriteTo(folder / "kept" / "real.zen");
    // The output is named after the link, L, and lands in the link's folder, not beside real.zen
    // in kept.
    std::filesystem::create_symlink(folder / "kept" / "real.zen", folder / "L.zen");
    const RunResult run = Convert({(folder / "L.zen").string(), "g", "a"});
    EXPECT_EQ(run.exitCode, 0) << run.console;
    EXPECT_EQ(ReadWholeFile(folder / "L_grid_output.csv"), "1, 0.25\r\n2,\r\n3, 1.23\r\n");
}

// FIFOs and devices, named directly or through a link, end the run at once
// with its usual failure and touch nothing.
TEST(ConverterProgram, SpecialFilesAsInputOrOutputFailPromptly) {
    TempFolder folder;
    const auto in = [&](const char* name) { return (folder / name).string(); };
    // The four inputs are a FIFO, a link to a character device, a link to the FIFO and a
    // directory, each with a .zen name. Each must fail with exit 1 and some ERROR line. Reading a
    // FIFO with no writer would wait, and /dev/zero never ends.
    ASSERT_EQ(::mkfifo(in("F.zen").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "Z.zen");
    std::filesystem::create_symlink(folder / "F.zen", folder / "LF.zen");
    std::filesystem::create_directory(folder / "D.zen");
    for (const char* name : {"F.zen", "Z.zen", "LF.zen", "D.zen"}) {
        RunResult run = Convert({in(name), "d", "a"});
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.console.find("ERROR"), std::string::npos) << name << run.console;
    }
    SmallLinear().WriteTo(folder / "O.zen");
    // For outputs, a FIFO at the grid name makes the grid run fail. A link to a device at the
    // detailed name is replaced instead, so the detailed run exits 0.
    ASSERT_EQ(::mkfifo(in("O_grid_output.csv").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "O_detailed_output.csv");
    for (const char* mode : {"g", "d"}) {
        RunResult run = Convert({in("O.zen"), mode, "a"});
        EXPECT_EQ(run.exitCode, mode[0] == 'g' ? 1 : 0) << mode;
    }
    // The FIFO is left in place as a FIFO, while the link at the detailed name is gone.
    EXPECT_EQ(std::filesystem::status(folder / "O_grid_output.csv").type(), std::filesystem::file_type::fifo);
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "O_detailed_output.csv"));
}

TEST(ConverterProgram, AHardLinkAtTheOutputNameNeverRewritesTheOtherFile) {
    TempFolder folder;
    SmallLinear().WriteTo(folder / "H.zen");
    {
        std::FILE* elsewhere = std::fopen((folder / "elsewhere.txt").c_str(), "w");
        std::fputs("keep", elsewhere);
        std::fclose(elsewhere);
    }
    // The output name shares its file with elsewhere.txt. The run must put a new file at that name
    // rather than rewrite the shared one, so elsewhere.txt keeps "keep".
    std::filesystem::create_hard_link(folder / "elsewhere.txt", folder / "H_grid_output.csv");
    ASSERT_EQ(Convert({(folder / "H.zen").string(), "g", "a"}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(folder / "elsewhere.txt"), "keep");
    EXPECT_EQ(ReadWholeFile(folder / "H_grid_output.csv"), "1, 0.25\r\n2,\r\n3, 1.23\r\n");
}

// A run in a child process whose files may not grow past fileSizeLimit bytes
// (a full disk; a device such as /dev/full is no output file), with the
// signal of a write past the limit left as a process gets it: it must end
// nothing.
RunResult ConvertWithFileSizeLimit(const std::string& input, const char* mode, rlim_t fileSizeLimit) {
    // The pipe carries the child's console lines to the parent. Without a pipe, -1 marks that no
    // run took place.
    int console[2];
    if (::pipe(console) != 0)
        return {-1, "no pipe"};
    // Forking keeps the file size limit and the console redirection inside the child only.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(kLimitedChildSeconds);
        ::close(console[0]);
        const ScopedFileSizeLimit limit(fileSizeLimit);
        SetConsoleStream(::fdopen(console[1], "w"));
        const char* argv[] = {"Zentas_DL_File_Converter", input.c_str(), mode, "a"};
        ::_exit(RunConverter(4, argv));
    }
    ::close(console[1]);
    std::string lines;
    char buffer[256];
    for (ssize_t n; (n = ::read(console[0], buffer, sizeof buffer)) > 0;)
        lines.append(buffer, static_cast<std::size_t>(n));
    ::close(console[0]);
    int status = 0;
    // A failed fork, a failed wait, or a child not ended by exit gives -1 together with whatever
    // console text arrived.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return {-1, lines};
    return {WEXITSTATUS(status), lines};
}

// A run that fails once its output is begun keeps the output of an earlier
// run as it was and leaves nothing beside it: a full disk at the last write
// (a small output is held back until then), a full disk part way through a
// long export, an export that meets a record it refuses.
TEST(ConverterProgram, AFailedRunKeepsTheEarlierOutput) {
    const std::string kOpenedAndExporting =
        "STATUS: Opening Datalogger Session...\nSTATUS: Exporting Data Logger File...\n";
    ZenFileBuilder refusing = SmallLinear();
    refusing.Entry(2, ThicknessWord(3, 0)); // an A-scan block's word in the index
    // Each case writes its input into the case's folder and returns the input path. It also gives
    // the output mode, the child's file size limit and the exact console text expected.
    const struct {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path&)> write;
        const char* mode;
        rlim_t limit;
        std::string console;
    } cases[] = {
        {"full disk at the end", [](const auto& at) { return SmallLinear().WriteTo(at); }, "g", 0,
         kOpenedAndExporting + "ERROR: Output file close failed!\n"},
        {"full disk part way", [](const auto& at) { return WriteGridZenFile(at, 40, false); }, "d", 100000,
         kOpenedAndExporting + "ERROR: Operation failed!\n"},
        {"a refused record", [&](const auto& at) { return refusing.WriteTo(at); }, "d", RLIM_INFINITY,
         kOpenedAndExporting + "ERROR: Operation failed!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string input = c.write(folder / "F.zen").string();
        // The output is named from the stem F, then "grid" or "detailed" chosen by the mode's
        // first letter.
        const std::string output =
            (folder / (std::string("F_") + (c.mode[0] == 'g' ? "grid" : "detailed") + "_output.csv"))
                .string();
        {
            // Seeds an earlier output, which the failed run must leave byte for byte.
            std::FILE* earlier = std::fopen(output.c_str(), "w");
            std::fputs("earlier whole output\r\n", earlier);
            std::fclose(earlier);
        }
        const RunResult run = ConvertWithFileSizeLimit(input, c.mode, c.limit);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.console, c.console);
        EXPECT_EQ(ReadWholeFile(output), "earlier whole output\r\n");
        // Only the input and the earlier output may remain, so a failed run leaves no partial or
        // extra file beside them.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2); // nothing left
    }
}

// A full disk, as a file size limit below the output's size (a device such
// as /dev/full is no output file).
TEST(CsvOutput, AFullDiskFailsTheWriteOrTheClose) {
    TempFolder folder;
    const std::string path = (folder / "full.csv").string();
    // In a child limited to 100000 bytes, this writes up to 10000 lines of over 30 characters, far
    // past the limit. The exit code is 2 if the output cannot be created, 1 if every write and
    // Commit succeed, and 0 if either fails. The parent expects 0.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(kLimitedChildSeconds);
        const ScopedFileSizeLimit limit(100000);
        CsvOutput out;
        if (!out.Create(path))
            ::_exit(2);
        bool written = true;
        for (int i = 0; i < 10000 && written; ++i)
            written = WriteOutputLine("0123456789012345678901234567890\n", out) == 1;
        ::_exit(written && out.Commit() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CsvOutput, LinesGetCrLfEndsAndPercentSignsStay) {
    std::string sink;
    CsvOutput out;
    // Lines are collected into a string instead of a file.
    out.CollectInto(&sink);
    EXPECT_EQ(WriteOutputLine("A,50% LOSS\n", out), 1);
    EXPECT_EQ(WriteOutputLine("no end", out), 1);
    // Each call returns 1. A trailing LF becomes CR LF, and a text with no end gets CR LF added.
    // "\n\n" yields only one CR LF, so the sink ends "no end\r\n\r\n".
    EXPECT_EQ(WriteOutputLine("\n\n", out), 1);
    EXPECT_EQ(sink, "A,50% LOSS\r\nno end\r\n\r\n");
}

} // namespace
