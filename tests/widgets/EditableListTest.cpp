// The editable list: the first click selects a row, a further click on a
// cell of column 1 or more opens the editor, which reports after every
// change of its text.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "ui/Dialog.h"
#include "ui/UiThread.h"
#include "widgets/EditableListCtrl.h"
#include "widgets/InPlaceEdit.h"

namespace {

// Dialog template 9101 hosts the list as control 300. A click on the list goes to HandleClick,
// which decides between selecting and editing. Each report from the editor is checked, kept, and
// then written into the cell.
class LabelsDlg : public CDialog {
  public:
    explicit LabelsDlg(std::function<void(LabelsDlg&)> body) : CDialog(9101), body_(std::move(body)) {
        MapNotify(300, NM_CLICK, [this](NotifyInfo& n) { list.HandleClick(1, n.point); });
        MapMessage(widgets::WM_INPLACE_EDIT_REPORT, [this](WPARAM id, LPARAM l) -> LRESULT {
            const auto* report = reinterpret_cast<const widgets::InPlaceEditReport*>(l);
            EXPECT_EQ(id, 300u);
            EXPECT_EQ(report->hdr.idFrom, widgets::IDC_INPLACE_EDIT);
            EXPECT_EQ(report->hdr.code, LVN_ENDLABELEDIT);
            reports.push_back(report->item.pszText);
            // The cell changes only here, when a report comes in; the editor itself does not write
            // it.
            list.SetItemText(report->item.iItem, report->item.iSubItem, report->item.pszText);
            return 0;
        });
    }
    widgets::CEditableListCtrl list;
    std::vector<std::string> reports;

    QWidget* Viewport() { return static_cast<QTreeView*>(list.GetSafeHwnd())->viewport(); }
    // Clicks the middle of a cell as the user would.
    void ClickCell(int row, int column) {
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, &cell));
        // The centre of the cell is in the list's client coordinates. QTest wants coordinates in
        // the viewport, so the viewport's offset inside the list, such as a header above it, is
        // taken off.
        const QPoint client((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, client - Viewport()->pos());
    }
    // There is no editor when the list has no QLineEdit child; then this returns nullptr.
    QLineEdit* Editor() { return list.GetSafeHwnd()->findChild<QLineEdit*>(); }

  protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 300, list); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        list.InsertColumn(0, "Number", LVCFMT_LEFT, 60);
        list.InsertColumn(1, "Label", LVCFMT_LEFT, 100);
        // This column is 4 pixels wide, too narrow for an editor.
        list.InsertColumn(2, "Narrow", LVCFMT_LEFT, 4);
        for (const char* n : {"1", "2", "3"})
            list.InsertItem(list.GetItemCount(), n);
        return TRUE;
    }

  private:
    std::function<void(LabelsDlg&)> body_;
    // A friend, so RunLabels can run the private body.
    friend void RunLabels(std::function<void(LabelsDlg&)>);
};

void RunLabels(std::function<void(LabelsDlg&)> body) {
    LabelsDlg dlg(body);
    testing_ui::WhenShown("List host", [&](QWidget* window) {
        // Makes the dialog the active window, so the editor can get the focus the tests check.
        QApplication::setActiveWindow(window);
        dlg.body_(dlg);
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    // Handles events still queued after the dialog has ended.
    ui::ProcessPendingEvents();
}

} // namespace

TEST(EditableList, FirstClickSelectsThenEditorReportsEveryChange) {
    RunLabels([](LabelsDlg& dlg) {
        dlg.ClickCell(1, 1);
        EXPECT_EQ(dlg.Editor(), nullptr);
        EXPECT_EQ(dlg.list.GetItemState(1, LVIS_FOCUSED | LVIS_SELECTED), LVIS_FOCUSED | LVIS_SELECTED);
        // Column 0 never opens an editor, even in the focused row.
        dlg.ClickCell(1, 0); // column 0 of the focused row: no editor
        EXPECT_EQ(dlg.Editor(), nullptr);
        dlg.ClickCell(1, 1);
        QLineEdit* editor = dlg.Editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->hasFocus());
        QTest::keyClicks(editor, "abc");
        // There is one report per keystroke, and the reported text is upper case while the editor
        // keeps what was typed.
        EXPECT_EQ(dlg.reports, (std::vector<std::string>{"A", "AB", "ABC"}));
        EXPECT_EQ(editor->text(), "abc"); // the editor keeps what was typed
        EXPECT_EQ(dlg.list.GetItemText(1, 1), "ABC");
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Home);
        // Backspace turns "abc" into "ab", the fourth report, and Home and Delete turn it into
        // "b", the fifth.
        QTest::keyClick(editor, Qt::Key_Delete); // reported at once, too
        EXPECT_EQ(dlg.reports.back(), "B");
        EXPECT_EQ(dlg.list.GetItemText(1, 1), "B");
        // Escape ends editing without restoring the cell's earlier text.
        QTest::keyClick(editor, Qt::Key_Escape); // ends editing; the cell keeps its text
        ui::ProcessPendingEvents();
        EXPECT_EQ(dlg.Editor(), nullptr);
        EXPECT_EQ(dlg.list.GetItemText(1, 1), "B");
        EXPECT_EQ(dlg.reports.size(), 5u);
        EXPECT_TRUE(dlg.IsWindowVisible()); // Esc did not close the dialog
    });
}

