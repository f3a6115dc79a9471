#pragma once
// Loads a gauge data file (the gauge's own, a template, an imported or merged
// file, the converter's detailed output) into a DataLoggerCsvFile value. A
// pure reader: it shows nothing; a failure comes back as the message key the
// caller looks up and shows with the stop icon.
#include <memory>
#include <string>
#include <string_view>

#include "datafile/CellList.h"
#include "dataview/DataLoggerCsvFile.h"

namespace dataview {

// The most of a data file the loader reads (core/BoundedRead.h): the file is
// held whole, and the data view's memory goal of 1.5 times the file keeps it
// within 768 MiB; the largest files of the goal (100,000 readings with
// A-scans, a line of 300 MB) stay well below it.
inline constexpr std::size_t kMaxLoadedFileBytes = std::size_t(512) << 20;
static_assert(kMaxLoadedFileBytes <= datafile::kMaxViewedTextBytes);

enum class LoadError {
    None,
    FileOpen,     // the file cannot be opened or read
    FileTooLarge, // larger than kMaxLoadedFileBytes
    PartialFile,  // a setup row begins "NOTE #" before the header's setup count was read
};

struct LoadMessage {
    std::string_view key; // message key of the language tables
    int builtinId = 0;    // its built-in English string
};
// The message of a failure; an empty key for LoadError::None.
LoadMessage MessageOf(LoadError error);
// The text to show: the looked-up message, for FileOpen followed by " - " and the path,
// for FileTooLarge also by the reason (app::LargerThanReason's text).
std::string FailureText(LoadError error, std::string_view messageText, std::string_view path,
                        std::string_view tooLargeReason = {});

// The first unread line is shown up to this many characters, then "...".
inline constexpr std::size_t kShownUnreadLineCharacters = 80;
// The word about the lines a load could not read: the looked-up message with
// their count and the first one's number put in, then that line on a line of
// its own. Empty when every line was read.
std::string UnreadLinesText(const UnreadLines& unread, std::string_view messageText);

struct DataFileLoadResult {
    LoadError error = LoadError::None;
    DataLoggerCsvFile file; // empty when error is not None
    bool Ok() const { return error == LoadError::None; }
};

// Parses the text of a data file (CR LF or LF line ends); the cells of the
// result view a copy of it.
DataFileLoadResult LoadDataLoggerCsvText(std::string_view text);
// The same without a copy: the cells view text itself.
DataFileLoadResult LoadDataLoggerCsvText(std::shared_ptr<const std::string> text);
// Reads and parses the file at path.
DataFileLoadResult LoadDataLoggerCsvFile(const std::string& path);

} // namespace dataview
