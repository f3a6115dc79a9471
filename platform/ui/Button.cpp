/*
 * Builds the Qt widget for a button template and forwards each click to the dialog as BN_CLICKED;
 * a group box only frames other controls and sends nothing.
 */
#include "ui/Button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/Text.h"

QWidget* CButton::Build(const ui::ControlTemplate& c, ui::BuildContext& ctx) {
    const QString text = ui::ToQt(c.text);
    if (c.kind == ui::ControlKind::Group) {
        auto* group = new QGroupBox(text, ctx.parent);
        // Drawn behind the controls it frames, and never in their way.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    QAbstractButton* button = nullptr;
    if (c.kind == ui::ControlKind::CheckBox) {
        button = new QCheckBox(text, ctx.parent);
    } else if (c.kind == ui::ControlKind::Radio) {
        button = new QRadioButton(text, ctx.parent);
        // Radios join the current QButtonGroup until a control marked "group" starts a new one, so
        // each run of radios is exclusive on its own.
        if (!ctx.radioGroup || c.Has("group"))
            ctx.radioGroup = new QButtonGroup(ctx.parent);
        ctx.radioGroup->addButton(button);
    } else {
        auto* push = new QPushButton(text, ctx.parent);
        push->setDefault(c.Has("default"));
        button = push;
    }
    CWnd* dialog = ctx.dialog;
    // The button is the connection's context, so the connection ends when the button is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [dialog, button] { ui::SendNotify(dialog, button, ui::Note(BN_CLICKED)); });
    return button;
}