TEST(EditableList, EnterEndsEditingAndAClickOnAnotherRowOnlySelectsIt) {
    RunLabels([](LabelsDlg& dlg) {
        dlg.ClickCell(0, 1);
        dlg.ClickCell(0, 1);
        ASSERT_NE(dlg.Editor(), nullptr);
        QTest::keyClicks(dlg.Editor(), "x1");
        // Return ends editing, not the dialog.
        QTest::keyClick(dlg.Editor(), Qt::Key_Return); // no default button pressed
        ui::ProcessPendingEvents();
        EXPECT_EQ(dlg.Editor(), nullptr);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(dlg.list.GetItemText(0, 1), "X1");
        // A click on another row selects and focuses it, but opens no editor.
        dlg.ClickCell(2, 1);
        EXPECT_EQ(dlg.Editor(), nullptr);
        EXPECT_EQ(dlg.list.GetNextItem(-1, LVNI_FOCUSED), 2);
    });
}

TEST(EditableList, CellsThatCannotBeEditedGetNoEditor) {
    RunLabels([](LabelsDlg& dlg) {
        // Column 2 is only 4 pixels wide.
        EXPECT_EQ(dlg.list.EditCell(0, 2), nullptr); // narrower than 5 pixels
        EXPECT_EQ(dlg.list.EditCell(0, 3), nullptr); // no such column
        EXPECT_EQ(dlg.list.EditCell(7, 1), nullptr); // no such row
        int column = -1;
        // A point below every row hits no row, but its column is still reported, here 0 for x = 5.
        EXPECT_EQ(dlg.list.HitTestCell({5, 5000}, &column), -1);
        EXPECT_EQ(column, 0);
        CRect cell;
        dlg.list.GetSubItemRect(0, 1, LVIR_BOUNDS, &cell);
        // A point on the border between two columns belongs to the left one.
        EXPECT_EQ(dlg.list.HitTestCell({cell.left, cell.top + 1}, &column), 0);
        EXPECT_EQ(column, 0);
        widgets::CInPlaceEdit* edit = dlg.list.EditCell(0, 1);
        ASSERT_NE(edit, nullptr);
        CRect box;
        edit->GetWindowRect(&box);
        dlg.list.ScreenToClient(&box);
        // The editor starts 4 pixels into the cell and is 3 pixels narrower than the 100-pixel
        // column, so 97 pixels wide.
        EXPECT_EQ(box.left, cell.left + 4);
        EXPECT_EQ(box.Width(), 100 - 3);
        // Sixty characters are wider than the column, so the editor widens, but only up to the
        // right edge of the list's client area.
        QTest::keyClicks(dlg.Editor(), std::string(60, 'w').c_str()); // grows up to the list's edge
        CRect client;
        dlg.list.GetClientRect(&client);
        edit->GetWindowRect(&box);
        dlg.list.ScreenToClient(&box);
        EXPECT_EQ(box.right, client.right);
        // Moves the focus from the editor back to the list before the dialog ends.
        dlg.list.SetFocus();
    });
}
