#pragma once
// The real message boxes and file dialogs, drawn with Qt. Texts are plain
// text; "&" in button texts is a mnemonic.
#include <QStringList>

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

// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" as Qt name filters, each
// text showing its patterns once: "Text Files (*.txt)", "All Files (*)".
QStringList NameFilters(const std::string& filter);

} // namespace ui
