#pragma once
// The real message boxes and file dialogs, drawn with Qt (the file dialog:
// ui/FileDialogWindow.h). Texts are plain text; "&" in button texts is a
// mnemonic.
#include "core/FileDialog.h"
#include "core/MessageBox.h"

namespace ui {

class QtMessageBoxes : public platform::MessageBoxService {
  public:
    int Show(const platform::MessageBoxCall& call) override;
};

class QtFileDialogs : public platform::FileDialogService {
  public:
    platform::FileDialogAnswer Show(const platform::FileDialogCall& call) override;
};

} // namespace ui
