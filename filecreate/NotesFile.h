#pragma once
// The notes file of the family gauges: sixteen notes "A" to "P" with a
// checksum line, written by the notes dialog and read back by every ZOD
// dialog into the notes section of its template.
#include "filecreate/GaugeModel.h"
#include "filecreate/TemplateFile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace filecreate {

constexpr std::size_t kNoteCount = 16;
// The longest note text the gauge holds.
constexpr std::size_t kNoteLength = 30;

// What the notes dialog holds. Type word "NOTES", family models only.
struct NotesFileValues {
    const GaugeModel* model = nullptr;
    std::string type;
    std::string fileName;                      // as typed; named like a template
    std::array<std::string, kNoteCount> notes; // "A" to "P"; written upper-cased
};

WriteOutcome WriteNotesFile(const WriteContext& ctx, const NotesFileValues& v);

// The sum, modulo 65536, of the bytes as signed 8-bit values, over the text
// with one LF per line end.
unsigned NotesChecksum(std::string_view text);

// A note line is a designator and its text: one comma at most, so it stays
// two cells of a template, and a text the gauge can hold.
bool IsSafeNoteLine(std::string_view line);

// The most of a notes file read (core/BoundedRead.h): its three header lines,
// sixteen notes and the checksum take well under a kilobyte.
inline constexpr std::size_t kMaxNotesFileBytes = 64 * 1024;

// The note lines of a notes file ("A,INLET"), at most kNoteCount, each
// without its line end. The notes kept (the ones an earlier read gave a
// dialog, else none) when the file cannot be opened; none when the file is a
// data file of another type than "NOTES", or holds more than
// kMaxNotesFileBytes (tooLarge).
struct NotesFileRead {
    std::optional<std::vector<std::string>> notes;
    bool tooLarge = false;
};
NotesFileRead ReadNotesFile(const std::string& path, std::vector<std::string> kept = {});
// The same rules over the bytes of a file.
std::optional<std::vector<std::string>> ParseNotesText(std::string_view text);

} // namespace filecreate
