#pragma once
// A keyboard on the test's X server: a client of its own that types keys
// through the XTest extension, which the server delivers to the window that
// has its input focus, as it does a user's keys. Apart from the window
// layer, as X's headers and Qt's do not mix.
#include <Qt>

namespace testing_ui {

class XKeyboard {
  public:
    XKeyboard(); // on $DISPLAY
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // The display is open and has XTest.
    bool Ready() const { return display_ != nullptr; }
    // Presses and releases the key (Return, Escape, Tab, an arrow, Home,
    // End, a digit or a letter), holding down the modifiers (Shift, Ctrl,
    // Alt) meanwhile.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The window that has the server's input focus.
    unsigned long FocusWindow();

  private:
    void* display_;
};

} // namespace testing_ui
