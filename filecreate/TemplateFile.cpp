/*
 * Carries out every template write. WriteTemplateFile turns the typed name into an upper-cased
 * ".CSV" name in the prepared folder and rejects unsafe names. It then asks the caller's builder
 * for the text, passing the current time stamp, and hands the result to WriteChosenFile.
 * WriteChosenFile checks the target, asks before replacing, writes atomically and fills a
 * WriteOutcome with its message. TemplateText, the builder the writers share, marks itself invalid
 * when any cell holds a comma or a non-plain byte, so the builder returns nullopt and nothing is
 * written. The WriteContext hooks, when set, replace the system clock and the application's
 * overwrite question.
 */
#include "filecreate/TemplateFile.h"

#include "app/core/HostFolder.h"
#include "app/core/LumaqApp.h"
#include "app/core/OverwriteAndOutcome.h"
#include "app/core/TimeStamp.h"
#include "core/Ascii.h"
#include "core/FileName.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "filecreate/GaugeModel.h"

#include <algorithm>

namespace filecreate {

namespace {

bool IsPlainByte(char c) {
    // Plain means printable 7-bit ASCII, so tabs, line breaks and bytes from 0x80 up are all
    // rejected.
    return !ascii::IsControl(c) && static_cast<unsigned char>(c) < 0x80;
}

std::optional<std::tm> SystemLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    // When localtime_r fails there is no time, and TimeStampNow gives an empty stamp.
    if (!localtime_r(&now, &t))
        return std::nullopt;
    return t;
}

bool ConfirmOverwrite(const WriteContext& ctx, const std::string& path) {
    // The context's hook when set, otherwise the application's own question.
    return ctx.confirmOverwrite ? ctx.confirmOverwrite(path) : app::AskOverwrite();
}

// The argument follows the message after a space.
std::string MessageTail(const WriteOutcome& outcome) {
    return outcome.messageArgument.empty() ? std::string() : " " + outcome.messageArgument;
}

WriteOutcome Failure(std::string fileName, std::string path) {
    WriteOutcome o;
    o.result = WriteResult::Failed;
    o.fileName = std::move(fileName);
    o.path = std::move(path);
    o.messageKey = "IDS_MSG_FILECREATE_FILECREATED_FAILURE";
    o.messageId = app::IDS_MSG_FILECREATE_FILECREATED_FAILURE;
    // A failure names the full path; a success names only the file name.
    o.messageArgument = o.path;
    return o;
}

} // namespace

std::string TemplateFileName(std::string_view typedName) {
    std::string name = ascii::Upper(typedName);
    // Upper-cases first, so "data.csv" stays "DATA.CSV". Only the last dot counts: "plan.txt"
    // becomes "PLAN.TXT.CSV", "x" becomes "X.CSV", and "x." becomes "X..CSV".
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.compare(dot + 1, std::string::npos, "CSV") != 0)
        name += ".CSV";
    return name;
}

bool IsSafeFileName(std::string_view fileName) {
    return platform::StaysInFolder(fileName) && std::all_of(fileName.begin(), fileName.end(), IsPlainByte);
}

bool IsSafeCellValue(std::string_view value) {
    // A comma would split the cell in two. An empty value passes.
    for (char c : value)
        if (c == ',' || !IsPlainByte(c))
            return false;
    return true;
}

std::string TimeStampNow(const WriteContext& ctx) {
    const auto t = ctx.localTime ? ctx.localTime() : SystemLocalTime();
    // The builder gets an empty stamp when no local time is available.
    return t ? app::FormatTimeStamp(*t) : std::string();
}

void TemplateText::Line(std::string_view literal) {
    // Lines are not checked, so they leave the validity flag alone.
    text_ += literal;
    text_ += '\n';
}

void TemplateText::Cell(std::string_view value) {
    // Once cleared, the flag stays cleared; the value is still appended, and Valid decides whether
    // the text is used.
    if (!IsSafeCellValue(value))
        valid_ = false;
    text_ += value;
}

void TemplateText::Cells(std::initializer_list<std::string_view> values) {
    // Every cell is followed by a comma: {"a", "b"} gives "a,b,\n", while CellsNoTrailingComma
    // gives "a,b\n".
    for (auto v : values) {
        Cell(v);
        text_ += ',';
    }
    text_ += '\n';
}

void TemplateText::CellsNoTrailingComma(std::initializer_list<std::string_view> values) {
    bool first = true;
    for (auto v : values) {
        if (!first)
            text_ += ',';
        Cell(v);
        first = false;
    }
    text_ += '\n';
}

