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
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    if (answers_.empty())
        return {};
    FolderPickerAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedFolderPicker::Answer(std::string path) {
    std::lock_guard lock(mutex_);
    answers_.push_back({IDOK, std::move(path)});
}

void ScriptedFolderPicker::AnswerCancel() {
    std::lock_guard lock(mutex_);
    answers_.push_back({});
}

std::vector<FolderPickerCall> ScriptedFolderPicker::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

} // namespace platform
