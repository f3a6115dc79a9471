/*
 * Records each box that Show is asked for and answers it from a queue that Answer fills, all under
 * one mutex so boxes shown from other threads are recorded too; when the queue is empty, the box's
 * type chooses the answer.
 */
#include "testsupport/ScriptedMessageBoxes.h"

namespace platform {

int ScriptedMessageBoxes::Show(const MessageBoxCall& call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    // An unscripted box still gets an answer, so a test scripts only the boxes it cares about.
    if (answers_.empty())
        return FirstButton(call.type);
    const int id = answers_.front();
    answers_.pop_front();
    return id;
}

void ScriptedMessageBoxes::Answer(int id) {
    std::lock_guard lock(mutex_);
    answers_.push_back(id);
}

std::vector<MessageBoxCall> ScriptedMessageBoxes::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> ScriptedMessageBoxes::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const auto& c : calls_)
        texts.push_back(c.text);
    return texts;
}

void ScriptedMessageBoxes::Clear() {
    std::lock_guard lock(mutex_);
    // Queued answers go too, so a later box never takes an answer scripted for an earlier step.
    calls_.clear();
    answers_.clear();
}

} // namespace platform