void TemplateText::HeaderAndValues(const std::vector<std::pair<std::string, std::string>>& columns,
                                   bool valueLineEndsWithComma) {
    // Header names are not checked and always end in a comma. {{"X","1"},{"Y","2"}} without the
    // trailing comma gives "X,Y,\n1,2\n".
    for (const auto& c : columns)
        text_ += c.first + ',';
    text_ += '\n';
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Cell(columns[i].second);
        if (valueLineEndsWithComma || i + 1 < columns.size())
            text_ += ',';
    }
    text_ += '\n';
}

WriteOutcome WriteChosenFile(const WriteContext& ctx, const std::string& path, bool askEvenWhenEmpty,
                             const std::string& text) {
    const auto slash = path.rfind('/');
    // The part after the last '/', or the whole path when there is none.
    std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const app::WriteTarget target = app::CheckWriteTarget(path, askEvenWhenEmpty);
    // A refusal keeps the Failed result but swaps in the refusal's message, an error box and
    // targetRefused, which WriteLocationLabelFile reads.
    if (target == app::WriteTarget::Refuse) {
        WriteOutcome o = Failure(std::move(fileName), path);
        app::WriteRefusal refusal = app::WriteRefusalAt(path);
        o.messageKey = refusal.key;
        o.messageId = refusal.builtInId;
        o.messageArgument = std::move(refusal.subject);
        o.boxStyle = MB_OK | MB_ICONERROR;
        o.targetRefused = true;
        return o;
    }
    // When the user declines, no message is set and nothing is written.
    if (target == app::WriteTarget::Ask && !ConfirmOverwrite(ctx, path)) {
        WriteOutcome o;
        o.result = WriteResult::OverwriteDeclined;
        o.fileName = std::move(fileName);
        o.path = path;
        return o;
    }
    // A failed atomic write gets the generic failure message, which names the path.
    if (!textfile::WriteTextFileAtomic(path, text))
        return Failure(std::move(fileName), path);
    WriteOutcome o;
    o.result = WriteResult::Written;
    o.fileName = std::move(fileName);
    o.path = path;
    o.messageKey = "IDS_MSG_FILECREATE_FILECREATED_SUCCESS";
    o.messageId = app::IDS_MSG_FILECREATE_FILECREATED_SUCCESS;
    o.messageArgument = o.fileName;
    return o;
}

WriteOutcome RefuseTemplateFile(const WriteContext& ctx, std::string_view typedName) {
    // Builds the same name and path that WriteTemplateFile would, without preparing the folder or
    // writing.
    std::string fileName = TemplateFileName(typedName);
    return Failure(fileName, app::HostDataFolder(ctx.hostDirPath) + "/" + fileName);
}

WriteOutcome WriteTemplateFile(const WriteContext& ctx, std::string_view typedName,
                               const TextBuilder& build) {
    // The folder is created and made current again on every write.
    const std::string folder = PrepareFileCreationFolder(ctx.hostDirPath);
    std::string fileName = TemplateFileName(typedName);
    std::string path = folder + "/" + fileName;
    // ".csv" alone would make the hidden file ".CSV".
    if (typedName.empty() || fileName == ".CSV" || !IsSafeFileName(fileName))
        return Failure(std::move(fileName), std::move(path));
    // The builder gets the final upper-cased name, so the file-name cell it writes matches the
    // file on disk.
    const auto text = build(fileName, TimeStampNow(ctx));
    if (!text)
        return Failure(std::move(fileName), std::move(path));
    // Passes false, unlike the label file's true, so CheckWriteTarget is not told to ask for an
    // empty existing file.
    return WriteChosenFile(ctx, path, false, *text);
}

WriteContext AppWriteContext() {
    WriteContext ctx;
    const app::CLumaqAppApp& app = app::LumaqApp();
    // Only the absolute host folder is set; the time and overwrite hooks stay empty, so the system
    // clock and the application's question are used.
    ctx.hostDirPath = app.m_hostFolders.Absolute(app.m_strHostDirPath.Str());
    return ctx;
}

std::string WriteOutcomeText(const WriteOutcome& outcome) {
    // The argument joins the message after a space, or adds nothing when it is empty.
    return app::OutcomeText(outcome.messageKey, outcome.messageId, MessageTail(outcome));
}

void ShowWriteOutcome(const WriteOutcome& outcome) {
    // Shows the same text as WriteOutcomeText in a box of the outcome's style.
    app::ShowOutcome(outcome.messageKey, outcome.messageId, MessageTail(outcome), outcome.boxStyle);
}

} // namespace filecreate
