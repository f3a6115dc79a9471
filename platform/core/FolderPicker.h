#pragma once
// The folder picker through a replaceable service: when a test installs a
// script (tests/support), the picker dialog answers from it instead of opening its window.
#include <string>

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

} // namespace platform
