#pragma once
// Builds the Qt widget of one template control, placed in pixels, and wires
// its events to the notifications its dialog receives.
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/Wnd.h"

class QWidget;
class QButtonGroup;

namespace ui {

struct BuildContext {
    QWidget* parent = nullptr;
    CWnd* dialog = nullptr; // receives the notifications
    BaseUnits units;
    QButtonGroup* radioGroup = nullptr; // the radio group being filled
};

QWidget* CreateControl(const ControlTemplate& control, BuildContext& context);

inline NotifyInfo Note(int code, int item = -1, int subItem = -1) {
    NotifyInfo info;
    info.code = code;
    info.item = item;
    info.subItem = subItem;
    return info;
}

// Sends a notification of the control to the dialog; the handler's answer
// stays in info.
void SendNotify(CWnd* dialog, QWidget* control, NotifyInfo& info);
inline void SendNotify(CWnd* dialog, QWidget* control, NotifyInfo&& info) {
    SendNotify(dialog, control, info);
}

} // namespace ui
