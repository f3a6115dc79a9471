// What the keys alone do in a dialog: a selection made with keys counts as a
// click, and Alt with a character presses the control of that mnemonic or
// does nothing, never typing into a control.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"

namespace {

// A button pressed by its mnemonic tells its click within a second on a quiet machine.
constexpr int kPressLimitMs = 60000;

constexpr int kName = 400, kSave = 401, kOpen = 402, kListAfter = 403, kListBefore = 404, kNotes = 405;

struct Click {
    int list;
    int item;
    int x, y;                  // the point
    std::vector<int> selected; // as the owner finds the list
    bool operator==(const Click&) const = default;
};

void PrintTo(const Click& c, std::ostream* out) {
    *out << "{list " << c.list << ", item " << c.item << ", point " << c.x << "," << c.y << ", selected "
         << ::testing::PrintToString(c.selected) << "}";
}

// Runs the body once the dialog is the active window.
class KeysDlg : public CDialog {
  public:
    explicit KeysDlg(std::function<void(KeysDlg&)> body) : CDialog(9005), body_(std::move(body)) {
        MapCommand(kSave, BN_CLICKED, [this] { pressed.push_back("Save"); });
        MapCommand(kOpen, BN_CLICKED, [this] { pressed.push_back("Open"); });
        MapNotify(kListAfter, NM_CLICK, [this](NotifyInfo& n) { Clicked(after, kListAfter, n); });
        MapNotify(kListBefore, NM_CLICK, [this](NotifyInfo& n) { Clicked(before, kListBefore, n); });
        testing_ui::WhenShown("Keys", [this](QWidget* window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the dialog never became active";
            body_(*this);
            EndDialog(IDOK);
        });
    }
    CListCtrl after, before;
    std::vector<std::string> pressed;
    std::vector<Click> clicks;

    QWidget* Control(int id) { return GetDlgItem(id)->GetSafeHwnd(); }
    // Types the key into the control that has the focus, as the keyboard does.
    void Type(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Control(id)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kListAfter, after);
        DDX_Control(pDX, kListBefore, before);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (CListCtrl* list : {&after, &before}) {
            list->InsertColumn(0, "Name", LVCFMT_LEFT, 80);
            int row = 0;
            for (const char* name : {"alpha", "beta", "gamma", "delta", "epsilon"})
                list->InsertItem(row++, name);
        }
        return TRUE;
    }

  private:
    void Clicked(CListCtrl& list, int id, const NotifyInfo& n) {
        clicks.push_back({id, n.item, n.point.x, n.point.y, list.GetSelectedItems()});
    }
    std::function<void(KeysDlg&)> body_;
};

void WithKeysDialog(std::function<void(KeysDlg&)> body) {
    KeysDlg dialog(std::move(body));
    dialog.DoModal();
}

} // namespace

TEST(Keys, ASelectionTheKeysMakeIsAClickWhereClicksComeAfterTheSelection) {
    WithKeysDialog([](KeysDlg& d) {
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            std::vector<int> selected; // after the key
            bool click;                // the key changed the selection
        } steps[] = {
            // The focus came to the first row without selecting it.
            {Qt::Key_Down, Qt::NoModifier, {1}, true},
            {Qt::Key_Home, Qt::NoModifier, {0}, true},
            {Qt::Key_Down, Qt::NoModifier, {1}, true},
            {Qt::Key_Down, Qt::ShiftModifier, {1, 2}, true},
            {Qt::Key_End, Qt::NoModifier, {4}, true},
            {Qt::Key_Down, Qt::NoModifier, {4}, false},    // past the last row
            {Qt::Key_G, Qt::NoModifier, {2}, true},        // the name typed
            {Qt::Key_Up, Qt::ControlModifier, {2}, false}, // the focus moves, the selection stays
            {Qt::Key_A, Qt::ControlModifier, {0, 1, 2, 3, 4}, true},
            {Qt::Key_Space, Qt::ControlModifier, {0, 2, 3, 4}, true}, // the focused row off
            {Qt::Key_Up, Qt::NoModifier, {0}, true},
            // Home and End select their row also when the focus is on it already.
            {Qt::Key_Space, Qt::ControlModifier, {}, true},
            {Qt::Key_Home, Qt::NoModifier, {0}, true},
            {Qt::Key_Home, Qt::NoModifier, {0}, false},
            {Qt::Key_End, Qt::ControlModifier, {0}, false},
            {Qt::Key_End, Qt::NoModifier, {4}, true},
            {Qt::Key_Up, Qt::ShiftModifier, {3, 4}, true},
            {Qt::Key_Down, Qt::ControlModifier, {3, 4}, false},
            {Qt::Key_End, Qt::NoModifier, {4}, true},
        };
        auto* view = static_cast<QTreeView*>(d.Control(kListAfter));
        for (const auto& step : steps) {
            SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
            d.clicks.clear();
            d.Type(kListAfter, step.key, step.modifiers);
            EXPECT_EQ(d.after.GetSelectedItems(), step.selected);
            const std::vector<Click> expected = {
                {kListAfter, view->currentIndex().row(), -1, -1, step.selected}};
            EXPECT_EQ(d.clicks, step.click ? expected : std::vector<Click>{});
        }
        // The program's own selection is no click.
        d.clicks.clear();
        d.after.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_TRUE(d.clicks.empty());
        // A list whose clicks come before the selection takes a click as a
        // place: the keys move its selection and click nothing.
        d.Type(kListBefore, Qt::Key_Down);
        d.Type(kListBefore, Qt::Key_End);
        EXPECT_EQ(d.before.GetSelectedItems(), std::vector<int>{4});
        EXPECT_TRUE(d.clicks.empty());
    });
}

