// The keys alone, typed through the X server under a window manager as a
// user types them: a selection made with the arrow keys counts as a click,
// and Alt with a letter presses the button of that mnemonic or does nothing,
// never typing into the edit that has the focus.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/ListCtrl.h"

#include "ActiveWindow.h"
#include "XKeyboard.h"

namespace {

using testing_ui::HasFocus;
using testing_ui::WaitFor;
using testing_ui::XKeyboard;

constexpr int kName = 400, kSave = 401, kList = 403;

// The keys dialog of the tests' templates, its list filled; runs the body
// once it is shown.
class KeysDlg : public CDialog {
  public:
    explicit KeysDlg(std::function<void(KeysDlg&)> body) : CDialog(9005), body_(std::move(body)) {
        MapCommand(kSave, BN_CLICKED, [this] { ++saves; });
        MapNotify(kList, NM_CLICK, [this](NotifyInfo&) { clicked.push_back(list.GetSelectedItems()); });
    }
    CListCtrl list;
    int saves = 0;
    std::vector<std::vector<int>> clicked; // the selection each click found

  protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kList, list); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        for (int row = 0; row < 5; ++row)
            list.InsertItem(row, "row " + std::to_string(row));
        QTimer::singleShot(0, GetSafeHwnd(), [this] {
            body_(*this);
            EndDialog(IDOK);
        });
        return TRUE;
    }

  private:
    std::function<void(KeysDlg&)> body_;
};

} // namespace

TEST(XKeys, ArrowKeysSelectAsAClickDoesAndAltLettersNeverType) {
    XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "no XTest on the test's X display";
    KeysDlg dialog([&](KeysDlg& d) {
        QWidget* window = d.GetSafeHwnd();
        ASSERT_TRUE(WaitFor([&] { return HasFocus(window, keyboard); })) << "the dialog never became active";
        auto* name = static_cast<QLineEdit*>(d.GetDlgItem(kName)->GetSafeHwnd());
        name->setFocus();
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == name; }));
        keyboard.Type(Qt::Key_A);
        keyboard.Type(Qt::Key_B);
        keyboard.Type(Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(WaitFor([&] { return d.saves == 1; })) << "Alt+S did not press Save";
        d.GetDlgItem(kSave)->EnableWindow(false);
        name->setFocus(); // the mnemonic gave Save the focus
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == name; }));
        keyboard.Type(Qt::Key_S, Qt::AltModifier);
        keyboard.Type(Qt::Key_X, Qt::AltModifier);
        keyboard.Type(Qt::Key_C); // a key without Alt, delivered after them
        EXPECT_TRUE(WaitFor([&] { return name->text().size() >= 3; })) << "the keys did not reach the edit";
        EXPECT_EQ(name->text().toStdString(), "ABC");
        EXPECT_EQ(d.saves, 1);

        // On to the list (a disabled button takes no focus): its first row
        // is selected as a click on it, then the arrow keys', then Home on
        // the row the focus is on.
        keyboard.Type(Qt::Key_Tab);
        keyboard.Type(Qt::Key_Tab);
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == d.list.GetSafeHwnd(); }))
            << "the Tab keys did not reach the list";
        keyboard.Type(Qt::Key_Down);
        keyboard.Type(Qt::Key_End);
        keyboard.Type(Qt::Key_Home, Qt::ControlModifier); // the focus alone
        keyboard.Type(Qt::Key_Home);
        const std::vector<std::vector<int>> expected{{0}, {1}, {4}, {0}};
        EXPECT_TRUE(WaitFor([&] { return d.clicked.size() >= expected.size(); }))
            << "the keys' selections clicked " << d.clicked.size() << " times, not " << expected.size();
        EXPECT_EQ(d.clicked, expected);
    });
    dialog.DoModal();
}
