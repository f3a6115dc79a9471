#pragma once
// Message boxes in tests.
#include "core/MessageBox.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A script for tests: records each box; answers from the queue, else the
// default answer for its buttons (IDOK, IDYES, IDRETRY).
class ScriptedMessageBoxes : public MessageBoxService {
  public:
    ScriptedMessageBoxes() { SetMessageBoxService(this); }
    ~ScriptedMessageBoxes() override { SetMessageBoxService(nullptr); }
    int Show(const MessageBoxCall& call) override;
    void Answer(int id);
    std::vector<MessageBoxCall> Calls() const;
    std::vector<std::string> Texts() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<MessageBoxCall> calls_;
};

} // namespace platform
