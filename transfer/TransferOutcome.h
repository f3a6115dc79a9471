#pragma once
// What an export, import or merge reports back to its page: the page looks
// up the message by key (built-in id as the fallback), shows
// Text(lookedUpText) in a box of the given style, and shows nothing for an
// outcome without a key.
#include "core/BoundedRead.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace transfer {

enum class Result {
    Done,     // the file was written
    Refused,  // the input is of a kind that cannot be handled; nothing written
    Failed,   // a file could not be opened or created; nothing written
    Declined, // the user kept the existing file; nothing written, no message
};

struct Outcome {
    Result result = Result::Done;
    std::string messageKey; // empty: no message
    int builtInId = 0;
    std::string subject;   // the path or name shown after the text
    std::string separator; // between the text and the subject
    unsigned boxStyle = 0; // MB_ flags of the box

    std::string Text(const std::string& messageText) const;
};

// Where a writer hands its text, piece by piece, with "\n" line ends.
using TextSink = std::function<void(std::string_view)>;

// Asked before an existing file of size above 0, or a link, is replaced:
// true to overwrite it (the pages ask app::AskOverwrite).
using OverwriteQuestion = std::function<bool(const std::string& path)>;

Outcome OpenFailed(const std::string& subject);
// The same for a file that could not be read (core/BoundedRead.h): one larger
// than limit bytes gets the reason after its name.
Outcome ReadFailed(const std::string& subject, platform::ReadFailure failure, std::size_t limit);
Outcome DeclinedOverwrite();

// The refusal of a folder, FIFO, device or socket at path, naming what stands
// there, or of a file there that the user may not write (app::WriteRefusalAt);
// nullopt when a file may take the name.
std::optional<Outcome> RefusedWriteTarget(const std::string& path);

// What a writer meets at path before it writes (app::CheckWriteTarget):
// nullopt to write; Declined when the user keeps the file there; Refused,
// before any question, as RefusedWriteTarget.
std::optional<Outcome> StopBeforeWriting(const std::string& path, const OverwriteQuestion& overwrite,
                                         bool askEvenWhenEmpty = false);

// The name with the text from its last "." on replaced by the extension; a
// name without "." gets the extension appended.
std::string ReplaceExtension(const std::string& name, const std::string& extension);

} // namespace transfer
