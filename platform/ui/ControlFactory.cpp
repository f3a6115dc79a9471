/*
 * Turns one template control into a placed Qt widget and carries control events back to the
 * dialog. CreateControl picks the builder by kind, then gives the widget its control id, its pixel
 * rectangle from dialog units, its focus policy and its disabled, hidden and stacking state.
 * SendNotify fills a NotifyInfo with the sending control's id and the dialog's CWnd for that id
 * before handing it to the dialog's Notify.
 */
#include "ui/ControlFactory.h"

#include <QWidget>

#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/CustomControl.h"
#include "ui/Edit.h"
#include "ui/ListCtrl.h"
#include "ui/ProgressCtrl.h"
#include "ui/ScrollBar.h"
#include "ui/Static.h"
#include "ui/TreeCtrl.h"

namespace ui {

QWidget* CreateControl(const ControlTemplate& c, BuildContext& ctx) {
    // Any control other than a radio clears radioGroup, so only radios that follow each other
    // directly in the template see the same group pointer, and the next radio after any other
    // control starts with none.
    if (c.kind != ControlKind::Radio)
        ctx.radioGroup = nullptr;
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::Radio:
    case ControlKind::Group:
        w = CButton::Build(c, ctx);
        break;
    case ControlKind::Edit:
        w = CEdit::Build(c, ctx);
        break;
    case ControlKind::Static:
    case ControlKind::Picture:
        w = CStatic::Build(c, ctx);
        break;
    case ControlKind::Combo:
        w = CComboBox::Build(c, ctx);
        break;
    case ControlKind::List:
        w = CListCtrl::Build(c, ctx);
        break;
    case ControlKind::Tree:
        w = CTreeCtrl::Build(c, ctx);
        break;
    case ControlKind::Progress:
        w = CProgressCtrl::Build(c, ctx);
        break;
    case ControlKind::ScrollBar:
        w = CScrollBar::Build(c, ctx);
        break;
    case ControlKind::Custom:
        w = CreateCustomControl(c.text, ctx.parent);
        break;
    }
    SetControlId(w, c.id);
    // The conversion uses the base units of the dialog font held in the context, the same units
    // the dialog uses for its own size.
    CRect r = DluToPixels(c.x, c.y, c.cx, c.cy, ctx.units);
    // A combo box's template height includes its dropped list.
    if (c.kind == ControlKind::Combo)
        r.bottom = r.top + w->sizeHint().height();
    w->setGeometry(r.left, r.top, r.Width(), r.Height());
    // Editable and clickable kinds always take keyboard focus; statics, pictures, groups, progress
    // bars, scroll bars and custom controls take it only with the "tabstop" style.
    w->setFocusPolicy(c.Has("tabstop") || c.kind == ControlKind::Edit || c.kind == ControlKind::Combo ||
                              c.kind == ControlKind::List || c.kind == ControlKind::Tree ||
                              c.kind == ControlKind::Button || c.kind == ControlKind::CheckBox ||
                              c.kind == ControlKind::Radio
                          ? Qt::StrongFocus
                          : Qt::NoFocus);
    if (c.Has("disabled"))
        w->setEnabled(false);
    if (c.Has("hidden"))
        w->hide();
    // Lowering a group box puts it below the controls drawn inside its frame, so they stay visible
    // and receive the clicks.
    if (c.kind == ControlKind::Group)
        w->lower();
    return w;
}

// A missing dialog or control drops the notification; otherwise idFrom comes from the widget's
// control id and from is the dialog's CWnd for that id.
void SendNotify(CWnd* dialog, QWidget* control, NotifyInfo& info) {
    if (!dialog || !control)
        return;
    info.idFrom = ControlId(control);
    info.from = dialog->GetDlgItem(info.idFrom);
    dialog->Notify(info);
}

} // namespace ui
