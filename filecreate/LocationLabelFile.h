#pragma once
// The ".ulb" location-label file of the location-names dialog: one line per
// location, the label between double quotes. No header, count or trailer.
#include "core/BoundedRead.h"
#include "filecreate/TemplateFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace filecreate {

// The chosen path with ".ulb" added unless it ends in ".ulb" or ".ULB".
std::string LocationLabelFilePath(const std::string& chosenPath);

// Where the Open and Save As boxes start: the current directory when its path
// ends in "data" or "DATA", else its "data" subfolder.
std::string LocationLabelFileFolder(const std::string& currentDirectory);

// Writes one line per label to LocationLabelFilePath(chosenPath), asking
// before replacing an existing file (empty or not). A label holding a control
// character (it would add a line) refuses the file. No closing message but
// the refusal of a name that may not be written (app::WriteRefusalAt).
WriteOutcome WriteLocationLabelFile(const WriteContext& ctx, const std::string& chosenPath,
                                    const std::vector<std::string>& labels);

// The most of a label file read (core/BoundedRead.h): a label for each of a
// hundred locations takes a few kilobytes.
inline constexpr std::size_t kMaxLabelFileBytes = 64 * 1024;

// The labels of a file: empty lines skipped, every double quote removed;
// none when it cannot be read or holds more than kMaxLabelFileBytes (failure
// says which).
struct LabelFileRead {
    std::optional<std::vector<std::string>> labels;
    platform::ReadFailure failure = platform::ReadFailure::None;
};
LabelFileRead ReadLocationLabelFile(const std::string& path);
// The same over the bytes of a file.
std::vector<std::string> ParseLocationLabels(std::string_view text);

// Row n takes label n; rows beyond the file's labels keep theirs and labels
// beyond the last row are ignored.
void ApplyLocationLabels(std::vector<std::string>& rows, const std::vector<std::string>& labels);

} // namespace filecreate
