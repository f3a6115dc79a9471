/*
 * Passes each file dialog call to the answer script, which records it and answers from its queue
 * in order, cancelling once the queue is empty.
 */
#include "testsupport/ScriptedFileDialogs.h"

namespace platform {

FileDialogAnswer ScriptedFileDialogs::Show(const FileDialogCall& call) {
    return script_.Next(call);
}

void ScriptedFileDialogs::Answer(std::vector<std::string> paths) {
    script_.Push({IDOK, std::move(paths)});
}

void ScriptedFileDialogs::AnswerCancel() {
    // Queues the empty answer, the same one the script gives when its queue is empty.
    script_.Push({});
}

std::vector<FileDialogCall> ScriptedFileDialogs::Calls() const {
    return script_.Calls();
}

} // namespace platform
