/*
 * Gives CComboBox list-style calls on the QComboBox behind its window handle, returning CB_ERR (or
 * 0, or an empty text) when there is no such widget or the index is out of range. Build makes the
 * widget from a template and sets the sort flag that AddString reads.
 */
#include "ui/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/Ascii.h"
#include "ui/Text.h"
#include "ui/WidgetProperties.h"

namespace {
QComboBox* Combo(const CWnd* w) {
    return qobject_cast<QComboBox*>(w->GetSafeHwnd());
}
} // namespace

int CComboBox::AddString(const std::string& text) {
    QComboBox* c = Combo(this);
    if (!c)
        return CB_ERR;
    int index = c->count();
    // When sorted, the new item goes after every item that compares no greater, ignoring case, so
    // equal texts keep their order: "apple", "Cherry" plus "banana" gives index 1.
    if (c->property(ui::property::kSort).toBool()) {
        index = 0;
        while (index < c->count() && ascii::CompareNoCase(ui::FromQt(c->itemText(index)), text) <= 0)
            ++index;
    }
    c->insertItem(index, ui::ToQt(text));
    return index;
}

int CComboBox::InsertString(int index, const std::string& text) {
    QComboBox* c = Combo(this);
    if (!c)
        return CB_ERR;
    // An index out of range, -1 included, appends the item.
    if (index < 0 || index > c->count())
        index = c->count();
    c->insertItem(index, ui::ToQt(text));
    return index;
}

int CComboBox::DeleteString(int index) {
    QComboBox* c = Combo(this);
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    c->removeItem(index);
    // Returns the count left, not the index.
    return c->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* c = Combo(this))
        c->clear();
}

int CComboBox::GetCount() const {
    QComboBox* c = Combo(this);
    return c ? c->count() : 0;
}

int CComboBox::GetCurSel() const {
    QComboBox* c = Combo(this);
    return c ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    QComboBox* c = Combo(this);
    if (!c)
        return CB_ERR;
    // An invalid index clears the selection as well as returning CB_ERR.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

void CComboBox::GetLBText(int index, std::string& text) const {
    text = GetLBText(index);
}

std::string CComboBox::GetLBText(int index) const {
    QComboBox* c = Combo(this);
    return c && index >= 0 && index < c->count() ? ui::FromQt(c->itemText(index)) : std::string();
}

int CComboBox::FindStringExact(int startAfter, const std::string& text) const {
    const int n = GetCount();
    for (int k = 0; k < n; ++k) {
        // The search wraps around: with startAfter 2 and four items it checks 3, 0, 1, 2, and -1
        // starts at 0. An empty list skips the loop, so there is no modulo by zero.
        const int i = (startAfter + 1 + k) % n;
        if (ascii::EqualsNoCase(GetLBText(i), text))
            return i;
    }
    return CB_ERR;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    QComboBox* c = Combo(this);
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    c->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    QComboBox* c = Combo(this);
    // A missing item and a stored 0 both read as 0.
    return c && index >= 0 && index < c->count() ? static_cast<DWORD_PTR>(c->itemData(index).toULongLong())
                                                 : 0;
}

QWidget* CComboBox::Build(const ui::ControlTemplate& c, ui::BuildContext& ctx) {
    auto* combo = new QComboBox(ctx.parent);
    // Only an editable ("dropdown") box has a line edit, so only it shows the template text.
    combo->setEditable(c.Has("dropdown"));
    if (combo->lineEdit())
        combo->lineEdit()->setText(ui::ToQt(c.text));
    combo->setProperty(ui::property::kSort, c.Has("sort"));
    combo->setMaxVisibleItems(12);
    CWnd* dialog = ctx.dialog;
    // Only the user's choice notifies, as the list box's selection change.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [dialog, combo] { ui::SendNotify(dialog, combo, ui::Note(CBN_SELCHANGE)); });
    // textEdited fires for the user's typing but not for setText, so the program's own changes
    // send no CBN_EDITCHANGE.
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [dialog, combo] { ui::SendNotify(dialog, combo, ui::Note(CBN_EDITCHANGE)); });
    return combo;
}