TEST(Keys, TheKeyboardFocusComingIntoAListSelectsTheRowItShowsFocused) {
    WithKeysDialog([](KeysDlg& d) {
        const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        };
        // From the Open button on into the list: its first row, as a click on it.
        d.Control(kOpen)->setFocus();
        tab();
        ASSERT_EQ(QApplication::focusWidget(), d.Control(kListAfter));
        EXPECT_EQ(d.after.GetSelectedItems(), std::vector<int>{0});
        EXPECT_EQ(d.clicks, (std::vector<Click>{{kListAfter, 0, -1, -1, {0}}}));
        // Back into it from the next list: the selection it has stays, and the
        // next list takes a click as a place, so the focus selects nothing there.
        d.Type(kListAfter, Qt::Key_End);
        d.clicks.clear();
        tab();
        ASSERT_EQ(QApplication::focusWidget(), d.Control(kListBefore));
        EXPECT_TRUE(d.before.GetSelectedItems().empty());
        tab(Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), d.Control(kListAfter));
        EXPECT_EQ(d.after.GetSelectedItems(), std::vector<int>{4});
        EXPECT_TRUE(d.clicks.empty());
        // With the focused row put off, the focus coming back selects it again.
        d.Type(kListAfter, Qt::Key_Space, Qt::ControlModifier);
        ASSERT_TRUE(d.after.GetSelectedItems().empty());
        d.clicks.clear();
        tab();
        tab(Qt::ShiftModifier);
        EXPECT_EQ(d.after.GetSelectedItems(), std::vector<int>{4});
        EXPECT_EQ(d.clicks, (std::vector<Click>{{kListAfter, 4, -1, -1, {4}}}));
        // An empty list has no row to select.
        d.after.DeleteAllItems();
        d.clicks.clear();
        tab();
        tab(Qt::ShiftModifier);
        EXPECT_TRUE(d.clicks.empty());
    });
}

TEST(Keys, AltWithACharacterPressesTheControlOfThatMnemonicOrDoesNothing) {
    WithKeysDialog([](KeysDlg& d) {
        auto* name = static_cast<QLineEdit*>(d.Control(kName));
        d.Type(kName, Qt::Key_A);
        d.Type(kName, Qt::Key_B);
        ASSERT_EQ(name->text().toStdString(), "AB");
        // A button pressed by its mnemonic shows itself pressed a moment first.
        const std::vector<std::string> both{"Save", "Open"};
        d.Type(kName, Qt::Key_S, Qt::AltModifier);
        d.Type(kName, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.pressed.size() == both.size(); }, kPressLimitMs))
            << "the mnemonics pressed nothing within " << kPressLimitMs / 1000 << " s";
        EXPECT_EQ(d.pressed, both);
        EXPECT_EQ(name->text().toStdString(), "AB");
        // No control of that mnemonic, or only a disabled one: nothing.
        d.pressed.clear();
        d.GetDlgItem(kSave)->EnableWindow(false);
        for (Qt::Key key : {Qt::Key_S, Qt::Key_X, Qt::Key_1, Qt::Key_Space, Qt::Key_Period}) {
            d.Type(kName, key, Qt::AltModifier);
            d.Type(kName, key, Qt::AltModifier | Qt::ShiftModifier);
        }
        EXPECT_EQ(name->text().toStdString(), "AB");
        EXPECT_TRUE(d.pressed.empty());
        auto* notes = static_cast<QPlainTextEdit*>(d.Control(kNotes));
        d.Type(kNotes, Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(notes->toPlainText().toStdString(), "");
        // A dialog of the desktop's, such as the file dialog, likewise.
        QDialog desktop(d.GetSafeHwnd());
        auto* edit = new QLineEdit(&desktop);
        desktop.show();
        desktop.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&desktop));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(edit->text().toStdString(), "");
        desktop.hide();
        // The keys without Alt still type, and so does Ctrl with Alt: AltGr
        // on some keyboards, which types the characters of a third level.
        d.Type(kName, Qt::Key_S);
        d.Type(kNotes, Qt::Key_Q);
        for (int id : {kName, kNotes}) {
            d.Control(id)->setFocus();
            for (char typed : {'@', 'q', '{'})
                QTest::keyClick(QApplication::focusWidget(), typed, Qt::ControlModifier | Qt::AltModifier);
        }
        EXPECT_EQ(name->text().toStdString(), "ABS@Q{");
        EXPECT_EQ(notes->toPlainText().toStdString(), "q@q{");
        EXPECT_TRUE(d.pressed.empty());
    });
}
