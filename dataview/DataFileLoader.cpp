/*
 * Loads a data logger CSV file or text into a DataLoggerCsvFile and turns load errors into message
 * keys and text. Reading from a path takes at most kMaxLoadedFileBytes, and every text entry point
 * rejects more than kMaxViewedTextBytes before parsing. DataFileReader::Read works through the
 * head, the reading table, the setups and the notes in that order over one line cursor. A failed
 * read returns an empty file rather than a partial one.
 */
#include "dataview/DataFileLoader.h"

#include "core/BoundedRead.h"
#include "core/FormatText.h"
#include "core/TextEncoding.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/DataFileReader.h"

namespace dataview {

// A file that cannot be opened and one that is too large share a message; no error gives an empty
// message.
LoadMessage MessageOf(LoadError error) {
    switch (error) {
    case LoadError::FileOpen:
    case LoadError::FileTooLarge:
        return {"IDS_ERR_FILEOPEN", 107};
    case LoadError::PartialFile:
        return {"IDS_MSG_PARTIAL_FILE", 192};
    case LoadError::None:
        break;
    }
    return {};
}

std::string FailureText(LoadError error, std::string_view messageText, std::string_view path,
                        std::string_view tooLargeReason) {
    std::string text(messageText);
    if (error == LoadError::FileOpen || error == LoadError::FileTooLarge) {
        text += " - ";
        text += path;
    }
    if (error == LoadError::FileTooLarge)
        text += tooLargeReason;
    return text;
}

// The message is formatted twice, first with the count and then with the first unread line number.
// The line is cut to kShownUnreadLineCharacters characters, and "..." is added when anything was
// cut.
std::string UnreadLinesText(const UnreadLines& unread, std::string_view messageText) {
    if (unread.count == 0)
        return {};
    const CString counted = FormatText(messageText, std::to_string(unread.count));
    std::string text = FormatText(counted.Str(), std::to_string(unread.firstLineNumber)).Str();
    const std::string line = platform::ToUtf8(unread.firstLine);
    const std::string shown = platform::CutToCharacters(line, kShownUnreadLineCharacters);
    return text + "\n" + shown + (shown.size() < line.size() ? "..." : "");
}

DataFileLoadResult LoadDataLoggerCsvText(std::shared_ptr<const std::string> text) {
    if (text->size() > datafile::kMaxViewedTextBytes)
        return {LoadError::FileTooLarge, {}};
    DataFileLoadResult result;
    result.error = DataFileReader(std::move(text), result.file).Read();
    if (!result.Ok())
        result.file = DataLoggerCsvFile{};
    return result;
}

// Checking the size first means rejected text is never copied.
DataFileLoadResult LoadDataLoggerCsvText(std::string_view text) {
    if (text.size() > datafile::kMaxViewedTextBytes)
        return {LoadError::FileTooLarge, {}};
    return LoadDataLoggerCsvText(std::make_shared<const std::string>(text));
}

DataFileLoadResult LoadDataLoggerCsvFile(const std::string& path) {
    // Any read failure other than TooLarge is reported as FileOpen.
    platform::BoundedBytes text = platform::ReadBounded(path, kMaxLoadedFileBytes, platform::AtLink::Follow);
    if (!text.Ok())
        return {text.failure == platform::ReadFailure::TooLarge ? LoadError::FileTooLarge
                                                                : LoadError::FileOpen,
                {}};
    return LoadDataLoggerCsvText(std::make_shared<const std::string>(std::move(text.bytes)));
}

LoadError DataFileReader::Read() {
    ReadHead();
    ReadReadingTable();
    // Only a failed setup section makes the load fail; family notes are read only for family
    // gauges.
    if (!ReadSetups())
        return LoadError::PartialFile;
    ReadNotes();
    if (f_.familyGauge)
        ReadFamilyNotes();
    return LoadError::None;
}

void DataFileReader::ReadHead() {
    // An empty first line is passed over; a line of commas is the merge's header line.
    if (lines_.Next() && datafile::IsBlankLine(lines_.Current()))
        lines_.Next();
    // Without a product code, the line is kept for the header names and the default code is used.
    if (std::optional<std::string> code = datafile::FindProductCode(lines_.Current())) {
        f_.productCode = std::move(*code);
        lines_.Next();
    } else {
        f_.productCode = datafile::kDefaultProductCode;
    }
    f_.familyGauge = datafile::IsFamilyProduct(f_.productCode);
    f_.flawDetector = datafile::IsFlawDetectorProduct(f_.productCode);

    f_.headerNames = cells_.CellsOf(lines_.Current());
    lines_.Next();
    // Header values are read only when the line after the names holds text.
    if (!lines_.CurrentIsBlank())
        f_.headerValues = cells_.CellsOf(lines_.Current());
    head_ = lines_;

    // A count column that is missing counts 0 (never the value of column 0).
    // The counts bound nothing: they size the tables beforehand and tell which
    // lines are setup and note lines, blank or not.
    const auto count = [&](std::string_view name) {
        const int col = datafile::FindNameNoCase(f_.headerNames, name);
        return col < 0 ? 0 : datafile::CountValue(f_.headerValues[static_cast<std::size_t>(col)]);
    };
    readingCountHint_ = count("# ID");
    setupCount_ = count("# Setup");
    noteCount_ = count("# Notes");
}

// Returns null for a negative row; otherwise grows the table so the row exists. A later growth can
// move the entries, so the returned pointer is only good until then.
datafile::CellList* DataFileReader::RowEntry(std::vector<datafile::CellList>& table, int row) {
    if (row < 0)
        return nullptr;
    if (static_cast<std::size_t>(row) >= table.size())
        table.resize(static_cast<std::size_t>(row) + 1);
    return &table[static_cast<std::size_t>(row)];
}

} // namespace dataview
