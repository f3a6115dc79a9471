/*
 * Routes AfxMessageBox through a process-wide replaceable service. When none is installed, a
 * console service prints the caption and text to stderr and answers with the type's first button.
 * The caption used for every box is held in one global string.
 */
#include "core/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace platform {

int FirstButton(unsigned type) {
    // Only the button-set bits choose the answer: the yes/no sets give IDYES, retry/cancel gives
    // IDRETRY, and anything else gives IDOK.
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

namespace {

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

} // namespace platform

int AfxMessageBox(const std::string& text, unsigned type) {
    return platform::CurrentMessageBoxService().Show({platform::MessageBoxCaption(), text, type});
}
