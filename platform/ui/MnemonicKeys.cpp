#include "ui/MnemonicKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "ui/WidgetProperties.h"

namespace ui {

namespace {

constexpr char kFilterName[] = "quorixMnemonicKeys";

bool InDialog(const QWidget& widget) {
    const QWidget* window = widget.window();
    return qobject_cast<const QDialog*>(window) || window->property(property::kDialog).toBool();
}

// Alt without Ctrl: Ctrl with Alt may stand for AltGr, which types characters.
bool IsMnemonicKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}

// Sees every key before the control it goes to: one that reaches a control
// matched no enabled mnemonic, and ends there.
class MnemonicKeyFilter : public QObject {
  public:
    explicit MnemonicKeyFilter(QObject* parent) : QObject(parent) { setObjectName(kFilterName); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && watched->isWidgetType() &&
               IsMnemonicKey(*static_cast<QKeyEvent*>(event)) && InDialog(*static_cast<QWidget*>(watched));
    }
};

} // namespace

void KeepMnemonicKeysFromControls() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new MnemonicKeyFilter(app));
}

} // namespace ui
