/*
 * Passes each folder pick to the answer script, which records the call and answers from its queue
 * in order, cancelling once the queue is empty.
 */
#include "testsupport/ScriptedFolderPicker.h"

namespace platform {

FolderPickerAnswer ScriptedFolderPicker::Pick(const FolderPickerCall& call) {
    return script_.Next(call);
}

void ScriptedFolderPicker::Answer(std::string path) {
    script_.Push({IDOK, std::move(path)});
}

void ScriptedFolderPicker::AnswerCancel() {
    // Queues the empty answer, the same one the script gives when its queue is empty.
    script_.Push({});
}

std::vector<FolderPickerCall> ScriptedFolderPicker::Calls() const {
    return script_.Calls();
}

} // namespace platform
