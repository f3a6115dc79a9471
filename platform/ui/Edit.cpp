#include "ui/Edit.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include "ui/Text.h"

namespace {

// ES_UPPERCASE and ES_NUMBER: typed letters become capitals, and a
// digits-only edit refuses anything else.
class EditValidator : public QValidator {
  public:
    EditValidator(bool upper, bool digits, QObject* parent)
        : QValidator(parent), upper_(upper), digits_(digits) {}
    State validate(QString& input, int&) const override {
        if (upper_) {
            for (QChar& ch : input)
                if (ch >= u'a' && ch <= u'z')
                    ch = QChar(ch.unicode() - 'a' + 'A');
        }
        if (digits_)
            for (QChar ch : input)
                if (ch < u'0' || ch > u'9')
                    return Invalid;
        return Acceptable;
    }

  private:
    bool upper_, digits_;
};

// A multi-line edit framed as a one-line edit is, focus frame included: the
// style's frame of a scroll area shows no focus, only the caret would.
class MultiLineEdit : public QPlainTextEdit {
  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    bool event(QEvent* event) override {
        // The widget's own paint event draws only its frame; the text is the viewport's.
        if (event->type() != QEvent::Paint || frameWidth() == 0)
            return QPlainTextEdit::event(event);
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = frameRect();
        frame.lineWidth = frameWidth();
        frame.state |= QStyle::State_Sunken;
        if (isReadOnly())
            frame.state |= QStyle::State_ReadOnly;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
        return true;
    }
    void focusInEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusOutEvent(event);
        update();
    }
};

// ES_UPPERCASE on a multi-line edit: each insertion (typed or pasted) has
// its letters turned to capitals in place.
void UpperCaseInsertions(QPlainTextEdit* multi) {
    QTextDocument* document = multi->document();
    QObject::connect(document, &QTextDocument::contentsChange, multi, [document](int at, int, int added) {
        if (added <= 0)
            return;
        QTextCursor cursor(document);
        cursor.setPosition(at);
        cursor.setPosition(at + added, QTextCursor::KeepAnchor);
        QString text = cursor.selectedText();
        bool changed = false;
        for (QChar& ch : text)
            if (ch >= u'a' && ch <= u'z') {
                ch = QChar(ch.unicode() - 'a' + 'A');
                changed = true;
            }
        if (changed) // the selection's line breaks come back as paragraph separators
            cursor.insertText(text);
    });
}

// EN_KILLFOCUS: the edit tells its dialog when it loses the focus.
class FocusOutNotifier : public QObject {
  public:
    FocusOutNotifier(CWnd* dialog, QWidget* edit) : QObject(edit), dialog_(dialog), edit_(edit) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            ui::SendNotify(dialog_, edit_, ui::Note(EN_KILLFOCUS));
        return false;
    }

  private:
    CWnd* dialog_;
    QWidget* edit_;
};

} // namespace

bool CEdit::Create(const CRect& r, CWnd* parent, int id) {
    if (!parent || !parent->IsWindow())
        return false;
    auto* edit = new QLineEdit(parent->GetSafeHwnd());
    ui::SetControlId(edit, id);
    edit->setGeometry(r.left, r.top, r.Width(), r.Height());
    edit->setFont(parent->GetSafeHwnd()->font());
    AttachWidget(edit, parent, true);
    edit->show();
    OnCreate();
    return true;
}

void CEdit::OnAttached() {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd()))
        QObject::connect(line, &QLineEdit::textEdited, EventContext(), [this] { OnUserChange(); });
}

void CEdit::SetSel(int start, int end) {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        if (end < 0)
            end = static_cast<int>(line->text().size());
        if (start < 0)
            line->deselect();
        else
            line->setSelection(start, end - start);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QTextCursor cursor = multi->textCursor();
        const int length = multi->document()->characterCount() - 1; // without the last paragraph's end
        cursor.setPosition(start < 0 ? length : std::min(start, length));
        cursor.setPosition(end < 0 ? length : std::min(end, length), QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

void CEdit::ReplaceSel(const std::string& text) {
    if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        line->insert(ui::ToQt(text));
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(GetSafeHwnd())) {
        QTextCursor cursor = multi->textCursor();
        cursor.insertText(ui::ToQt(text));
        multi->setTextCursor(cursor);
    }
}

QWidget* CEdit::Build(const ui::ControlTemplate& c, ui::BuildContext& ctx) {
    CWnd* dialog = ctx.dialog;
    if (c.Has("multiline")) {
        auto* multi = new MultiLineEdit(ctx.parent);
        multi->setReadOnly(c.Has("readonly"));
        // The program alone writes a read-only edit: an undo history would
        // only keep every text it ever showed.
        multi->setUndoRedoEnabled(!c.Has("readonly"));
        // As in a dialog's multi-line edit without "want tab": Tab and
        // Shift+Tab move between the controls; Enter starts a line.
        multi->setTabChangesFocus(true);
        multi->setLineWrapMode(c.Has("autohscroll") ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        multi->setPlainText(ui::ToQt(c.text));
        if (c.Has("uppercase"))
            UpperCaseInsertions(multi);
        QObject::connect(multi, &QPlainTextEdit::textChanged, multi,
                         [dialog, multi] { ui::SendNotify(dialog, multi, ui::Note(EN_CHANGE)); });
        return multi;
    }
    auto* line = new QLineEdit(ui::ToQt(c.text), ctx.parent);
    line->setReadOnly(c.Has("readonly"));
    if (c.Has("password"))
        line->setEchoMode(QLineEdit::Password);
    if (c.Has("uppercase") || c.Has("number"))
        line->setValidator(new EditValidator(c.Has("uppercase"), c.Has("number"), line));
    if (c.Has("center"))
        line->setAlignment(Qt::AlignHCenter);
    if (c.Has("right"))
        line->setAlignment(Qt::AlignRight);
    line->setFrame(!c.Has("noborder"));
    QObject::connect(line, &QLineEdit::textChanged, line,
                     [dialog, line] { ui::SendNotify(dialog, line, ui::Note(EN_CHANGE)); });
    line->installEventFilter(new FocusOutNotifier(dialog, line));
    return line;
}
