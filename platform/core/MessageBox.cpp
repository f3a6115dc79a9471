#include "core/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

int FirstButton(unsigned type) {
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

class ConsoleMessageBoxes final : public MessageBoxService {
  public:
    int Show(const MessageBoxCall& call) override {
        std::fprintf(stderr, "%s: %s\n", call.caption.c_str(), call.text.c_str());
        return FirstButton(call.type);
    }
};

ConsoleMessageBoxes g_console;
std::atomic<MessageBoxService*> g_service{nullptr};
std::string g_caption = "QuorixS";

} // namespace

void SetMessageBoxService(MessageBoxService* service) {
    g_service.store(service);
}

MessageBoxService& CurrentMessageBoxService() {
    MessageBoxService* s = g_service.load();
    return s ? *s : g_console;
}

void SetMessageBoxCaption(std::string caption) {
    g_caption = std::move(caption);
}
const std::string& MessageBoxCaption() {
    return g_caption;
}

int ScriptedMessageBoxes::Show(const MessageBoxCall& call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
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
    calls_.clear();
    answers_.clear();
}

} // namespace platform

int AfxMessageBox(const std::string& text, unsigned type) {
    return platform::CurrentMessageBoxService().Show({platform::MessageBoxCaption(), text, type});
}
