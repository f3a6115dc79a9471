#pragma once
// The merge of CSV files that describe the same grid of readings: a header
// line of column labels that begins with a comma, every other line beginning
// with its row label. Files whose first fields match line for line are
// merged line by line; each file's values go into the cells of the columns
// its header names (MergedGrid.h), so files holding neighbouring column
// ranges end up side by side in one row.
#include "FileLimits.h"
#include "MergedGrid.h"
#include "TransferOutcome.h"
#include "core/BoundedRead.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace transfer {

struct CsvFileLines {
    std::vector<std::string> lines;
    // Index-parallel to lines: the row label, ",1", ",2" ... for the header
    // lines, the whole line for a line without comma.
    std::vector<std::string> keys;
    // The first fields, with "," for every header line. Two files match
    // when their signatures are equal element by element.
    std::vector<std::string> signature;
};

// What a read of a file for the merge or its search gives: the value, or
// none when the file cannot be opened or read or holds more than
// kMaxDataFileBytes (failure says which).
template <typename T> struct MergeRead {
    std::optional<T> value;
    platform::ReadFailure failure = platform::ReadFailure::None;
};

MergeRead<CsvFileLines> ReadCsvInput(const std::string& path);
// The same without the reason.
std::optional<CsvFileLines> ReadCsvFile(const std::string& path);
CsvFileLines KeyCsvLines(std::vector<std::string> lines);
// A file's signature alone, and whether a file has a given one, read a piece
// at a time without keeping the lines: whether it matches costs no more
// memory than the longest first field of the signature, and ends at the first
// field that differs.
MergeRead<std::vector<std::string>> ReadCsvSignature(const std::string& path);
MergeRead<bool> HasCsvSignature(const std::string& path, const std::vector<std::string>& signature);

// A name the merged file can take: a plain file name once the blanks around
// it are trimmed, not only blanks and not the suffix ".csv" or ".CSV" alone.
bool IsMergedFileName(const std::string& outputName);

// The path the merged file is written to: the name without the blanks
// around it, with ".csv" appended unless it ends in ".csv" or ".CSV".
std::string MergedFilePath(const std::string& folder, const std::string& outputName);

struct MergeInputs {
    std::vector<CsvFileLines> files; // the readable ones, in the given order
    std::vector<std::string> names;  // of files, index for index
    // The names that could not be opened, in order; the page shows a
    // file-error box for each, the merge goes on without them.
    std::vector<std::string> unreadable;
    // The same for the names of files larger than kMaxDataFileBytes, with the reason.
    std::vector<std::string> tooLarge;
    // The names whose first fields no longer match the first file's as they
    // did when the files were matched: the merge refuses them all.
    std::vector<std::string> changed;
};

// Reads folder/names[0], folder/names[1] ... for a merge.
MergeInputs ReadMergeInputs(const std::string& folder, const std::vector<std::string>& names);
// The same for files matched against a first file of the given signature,
// each checked against it again.
MergeInputs ReadMatchedInputs(const std::string& folder, const std::vector<std::string>& names,
                              const std::vector<std::string>& signature);

// Writes the merge of the readable inputs into the file outputName in folder.
// Refused when outputName is not a merged file name (IsMergedFileName),
// naming the changed inputs when there are any, or the file and line number
// of the first line whose values cannot be placed (MergedGrid::Unplaceable),
// before anything is asked, or naming what stands at the name when that is no
// file (StopBeforeWriting);
// Failed naming the unreadable inputs when none could be read, or with the
// path when the file cannot be created; Declined when the user keeps an
// existing file of that name; Done with the path (no message when the first
// file gave no lines). Nothing is written unless Done.
Outcome WriteMergedFile(const std::string& folder, const MergeInputs& inputs, const std::string& outputName,
                        const OverwriteQuestion& overwrite);

struct MergeOutcome : Outcome {
    std::vector<std::string> unreadable;
};

// Reads the inputs, then writes their merge, so the output may replace one
// of them.
MergeOutcome MergeFiles(const std::string& folder, const std::vector<std::string>& names,
                        const std::string& outputName, const OverwriteQuestion& overwrite);

} // namespace transfer
