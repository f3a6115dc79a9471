/*
 * Provides the platform message-box and file-dialog services with Qt. Each call opens a modal Qt
 * dialog over the window that ModalOwner picks, runs it with exec, and maps the outcome back to
 * the IDOK, IDCANCEL and related codes that callers expect.
 */
#include "ui/QtServices.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/Dialog.h"
#include "ui/FileDialogWindow.h"
#include "ui/ModalOwner.h"
#include "ui/Text.h"

namespace ui {

int QtMessageBoxes::Show(const platform::MessageBoxCall& call) {
    // Declared before the box so it is destroyed after it, which activates the owner again once
    // the box is gone.
    const ModalOwner returnTo;
    QMessageBox box(returnTo.Window());
    // A dialog: a close box, no minimise or maximise button.
    box.setWindowFlags(TopLevelWindowFlags(0));
    // The box takes the mouse even while an operation shows the wait cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The guard restores the cursor on every return path of Show.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restoreCursor;
    box.setWindowTitle(ToQt(call.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(call.text));
    switch (call.Icon()) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    // Pairs each Qt button with the code returned for it. The order sets the default button and
    // the answer when the box is closed without a button.
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
    switch (call.Buttons()) {
    case MB_OKCANCEL:
        buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        buttons = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (auto [button, id] : buttons)
        set |= button;
    box.setStandardButtons(set);
    // The first button listed is the default: OK or Yes.
    box.setDefaultButton(buttons.front().first);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (auto [button, id] : buttons)
        if (button == chosen)
            return id;
    // Closed without a button: Cancel where there is one, else the only answer.
    for (auto [button, id] : buttons)
        if (id == IDCANCEL)
            return id;
    // Reached only when no Cancel is listed: MB_YESNO answers IDNO, and the plain box answers
    // IDOK.
    return buttons.back().second;
}

platform::FileDialogAnswer QtFileDialogs::Show(const platform::FileDialogCall& call) {
    const ModalOwner returnTo;
    FileDialogWindow dialog(returnTo.Window(), call);
    platform::FileDialogAnswer answer;
    // Any result other than Accepted leaves the answer at its defaults, with no paths.
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.result = IDOK;
    answer.paths = dialog.Chosen();
    return answer;
}

} // namespace ui
