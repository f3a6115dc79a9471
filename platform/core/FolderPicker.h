#pragma once
// The folder picker through a replaceable service: when a test installs a
// script, the picker dialog answers from it instead of opening its window.
#include <string>
#include <vector>

#include "core/AnswerScript.h"
#include "core/MessageBox.h"

namespace platform {

struct FolderPickerCall {
    std::string caption;
    std::string startFolder;
};

struct FolderPickerAnswer {
    int result = IDCANCEL;
    std::string path;
};

class FolderPickerService {
  public:
    virtual ~FolderPickerService() = default;
    virtual FolderPickerAnswer Pick(const FolderPickerCall& call) = 0;
};

// nullptr (the default): the picker opens its own window.
void SetFolderPickerService(FolderPickerService* service);
FolderPickerService* CurrentFolderPickerService();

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
