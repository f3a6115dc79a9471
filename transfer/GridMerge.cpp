/*
 * Prepares CSV files for a grid merge and writes it. Whole reads key each line and build its
 * signature, while the search streams first fields through FirstFieldReader to compare signatures
 * without holding lines. ReadMergeInputs or ReadMatchedInputs sort the named files into readable,
 * unreadable, too large and changed lists. WriteMergedFile then checks the output name, those
 * lists and the MergedGrid placement before asking about overwriting, and only then writes through
 * an atomic writer. MergeFiles reads every input before anything is written.
 */
#include "GridMerge.h"

#include "FirstFieldReader.h"

#include "app/core/StringIds.h"
#include "core/Ascii.h"
#include "core/FileName.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"

namespace transfer {

namespace {

// The first field of a line as a signature holds it: "," for a header line,
// the whole line for one without comma. A row label holds no comma, so no
// row is taken for a header line.
std::string_view SignatureField(std::string_view line) {
    const std::size_t comma = line.find(',');
    // find gives npos without a comma, and substr(0, npos) is the whole line: "R1,3,4" gives "R1",
    // ",A,B" gives ",", "note" gives "note".
    return comma == 0 ? std::string_view(",") : line.substr(0, comma);
}

// The key of header line number 1, 2, ...: ",1", ",2", ..., for the same reason.
std::string HeaderKey(int number) {
    return "," + std::to_string(number);
}

} // namespace

MergeRead<CsvFileLines> ReadCsvInput(const std::string& path) {
    platform::BoundedBytes text = platform::ReadBounded(path, kMaxDataFileBytes, platform::AtLink::Follow);
    if (!text.Ok())
        return {std::nullopt, text.failure};
    return {KeyCsvLines(textfile::SplitLines(text.bytes))};
}

std::optional<CsvFileLines> ReadCsvFile(const std::string& path) {
    return ReadCsvInput(path).value;
}

CsvFileLines KeyCsvLines(std::vector<std::string> lines) {
    CsvFileLines file;
    file.keys.reserve(lines.size());
    file.signature.reserve(lines.size());
    int headerCount = 0;
    for (const std::string& line : lines) {
        const std::string_view field = SignatureField(line);
        file.signature.emplace_back(field);
        const bool header = !line.empty() && line[0] == ',';
        // Header lines get numbered keys in order while their signature entry stays ",": lines
        // ",A", "R1,5", ",B" give keys ",1", "R1", ",2".
        file.keys.push_back(header ? HeaderKey(++headerCount) : std::string(field));
    }
    file.lines = std::move(lines);
    return file;
}

MergeRead<std::vector<std::string>> ReadCsvSignature(const std::string& path) {
    FirstFieldReader file(path, kMaxDataFileBytes);
    std::vector<std::string> signature;
    // npos as keep never marks a field longer, so each line's whole first field is kept.
    for (FirstField field; file.Next(field, std::string::npos);)
        signature.push_back(std::move(field.text));
    // A failure met midway drops the signature gathered so far.
    if (file.Failure() != platform::ReadFailure::None)
        return {std::nullopt, file.Failure()};
    return {std::move(signature)};
}

MergeRead<bool> HasCsvSignature(const std::string& path, const std::vector<std::string>& signature) {
    FirstFieldReader file(path, kMaxDataFileBytes);
    std::size_t i = 0;
    // Reading stops at the first line that differs, is marked longer or lies past the signature,
    // where keep 0 marks any non-empty field longer.
    bool matches = true;
    // One byte more than the field to match: its CR, which the line end drops.
    for (FirstField field; matches && file.Next(field, i < signature.size() ? signature[i].size() + 1 : 0);
         ++i)
        matches = i < signature.size() && !field.longer && field.text == signature[i];
    if (file.Failure() != platform::ReadFailure::None)
        return {std::nullopt, file.Failure()};
    // i equal to the signature's size means every line was read and matched, so a file with fewer
    // lines does not match.
    return {matches && i == signature.size()};
}

namespace {

bool HasMergedSuffix(const std::string& name) {
    // Only these two spellings count: "grid.Csv" has no suffix here, and MergedFilePath makes it
    // "grid.Csv.csv".
    return name.size() >= 4 &&
           (name.compare(name.size() - 4, 4, ".csv") == 0 || name.compare(name.size() - 4, 4, ".CSV") == 0);
}

} // namespace

bool IsMergedFileName(const std::string& outputName) {
    const std::string name = ascii::Trim(outputName);
    // The suffix alone would be a hidden file without a name.
    return !name.empty() && platform::StaysInFolder(name) && !(HasMergedSuffix(name) && name.size() == 4);
}

std::string MergedFilePath(const std::string& folder, const std::string& outputName) {
    const std::string name = ascii::Trim(outputName);
    // With "  grid  " the path is folder + "/grid.csv"; "grid.CSV" is kept as typed.
    return folder + "/" + name + (HasMergedSuffix(name) ? "" : ".csv");
}

namespace {

Outcome MergeMessage(Result result, const char* key, int builtInId, unsigned boxStyle) {
    Outcome outcome;
    outcome.result = result;
    outcome.messageKey = key;
    outcome.builtInId = builtInId;
    outcome.boxStyle = boxStyle;
    return outcome;
}

Outcome CreateFailed(const std::string& path) {
    Outcome outcome = MergeMessage(Result::Failed, "IDS_ERR_FILEMERGE_FILECREATE_FAILURE",
                                   app::IDS_ERR_FILEMERGE_FILECREATE_FAILURE, MB_OK | MB_ICONERROR);
    outcome.subject = path;
    outcome.separator = ": ";
    return outcome;
}

Outcome NamingFiles(Outcome outcome, const std::vector<std::string>& names) {
    for (const auto& name : names)
        outcome.subject += (outcome.subject.empty() ? "" : ", ") + name;
    outcome.separator = ": ";
    return outcome;
}

// None of the selected files could be read: named in the box.
Outcome NothingRead(const std::vector<std::string>& unreadable) {
    return NamingFiles(
        MergeMessage(Result::Failed, "IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN, MB_OK | MB_ICONERROR),
        unreadable);
}

// Files changed since they were matched: merged, they would garble the grid.
Outcome ChangedSinceMatched(const std::vector<std::string>& changed) {
    return NamingFiles(MergeMessage(Result::Refused, "IDS_MSG_FILEMERGE_FILECHANGED",
                                    app::IDS_MSG_FILEMERGE_FILECHANGED, MB_OK | MB_ICONWARNING),
                       changed);
}

// A line whose values the merge cannot place: merged, they would be lost or
// stand under another label. Named by its file and its line number.
Outcome CannotPlace(const std::string& name, const UnplacedLine& line) {
    static const struct {
        const char* key;
        int builtInId;
    } kMessages[] = {
        {"IDS_MSG_FILEMERGE_NO_COLUMN", app::IDS_MSG_FILEMERGE_NO_COLUMN},
        {"IDS_MSG_FILEMERGE_LABEL_TAKEN", app::IDS_MSG_FILEMERGE_LABEL_TAKEN},
        {"IDS_MSG_FILEMERGE_NO_LABEL", app::IDS_MSG_FILEMERGE_NO_LABEL},
        {"IDS_MSG_FILEMERGE_VALUE_TAKEN", app::IDS_MSG_FILEMERGE_VALUE_TAKEN},
        {"IDS_MSG_FILEMERGE_NO_LINE", app::IDS_MSG_FILEMERGE_NO_LINE},
    };
    // The table is indexed by the numeric value of line.why, so its rows must follow the order of
    // Unplaced's enumerators.
    const auto& message = kMessages[static_cast<int>(line.why)];
    Outcome outcome = MergeMessage(Result::Refused, message.key, message.builtInId, MB_OK | MB_ICONWARNING);
    // The subject reads like "b.csv, 12": the input's name and its line number from 1.
    outcome.subject = name + ", " + std::to_string(line.line);
    outcome.separator = ": ";
    return outcome;
}

// signature: the one every file must still have, or none to take any file.
MergeInputs ReadInputs(const std::string& folder, const std::vector<std::string>& names,
                       const std::vector<std::string>* signature) {
    MergeInputs inputs;
    for (const auto& name : names) {
        MergeRead<CsvFileLines> read = ReadCsvInput(folder + "/" + name);
        auto& file = read.value;
        // TooLarge alone goes to tooLarge and every other failure to unreadable; with a signature
        // given, any difference in the first fields marks the file changed, and without one no
        // file is held back.
        if (!file)
            (read.failure == platform::ReadFailure::TooLarge ? inputs.tooLarge : inputs.unreadable)
                .push_back(name);
        else if (signature && file->signature != *signature)
            inputs.changed.push_back(name);
        else {
            // files and names grow together, so the file index from MergedGrid::Unplaceable finds
            // its name.
            inputs.files.push_back(std::move(*file));
            inputs.names.push_back(name);
        }
    }
    return inputs;
}

} // namespace

MergeInputs ReadMergeInputs(const std::string& folder, const std::vector<std::string>& names) {
    return ReadInputs(folder, names, nullptr);
}

MergeInputs ReadMatchedInputs(const std::string& folder, const std::vector<std::string>& names,
                              const std::vector<std::string>& signature) {
    return ReadInputs(folder, names, &signature);
}

Outcome WriteMergedFile(const std::string& folder, const MergeInputs& inputs, const std::string& outputName,
                        const OverwriteQuestion& overwrite) {
    // The checks run in this order, each returning early, so every refusal comes before the
    // overwrite question and before the disk is touched.
    if (!IsMergedFileName(outputName))
        return MergeMessage(Result::Refused, "IDS_MSG_FILEMERGE_ENTERMERGEFILENAME",
                            app::IDS_MSG_FILEMERGE_ENTERMERGEFILENAME, MB_OK | MB_ICONWARNING);
    if (!inputs.changed.empty())
        return ChangedSinceMatched(inputs.changed);
    if (inputs.files.empty()) {
        // The unreadable names come first, then the too large ones.
        std::vector<std::string> unread = inputs.unreadable;
        unread.insert(unread.end(), inputs.tooLarge.begin(), inputs.tooLarge.end());
        return NothingRead(unread);
    }
    // Placed whole before anything is asked or written.
    const MergedGrid merged(inputs.files);
    if (const auto& unplaced = merged.Unplaceable())
        return CannotPlace(inputs.names[unplaced->file], *unplaced);
    const std::string path = MergedFilePath(folder, outputName);
    // Asked about an empty file too: the user typed the name.
    if (auto stop = StopBeforeWriting(path, overwrite, true))
        return *stop;
    textfile::AtomicWriter out(path);
    std::size_t lines = 0;
    // When Open fails nothing is written and lines stays 0; the result then rests on Commit alone.
    if (out.Open())
        lines = merged.Write([&out](std::string_view text) { out.WriteText(text); });
    if (!out.Commit())
        return CreateFailed(path);
    Outcome done;
    // An empty merge still returns the path, but with no message key set here.
    if (lines > 0)
        done = MergeMessage(Result::Done, "IDS_MSG_FILEMERGE_MERGESUCCESS",
                            app::IDS_MSG_FILEMERGE_MERGESUCCESS, MB_OK);
    done.subject = path;
    done.separator = ": ";
    return done;
}

MergeOutcome MergeFiles(const std::string& folder, const std::vector<std::string>& names,
                        const std::string& outputName, const OverwriteQuestion& overwrite) {
    MergeInputs inputs = ReadMergeInputs(folder, names);
    MergeOutcome outcome;
    // Only the Outcome part is assigned; unreadable is then moved in from the inputs.
    static_cast<Outcome&>(outcome) = WriteMergedFile(folder, inputs, outputName, overwrite);
    outcome.unreadable = std::move(inputs.unreadable);
    return outcome;
}

} // namespace transfer
