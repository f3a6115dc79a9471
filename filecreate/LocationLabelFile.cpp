/*
 * Names, writes, reads and applies ".ulb" label files. Writing quotes each label on its own line
 * and goes through WriteChosenFile, always asking before replacing an existing file. Reading is
 * bounded and strips every quote, so a label survives the round trip unless it holds a quote
 * itself. ApplyLocationLabels then copies labels over the dialog's rows by position.
 */
#include "filecreate/LocationLabelFile.h"

#include "core/Ascii.h"
#include "core/TextFile.h"

#include <algorithm>

namespace filecreate {

namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
    // A byte comparison that respects case, which is why callers test both spellings.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::string LocationLabelFilePath(const std::string& chosenPath) {
    // Mixed case is not matched: "a.Ulb" becomes "a.Ulb.ulb".
    if (EndsWith(chosenPath, ".ulb") || EndsWith(chosenPath, ".ULB"))
        return chosenPath;
    return chosenPath + ".ulb";
}

std::string LocationLabelFileFolder(const std::string& currentDirectory) {
    // A plain suffix test, so "/home/mydata" also counts as the data folder.
    if (EndsWith(currentDirectory, "data") || EndsWith(currentDirectory, "DATA"))
        return currentDirectory;
    return currentDirectory + "/data";
}

WriteOutcome WriteLocationLabelFile(const WriteContext& ctx, const std::string& chosenPath,
                                    const std::vector<std::string>& labels) {
    const std::string path = LocationLabelFilePath(chosenPath);
    std::string text;
    for (const auto& label : labels) {
        // A label with a control character returns an outcome carrying only the path; no message
        // is set and nothing is written.
        if (std::any_of(label.begin(), label.end(), ascii::IsControl)) {
            WriteOutcome o;
            o.path = path;
            return o;
        }
        text += '"' + label + "\"\n";
    }
    // The true makes the overwrite question come up even for an existing empty file.
    WriteOutcome o = WriteChosenFile(ctx, path, true, text);
    // Success and write failure alike lose their message here; only a refusal keeps its text and
    // argument.
    if (!o.targetRefused) {
        o.messageKey = "";
        o.messageId = 0;
        o.messageArgument.clear();
    }
    return o;
}

LabelFileRead ReadLocationLabelFile(const std::string& path) {
    const platform::BoundedBytes text =
        platform::ReadBounded(path, kMaxLabelFileBytes, platform::AtLink::Follow);
    // Every read failure, too large included, gives no labels plus the reason.
    if (!text.Ok())
        return {std::nullopt, text.failure};
    return {ParseLocationLabels(text.bytes)};
}

std::vector<std::string> ParseLocationLabels(std::string_view text) {
    std::vector<std::string> labels;
    for (const auto& line : textfile::SplitLines(text)) {
        // Blank lines take no position, so the labels after one shift up a row.
        if (line.empty())
            continue;
        std::string label;
        // Removes quotes anywhere in the line, not only around it: "\"Inlet\"" gives Inlet, and
        // A"B gives AB.
        for (char c : line)
            if (c != '"')
                label += c;
        labels.push_back(std::move(label));
    }
    return labels;
}

void ApplyLocationLabels(std::vector<std::string>& rows, const std::vector<std::string>& labels) {
    for (std::size_t i = 0; i < rows.size() && i < labels.size(); ++i)
        rows[i] = labels[i];
}

} // namespace filecreate
