// Under a window manager: when a modal window closes, its owner (a property
// sheet, as the program's main window is) is the active window again and the
// control that had the focus has it back, every time, so the next keys reach
// it. Every key is typed through the X server (XTest), as a keyboard types
// it: it goes where the server's focus is, not where the test points. Each
// kind of modal window, closed by a key once it is active: a message box, a
// dialog, a dialog that ends right after its own box, the file dialog and
// the print dialog, in turn, four times.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "chart/Printer.h"
#include "core/FileDialog.h"
#include "core/MessageBox.h"
#include "ui/Dialog.h"
#include "ui/PropertyPage.h"
#include "ui/PropertySheet.h"
#include "ui/QtServices.h"

#include "ActiveWindow.h"
#include "XKeyboard.h"

namespace {

using testing_ui::HasFocus;
using testing_ui::kActivationLimitMs;
using testing_ui::WaitFor;
using testing_ui::XKeyboard;

// The form of the tests' templates; OK shows a box first when asked, as a
// dialog that tells the user it is done before it closes.
class FormDlg : public CDialog {
  public:
    explicit FormDlg(CWnd* parent = nullptr, bool boxBeforeClosing = false)
        : CDialog(9001, parent), boxBeforeClosing_(boxBeforeClosing) {}

  protected:
    void OnOK() override {
        if (boxBeforeClosing_)
            AfxMessageBox("Successfully created file", MB_ICONINFORMATION);
        EndDialog(IDOK);
    }

  private:
    bool boxBeforeClosing_;
};

// Types the key in each modal window above the owner, once that window is
// active, until none is left (a key may open a box of its own, which comes
// next). A window that is not active within the limit, or that the key does
// not close, is named and closed directly, so that a fault never leaves the
// test waiting.
class ModalCloser {
  public:
    ModalCloser(QWidget* owner, Qt::Key key, XKeyboard& keyboard)
        : owner_(owner), key_(key), keyboard_(keyboard) {
        Next();
    }
    const std::string& Faults() const { return faults_; }
    // The windows the key was typed in, in order.
    const std::vector<std::string>& Typed() const { return typedWindows_; }

  private:
    void Next() {
        QTimer::singleShot(20, owner_, [this] { Step(); });
    }
    void Step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == owner_)
            return;
        Next();
        if (modal != current_) {
            current_ = modal;
            typed_ = false;
            since_.start();
        }
        const QString name =
            modal->metaObject()->className() + QStringLiteral(" \"") + modal->windowTitle() + u'"';
        if (!typed_ && HasFocus(modal, keyboard_)) {
            typed_ = true;
            since_.start();
            typedWindows_.push_back(name.toStdString());
            keyboard_.Type(key_);
        } else if (since_.elapsed() > kActivationLimitMs) {
            faults_ +=
                (typed_ ? "the key typed did not close " : "never active: ") + name.toStdString() + "; ";
            current_ = nullptr;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    QWidget* owner_;
    Qt::Key key_;
    XKeyboard& keyboard_;
    QPointer<QWidget> current_;
    bool typed_ = false;
    QElapsedTimer since_;
    std::string faults_;
    std::vector<std::string> typedWindows_;
};

class EditPage : public CPropertyPage {
  public:
    EditPage() : CPropertyPage(9002) {}
};

std::string Describe(QWidget* widget) {
    if (!widget)
        return "none";
    std::ostringstream text;
    text << widget->metaObject()->className() << " \"" << widget->window()->windowTitle().toStdString()
         << '"';
    return text.str();
}

TEST(FocusReturn, EachKindOfModalWindowGivesTheSheetTheActiveWindowAndFocusBack) {
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "no XTest on the test's X display";
    ui::QtMessageBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    ui::QtFileDialogs files;
    platform::SetFileDialogService(&files);
    chart::QtPrintDialogs prints;
    chart::SetPrintDialogService(&prints);

    EditPage page;
    CPropertySheet sheet("Main");
    sheet.AddPage(&page);
    struct Kind {
        const char* what;
        Qt::Key key;
        std::function<void()> open;
        std::size_t windows = 1; // the modal windows it opens, one after the other
    };
    const std::vector<Kind> kinds = {
        {"a message box", Qt::Key_Return, [] { AfxMessageBox("Done", MB_ICONINFORMATION); }},
        {"a dialog closed with Escape", Qt::Key_Escape, [&] { FormDlg(&sheet).DoModal(); }},
        {"a dialog that ends after its box", Qt::Key_Return, [&] { FormDlg(&sheet, true).DoModal(); }, 2},
        {"the file dialog", Qt::Key_Escape,
         [] {
             CFileDialog dialog(true, "csv", nullptr, OFN_HIDEREADONLY, "Data Files (*.csv)|*.csv||");
             dialog.m_strInitialDir = QUORIX_FOCUS_TEST_FOLDER;
             dialog.DoModal();
         }},
        {"the print dialog", Qt::Key_Escape,
         [] {
             QPrinter printer;
             chart::QtPrintDialogs().Choose(printer);
         }},
    };
    QTimer::singleShot(0, [&] {
        QWidget* window = sheet.GetSafeHwnd();
        auto* edit = static_cast<QLineEdit*>(page.GetDlgItem(200)->GetSafeHwnd());
        const auto focusTrace = [&] {
            std::ostringstream text;
            text << "active: " << Describe(QApplication::activeWindow())
                 << ", focus: " << Describe(QApplication::focusWidget()) << ", X focus: 0x" << std::hex
                 << keyboard.FocusWindow() << " (the sheet: 0x" << window->winId() << ')';
            return text.str();
        };
        EXPECT_TRUE(WaitFor([&] { return HasFocus(window, keyboard); }))
            << "the sheet never became the active window; " << focusTrace();
        edit->setFocus();
        EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; })) << focusTrace();
        for (int i = 0; i < 4 * int(kinds.size()); ++i) {
            const Kind& kind = kinds[std::size_t(i) % kinds.size()];
            SCOPED_TRACE(std::string(kind.what) + ", round " + std::to_string(i + 1));
            ModalCloser closer(window, kind.key, keyboard);
            kind.open();
            EXPECT_EQ(closer.Faults(), "");
            EXPECT_EQ(closer.Typed().size(), kind.windows) << ::testing::PrintToString(closer.Typed());
            EXPECT_TRUE(WaitFor([&] { return HasFocus(window, keyboard); }))
                << "the sheet is not the active window again; " << focusTrace();
            EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; }))
                << "the edit does not have the focus again; " << focusTrace();
            // The next key the server delivers goes where the focus is.
            keyboard.Type(Qt::Key_1);
            EXPECT_TRUE(WaitFor([&] { return edit->text().size() == i + 1; }))
                << "the key typed did not reach the edit; " << focusTrace();
            if (edit->text().size() != i + 1)
                edit->setText(QString(i + 1, u'1'));
        }
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    chart::SetPrintDialogService(nullptr);
    platform::SetFileDialogService(nullptr);
    platform::SetMessageBoxService(nullptr);
}

} // namespace
