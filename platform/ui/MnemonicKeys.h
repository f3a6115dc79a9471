#pragma once
// Alt with a character key in a dialog is a mnemonic, as on the desktop the
// dialogs come from: it presses the control whose mnemonic it is (Qt's
// shortcuts do that before any control sees the key) or does nothing. It
// never reaches an edit, a list or any other control as text.

namespace ui {

// From now on, for every dialog of the application (the layer's and the
// desktop's, such as the file dialog); once per application.
void KeepMnemonicKeysFromControls();

} // namespace ui
