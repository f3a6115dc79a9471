/*
 * Writes and reads the notes file. WriteNotesFile refuses anything but type NOTES for a family
 * model. It then builds the header, a blank line and sixteen lettered note lines through
 * TemplateText, and appends the checksum of all that text as a last line without a line end.
 * ParseNotesText goes the other way: it skips a product line, checks the type in the values line
 * under a Filename header, and collects up to kNoteCount lines that begin with "A" to "P".
 * IsSafeNoteLine judges one such line before it goes into a template.
 */
#include "filecreate/NotesFile.h"

#include "core/Ascii.h"
#include "core/BoundedRead.h"
#include "core/TextFile.h"
#include "datafile/DataFileGrammar.h"

#include <algorithm>

namespace filecreate {

unsigned NotesChecksum(std::string_view text) {
    unsigned sum = 0;
    for (char c : text)
        sum += static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c)));
    // Unsigned wraparound keeps the low 16 bits right, so masking once at the end is enough.
    return sum & 0xFFFF;
}

WriteOutcome WriteNotesFile(const WriteContext& ctx, const NotesFileValues& v) {
    if (!ascii::EqualsNoCase(v.type, "NOTES") || !v.model || !v.model->IsFamily())
        return RefuseTemplateFile(ctx, v.fileName);
    return WriteTemplateFile(
        ctx, v.fileName, [&](const std::string& fileName, const std::string&) -> std::optional<std::string> {
            TemplateText t;
            t.Line(std::string("ZOD: 1,Product: ") + v.model->productCode + ",Version: V1.03,");
            t.Line("Filename,Type,File Version");
            t.CellsNoTrailingComma({fileName, "NOTES", "1"});
            t.EmptyLine();
            for (std::size_t i = 0; i < kNoteCount; ++i)
                t.CellsNoTrailingComma({std::string(1, char('A' + i)), ascii::Upper(v.notes[i])});
            // An invalid text gives nullopt, which WriteTemplateFile turns into a failure outcome.
            if (!t.Valid())
                return std::nullopt;
            // The checksum covers every header, blank and note line including their '\n', and is
            // appended with no line end.
            return t.Text() + std::to_string(NotesChecksum(t.Text()));
        });
}

bool IsSafeNoteLine(std::string_view line) {
    const auto comma = line.find(',');
    // Without a comma all after the designator letter is its text.
    const std::string_view text = comma == std::string_view::npos
                                      ? line.substr(std::min<std::size_t>(1, line.size()))
                                      : line.substr(comma + 1);
    // Only the first comma splits the line, so a second comma stays in the text and fails:
    // "A,IN,LET" is refused. Only the text is held to kNoteLength; "AINLET" checks "INLET".
    return IsSafeCellValue(line.substr(0, comma)) && IsSafeCellValue(text) && text.size() <= kNoteLength;
}

NotesFileRead ReadNotesFile(const std::string& path, std::vector<std::string> kept) {
    const platform::BoundedBytes text =
        platform::ReadBounded(path, kMaxNotesFileBytes, platform::AtLink::Follow);
    // Too large drops the kept notes and says so; other read failures hand the kept notes back
    // unchanged.
    if (text.failure == platform::ReadFailure::TooLarge)
        return {std::nullopt, true};
    if (!text.Ok())
        return {std::move(kept)};
    return {ParseNotesText(text.bytes)};
}

std::optional<std::vector<std::string>> ParseNotesText(std::string_view text) {
    std::vector<std::string> notes;
    const auto lines = textfile::SplitLines(text);
    if (lines.empty())
        return notes;
    // line is the current line and next is the index of the line after it.
    std::size_t next = 1;
    std::string line = lines[0];
    auto readNext = [&]() {
        if (next >= lines.size())
            return false;
        line = lines[next++];
        return true;
    };
    for (;;) {
        // Skips one product or ZOD line per pass; at the end of the text line stays as it was.
        if (ascii::StartsWithNoCase(line, "Product") || ascii::StartsWithNoCase(line, "ZOD"))
            readNext();
        // The Filename header is replaced by the values line under it, and that line's second cell
        // is the type: "X,DATA,1" gives nullopt.
        if (!line.empty() && ascii::StartsWithNoCase(line, "Filename") && readNext()) {
            // The type is the second cell closed by its comma; a line that
            // begins with a comma or has none names no type.
            const auto cells = datafile::SplitCellsBeforeCommas(line);
            if (!cells.empty() && !cells[0].empty()) {
                // A values line with one cell gives an empty type, which is not "NOTES", so the
                // file is rejected.
                const std::string_view type = cells.size() > 1 ? cells[1] : std::string_view();
                if (!ascii::EqualsNoCase(type, "NOTES"))
                    return std::nullopt;
            }
        }
        // Advances before collecting, so lines[0] and the values line are never taken as notes: a
        // text whose only line is "A,X" gives no notes.
        if (!readNext())
            break;
        // Only capitals A to P start a note, so "a,inlet" and the digit-led checksum line are
        // skipped; notes after the sixteenth are dropped.
        if (!line.empty() && line[0] >= 'A' && line[0] <= 'P' && notes.size() < kNoteCount)
            notes.push_back(line);
    }
    return notes;
}

} // namespace filecreate
