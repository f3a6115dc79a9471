/*
 * Runs the dialog data exchange routines. Each DDX call first records its control through
 * PrepareCtrl, then either writes the member into the control or reads the control's text, parses
 * it and stores it. A parse or length failure shows a warning box and calls Fail, which focuses
 * that recorded control and throws DataExchangeFailure, so the remaining exchange calls are
 * skipped.
 */
#include "ui/DataExchange.h"

#include <QComboBox>
#include <QLineEdit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/MessageBox.h"
#include "ui/Text.h"
#include "ui/Wnd.h"

namespace ui {

// Trims, allows one sign, then needs at least one digit and nothing else; " -12 " gives -12, while
// "+", "1e3" and "3000000000" (above INT_MAX) give false. value is left untouched on failure.
bool ParseDialogInt(const std::string& text, int& value) {
    std::string t = ascii::Trim(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    if (i == t.size())
        return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (!ascii::IsDigit(t[k]))
            return false;
    errno = 0;
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

// The trimmed text must be read to its end: "3.5" passes, but "3.5x" fails because used stops at
// 3.
bool ParseDialogDouble(const std::string& text, double& value) {
    const std::string t = ascii::Trim(text);
    if (t.empty())
        return false;
    std::size_t used = 0;
    const double v = crt::Strtod(t.c_str(), &used);
    if (used != t.size())
        return false;
    value = v;
    return true;
}

} // namespace ui

namespace {

// The id is recorded before the lookup, so a later Fail or DDV_MaxChars refers to this control
// even when the dialog lacks it and null is returned.
QWidget* Control(CDataExchange* pDX, int id) {
    pDX->PrepareCtrl(id);
    CWnd* w = pDX->m_pDlgWnd->GetDlgItem(id);
    return w ? w->GetSafeHwnd() : nullptr;
}

[[noreturn]] void FailWith(CDataExchange* pDX, const std::string& message) {
    AfxMessageBox(message, MB_ICONWARNING);
    pDX->Fail();
}

} // namespace

// The text of a line edit is selected so the user can type over the rejected value at once.
void CDataExchange::Fail() {
    if (CWnd* w = m_pDlgWnd->GetDlgItem(lastId_)) {
        w->SetFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(w->GetSafeHwnd()))
            edit->selectAll();
    }
    throw DataExchangeFailure{};
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // A control the template lacks is a fault of the program, not of the
    // user: left unbound, every later call on it would quietly do nothing.
    if (!control.IsWindow() && !control.SubclassDlgItem(id, pDX->m_pDlgWnd))
        throw std::logic_error("DDX_Control: the dialog has no control " + std::to_string(id));
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    Control(pDX, id);
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    Control(pDX, id);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
        return;
    }
    if (!ui::ParseDialogInt(pDX->m_pDlgWnd->GetDlgItemText(id), value))
        FailWith(pDX, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    Control(pDX, id);
    if (!pDX->m_bSaveAndValidate) {
        char buf[64];
        // %.15g keeps at most 15 significant digits, so 0.1 shows as "0.1" and not with the
        // trailing digits of its binary value.
        std::snprintf(buf, sizeof buf, "%.15g", value);
        pDX->m_pDlgWnd->SetDlgItemText(id, buf);
        return;
    }
    if (!ui::ParseDialogDouble(pDX->m_pDlgWnd->GetDlgItemText(id), value))
        FailWith(pDX, "Please enter a number.");
}

// Only a QComboBox takes part; any other widget leaves both value and control unchanged.
void DDX_CBString(CDataExchange* pDX, int id, std::string& value) {
    auto* combo = qobject_cast<QComboBox*>(Control(pDX, id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = ui::FromQt(combo->currentText());
        return;
    }
    // As the class library: select the first entry that starts with the text.
    for (int i = 0; i < combo->count(); ++i)
        if (ascii::StartsWithNoCase(ui::FromQt(combo->itemText(i)), value)) {
            combo->setCurrentIndex(i);
            return;
        }
    // With no matching entry an editable box shows the text, while a drop-down list keeps its
    // current selection.
    if (combo->isEditable())
        combo->setEditText(ui::ToQt(value));
}

// The length limit applies to the control of the last DDX call, so this must directly follow that
// call.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars) {
    if (pDX->m_bSaveAndValidate) {
        if (static_cast<int>(value.size()) > maxChars)
            FailWith(pDX, "Enter no more than " + std::to_string(maxChars) + " characters.");
        return;
    }
    CWnd* w = pDX->m_pDlgWnd->GetDlgItem(pDX->LastControl());
    if (auto* edit = w ? qobject_cast<QLineEdit*>(w->GetSafeHwnd()) : nullptr)
        edit->setMaxLength(maxChars);
}
