#pragma once
// File dialogs in tests.
#include "core/FileDialog.h"
#include "testsupport/AnswerScript.h"

#include <string>
#include <vector>

namespace platform {

// A script for tests: records each dialog; answers from the queue, else cancels.
class ScriptedFileDialogs : public FileDialogService {
  public:
    ScriptedFileDialogs() { SetFileDialogService(this); }
    ~ScriptedFileDialogs() override { SetFileDialogService(nullptr); }
    FileDialogAnswer Show(const FileDialogCall& call) override;
    void Answer(std::vector<std::string> paths); // IDOK with these paths
    void AnswerCancel();
    std::vector<FileDialogCall> Calls() const;

  private:
    AnswerScript<FileDialogCall, FileDialogAnswer> script_;
};

} // namespace platform
