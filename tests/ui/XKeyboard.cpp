/*
 * Types keys on the X display named by DISPLAY through a connection of its own, using the XTest
 * extension. The constructor opens the display and keeps it only when XTest is present, so Ready()
 * is false otherwise. Type turns a Qt key into an X keysym and then a keycode on this display. It
 * presses the chosen modifiers, presses and releases the key, releases the modifiers and flushes.
 * FocusWindow asks the server which window has the input focus. The display is held as void* and
 * cast back by Of, so the header needs no X headers.
 */
#include "XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

namespace testing_ui {

namespace {
Display* Of(void* display) {
    return static_cast<Display*>(display);
}
// The named keys map one to one. Qt's digit codes are the same as X's digit keysyms. Letters map
// to the lower-case keysym, for example Qt::Key_S becomes XK_a + 18, which is 's'; Shift is typed
// as a modifier of its own.
KeySym SymbolOf(Qt::Key key) {
    switch (key) {
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    default:
        // Qt's keys of digits and letters are their upper-case ASCII codes.
        return (key >= Qt::Key_A && key <= Qt::Key_Z) ? KeySym(key - Qt::Key_A + XK_a) : KeySym(key);
    }
}
} // namespace

XKeyboard::XKeyboard() : display_(XOpenDisplay(nullptr)) {
    int event = 0, error = 0, major = 0, minor = 0;
    // A display without XTest is closed and forgotten, so Ready() reports false instead of Type
    // sending requests the server cannot serve.
    if (display_ && !XTestQueryExtension(Of(display_), &event, &error, &major, &minor)) {
        XCloseDisplay(Of(display_));
        display_ = nullptr;
    }
}

XKeyboard::~XKeyboard() {
    if (display_)
        XCloseDisplay(Of(display_));
}

void XKeyboard::Type(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    std::vector<KeyCode> held;
    for (const auto& [modifier, symbol] :
         {std::pair{Qt::ShiftModifier, XK_Shift_L}, std::pair{Qt::ControlModifier, XK_Control_L},
          std::pair{Qt::AltModifier, XK_Alt_L}})
        if (modifiers & modifier)
            held.push_back(XKeysymToKeycode(Of(display_), symbol));
    for (KeyCode code : held)
        XTestFakeKeyEvent(Of(display_), code, True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(Of(display_), SymbolOf(key));
    XTestFakeKeyEvent(Of(display_), code, True, CurrentTime);
    XTestFakeKeyEvent(Of(display_), code, False, CurrentTime);
    // Modifiers are released in the reverse order of their presses, so each one stays down for the
    // whole key press.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(Of(display_), *it, False, CurrentTime);
    // Xlib buffers requests; the flush sends the fake events now, before the caller starts waiting
    // for their effect.
    XFlush(Of(display_));
}

unsigned long XKeyboard::FocusWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(Of(display_), &focus, &revert);
    return focus;
}

} // namespace testing_ui
