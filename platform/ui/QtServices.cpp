#include "ui/QtServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "ui/Dialog.h"
#include "ui/ModalOwner.h"
#include "ui/Text.h"

namespace ui {

int QtMessageBoxes::Show(const platform::MessageBoxCall& call) {
    const ModalOwner returnTo;
    QMessageBox box(returnTo.Window());
    // A dialog: a close box, no minimise or maximise button.
    box.setWindowFlags(TopLevelWindowFlags(0));
    // The box takes the mouse even while an operation shows the wait cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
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
    box.setDefaultButton(buttons.front().first);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (auto [button, id] : buttons)
        if (button == chosen)
            return id;
    // Closed without a button: Cancel where there is one, else the only answer.
    for (auto [button, id] : buttons)
        if (id == IDCANCEL)
            return id;
    return buttons.back().second;
}

namespace {

// Qt matches by the patterns in the text's last parentheses, so the text
// ends in the filter's own patterns, and in them alone: a list of patterns
// the text shows already gives way to them.
QString FilterText(QString description, QStringList patterns) {
    // "*.*" is every file, as on Windows, with or without a dot in its name.
    for (QString& pattern : patterns)
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
    const qsizetype open = description.lastIndexOf(u'(');
    if (open >= 0 && description.endsWith(u')') && description.indexOf(u'*', open) >= 0)
        description = description.left(open).trimmed();
    return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

// The folder a dialog starts in: the one asked for, or when that is no
// folder the nearest folder above it; Qt would start above it with the
// missing name typed in as the file's name.
QString StartFolder(const std::string& asked) {
    QString folder = ToQt(asked);
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString above = QFileInfo(folder).path();
        folder = above == folder ? QString() : above;
    }
    return folder;
}

} // namespace

QStringList NameFilters(const std::string& filter) {
    QStringList parts = ToQt(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        filters << FilterText(parts[i], parts[i + 1].split(u';', Qt::SkipEmptyParts));
    }
    return filters;
}

platform::FileDialogAnswer QtFileDialogs::Show(const platform::FileDialogCall& call) {
    const ModalOwner returnTo;
    QFileDialog dialog(returnTo.Window(), ToQt(call.caption), StartFolder(call.initialFolder));
    dialog.setAcceptMode(call.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (call.open)
        dialog.setFileMode((call.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                                               : QFileDialog::ExistingFile);
    if (!call.open && !(call.flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!call.defaultExt.empty())
        dialog.setDefaultSuffix(ToQt(call.defaultExt));
    const QStringList filters = NameFilters(call.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!call.fileName.empty())
        dialog.selectFile(ToQt(call.fileName));
    platform::FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.result = IDOK;
    for (const QString& path : dialog.selectedFiles())
        answer.paths.push_back(FromQt(path));
    return answer;
}

} // namespace ui
