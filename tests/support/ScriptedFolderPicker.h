#pragma once
// The folder picker in tests.
#include "core/FolderPicker.h"
#include "testsupport/AnswerScript.h"

#include <string>
#include <vector>

namespace platform {

// A script for tests: records each call; answers from the queue, else cancels.
class ScriptedFolderPicker : public FolderPickerService {
  public:
    ScriptedFolderPicker() { SetFolderPickerService(this); }
    ~ScriptedFolderPicker() override { SetFolderPickerService(nullptr); }
    FolderPickerAnswer Pick(const FolderPickerCall& call) override;
    void Answer(std::string path); // IDOK with this folder
    void AnswerCancel();
    std::vector<FolderPickerCall> Calls() const;

  private:
    AnswerScript<FolderPickerCall, FolderPickerAnswer> script_;
};

} // namespace platform
