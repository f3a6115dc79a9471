#pragma once
// The frame every file-creation writer follows: the data folder, the file
// name, the overwrite question, one atomic write, and an outcome that the
// dialog shows. Writers build their text in memory first; a value that would
// add a cell or a line refuses the whole file before anything is asked or
// written.
#include "app/core/StringIds.h"
#include "core/MessageBox.h"

#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace filecreate {

// What the writers need of the world, supplied by the dialog (or a test).
struct WriteContext {
    std::string hostDirPath; // m_strHostDirPath, absolute as the application keeps it
    // Asked when the target is a file that is not empty, or a link (see
    // app::CheckWriteTarget); true means overwrite.
    // Empty: app::AskOverwrite, the Yes/No box of IDS_MSG_FILEEXISTS.
    std::function<bool(const std::string& path)> confirmOverwrite;
    // The local time of writing. Empty: the system's local time.
    std::function<std::optional<std::tm>()> localTime;
};

enum class WriteResult { Written, OverwriteDeclined, Failed };

struct WriteOutcome {
    WriteResult result = WriteResult::Failed;
    std::string fileName; // as created, without folder
    std::string path;     // folder, "/", file name
    // The closing message: GetMessageText(messageKey, messageId), then a space
    // and messageArgument when that is not empty. No message when messageKey
    // is empty (a declined overwrite).
    const char* messageKey = "";
    int messageId = 0;
    std::string messageArgument;
    // The MB_ style of its box: a plain OK box, with the error icon for a
    // refused name, as the transfer and merge pages refuse it.
    unsigned boxStyle = MB_OK;
    // The name was refused before anything was asked or written: no file's
    // name, or a file the user may not write (app::WriteRefusalAt).
    bool targetRefused = false;
};

// The context of the program: the application's host folder, its question,
// the system's time.
WriteContext AppWriteContext();

// The closing message of an outcome in the user's language; empty when there
// is none.
std::string WriteOutcomeText(const WriteOutcome& outcome);
// Shows it in its box, as every file-type dialog does after writing.
void ShowWriteOutcome(const WriteOutcome& outcome);

// The typed name upper-cased, with ".CSV" unless the text after its last dot
// already is "CSV" (a name without a dot always gets it: CSV gives CSV.CSV).
std::string TemplateFileName(std::string_view typedName);

// A name the writers accept: one that stays in its folder (core/FileName.h)
// and holds no byte above 0x7F.
bool IsSafeFileName(std::string_view fileName);

// A value that stays one cell: no ",", control character or byte above 0x7F.
bool IsSafeCellValue(std::string_view value);

// The stamp (app::FormatTimeStamp) of the context's time; empty when there is none.
std::string TimeStampNow(const WriteContext& ctx);

// The text of one file, built line by line with "\n" line ends (CR LF on
// disk). A value cell that is not IsSafeCellValue spoils the text.
class TemplateText {
  public:
    void Line(std::string_view literal);
    void EmptyLine() { text_ += '\n'; }
    // Value cells, each followed by ",".
    void Cells(std::initializer_list<std::string_view> values);
    // As Cells, but without the "," after the last cell.
    void CellsNoTrailingComma(std::initializer_list<std::string_view> values);
    // A header names line and its value line.
    void HeaderAndValues(const std::vector<std::pair<std::string, std::string>>& columns,
                         bool valueLineEndsWithComma = true);
    void Spoil() { valid_ = false; }
    bool Valid() const { return valid_; }
    const std::string& Text() const { return text_; }

  private:
    void Cell(std::string_view value);
    std::string text_;
    bool valid_ = true;
};

// Builds the text of a file once its name and time stamp are known; nullopt
// refuses the file (a failed gate or an unsafe value).
using TextBuilder =
    std::function<std::optional<std::string>(const std::string& fileName, const std::string& stamp)>;

// Folder (made current), name, overwrite question for a non-empty file,
// write. A folder, FIFO, device or socket at the name, or a file there that
// the user may not write, fails at once with the message that says so
// (app::WriteRefusalAt).
WriteOutcome WriteTemplateFile(const WriteContext& ctx, std::string_view typedName, const TextBuilder& build);

// The failure outcome of a refused file (a failed type or model gate),
// without touching the disk.
WriteOutcome RefuseTemplateFile(const WriteContext& ctx, std::string_view typedName);

// The same frame for a path the user chose (no folder rule, no renaming).
WriteOutcome WriteChosenFile(const WriteContext& ctx, const std::string& path, bool askEvenWhenEmpty,
                             const std::string& text);

} // namespace filecreate
