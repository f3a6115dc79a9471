#include "core/FolderPicker.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<FolderPickerService*> g_service{nullptr};
} // namespace

void SetFolderPickerService(FolderPickerService* service) {
    g_service.store(service);
}
FolderPickerService* CurrentFolderPickerService() {
    return g_service.load();
}

FolderPickerAnswer ScriptedFolderPicker::Pick(const FolderPickerCall& call) {
    return script_.Next(call);
}

void ScriptedFolderPicker::Answer(std::string path) {
    script_.Push({IDOK, std::move(path)});
}

void ScriptedFolderPicker::AnswerCancel() {
    script_.Push({});
}

std::vector<FolderPickerCall> ScriptedFolderPicker::Calls() const {
    return script_.Calls();
}

} // namespace platform
