// Under a window manager: when a modal dialog or a message box closes, its
// owner is the active window again and the control that had the focus has it
// back, every time, so the next keys reach it. Twenty in a row, closed by
// keys as a user closes them: boxes, dialogs, and a dialog that ends right
// after its own box.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/MessageBox.h"
#include "ui/Dialog.h"
#include "ui/QtServices.h"

namespace {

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

// Waits until the condition holds, handling events; false after 5 s.
bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 5000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Presses the key in each modal window above the owner as a user does, once
// that window is active, until none is left; a window that is not active
// after 3 s gets the key all the same (and is counted), so a fault never
// leaves the test waiting.
class ModalCloser {
  public:
    ModalCloser(QWidget* owner, Qt::Key key) : owner_(owner), key_(key) { Next(); }
    int InactiveModals() const { return inactive_; }

  private:
    void Next() {
        QTimer::singleShot(20, owner_, [this] { Step(); });
    }
    void Step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == owner_)
            return;
        if (modal != waitingFor_) {
            waitingFor_ = modal;
            since_.start();
        }
        // Before the key: the key may open a box of its own, which waits for the next step.
        Next();
        const bool active = QApplication::activeWindow() == modal;
        if (active || since_.elapsed() > 3000) {
            inactive_ += active ? 0 : 1;
            waitingFor_ = nullptr;
            QWidget* focus = modal->focusWidget();
            QTest::keyClick(focus ? focus : modal, key_);
        }
    }

    QWidget* owner_;
    Qt::Key key_;
    QWidget* waitingFor_ = nullptr;
    QElapsedTimer since_;
    int inactive_ = 0;
};

TEST(FocusReturn, TwentyClosedDialogsAndBoxesEachGiveTheirOwnerTheActiveWindowAndFocusBack) {
    ui::QtMessageBoxes boxes;
    platform::SetMessageBoxService(&boxes);
    FormDlg owner;
    ASSERT_TRUE(owner.Create(9001));
    QWidget* window = owner.GetSafeHwnd();
    auto* edit = static_cast<QLineEdit*>(owner.GetDlgItem(101)->GetSafeHwnd());
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; }));

    struct Kind {
        const char* what;
        Qt::Key key;
        std::function<void()> open;
    };
    const std::vector<Kind> kinds = {
        {"a message box", Qt::Key_Return, [&] { AfxMessageBox("Done", MB_ICONINFORMATION); }},
        {"a dialog closed with Escape", Qt::Key_Escape, [&] { FormDlg(&owner).DoModal(); }},
        {"a dialog that ends after its box", Qt::Key_Return, [&] { FormDlg(&owner, true).DoModal(); }},
    };
    for (int i = 0; i < 20; ++i) {
        const Kind& kind = kinds[std::size_t(i) % kinds.size()];
        SCOPED_TRACE(std::string(kind.what) + ", round " + std::to_string(i + 1));
        ModalCloser closer(window, kind.key);
        kind.open();
        EXPECT_EQ(closer.InactiveModals(), 0);
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }))
            << "active: " << (QApplication::activeWindow() ? "another window" : "none");
        EXPECT_EQ(QApplication::focusWidget(), edit);
        // The next key goes where the focus is.
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_1);
        EXPECT_EQ(edit->text().size(), i + 1);
    }
    owner.DestroyWindow();
    platform::SetMessageBoxService(nullptr);
}

} // namespace
