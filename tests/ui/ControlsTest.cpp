// Controls by id: the report list, the tree, combo box, progress bar,
// scroll bar and pictures.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

#include "QtTestSupport.h"
#include "ui/ComboBox.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/ProgressCtrl.h"
#include "ui/ScrollBar.h"
#include "ui/Static.h"
#include "ui/TreeCtrl.h"
#include "ui/WidgetProperties.h"

namespace {

// Runs the body with the form open and its controls attached.
class Form : public CDialog {
  public:
    // Routes the form's notifications into its public fields. Callback texts of the list (id 107)
    // are answered as "cb<row>.<column>". Column clicks, first expansions of the tree (111), user
    // choices in the combo (106) and scroll requests of the bar (110) are recorded for the tests
    // to compare.
    explicit Form(std::function<void(Form&)> body) : CDialog(9001), body_(std::move(body)) {
        MapNotify(107, LVN_GETDISPINFO, [](NotifyInfo& n) {
            n.text = "cb" + std::to_string(n.item) + "." + std::to_string(n.subItem);
        });
        MapNotify(107, LVN_COLUMNCLICK, [this](NotifyInfo& n) { clickedColumns.push_back(n.subItem); });
        MapNotify(111, TVN_ITEMEXPANDED, [this](NotifyInfo& n) { expanded.push_back(n.hItem); });
        MapCommand(106, CBN_SELCHANGE, [this] { ++selChanges; });
        MapNotify(110, SB_NOTIFY, [this](NotifyInfo& n) { scrolls.emplace_back(n.scrollCode, n.scrollPos); });
    }
    // Controls attached by id in DoDataExchange; the fields after them only record the
    // notifications mapped in the constructor.
    CListCtrl list;
    CTreeCtrl tree;
    CComboBox combo;
    CProgressCtrl progress;
    CScrollBar scrollBar;
    std::vector<int> clickedColumns;
    std::vector<std::pair<int, int>> scrolls; // request code, position
    std::vector<HTREEITEM> expanded;
    int selChanges = 0;

  protected:
    // Attaches each member to the dialog item with the given id. The progress bar (109) is
    // attached but has no notification mapped.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 107, list);
        DDX_Control(pDX, 111, tree);
        DDX_Control(pDX, 106, combo);
        DDX_Control(pDX, 109, progress);
        DDX_Control(pDX, 110, scrollBar);
    }
    // The body runs after the base initialisation has attached the controls. EndDialog(IDOK) then
    // makes DoModal return as soon as the body ends, without any input.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        body_(*this);
        EndDialog(IDOK);
        return TRUE;
    }

  private:
    std::function<void(Form&)> body_;
};

// Builds a form and shows it modally; the whole body runs inside DoModal before it returns.
void WithForm(std::function<void(Form&)> body) {
    Form form(std::move(body));
    form.DoModal();
}

// Three-way comparison of item data: -1, 0 or 1.
int CompareData(LPARAM a, LPARAM b, LPARAM) {
    return a < b ? -1 : a > b ? 1 : 0;
}
// Because seed is passed by value, seed++ changes only the local copy. For seed 0, compare(1, 0)
// gives 7919 % 3 - 1 = 1, and compare(0, 1) gives 104729 % 3 - 1 = 1. Both orders claim the first
// item is larger, which no consistent ordering allows.
int CompareNonsense(LPARAM a, LPARAM b, LPARAM seed) {
    // Answers at random, and never consistently.
    return static_cast<int>((a * 7919 + b * 104729 + seed++) % 3) - 1;
}

} // namespace

// The list keeps rows sorted without regard to case, so the insert index is ignored. "Delta" lands
// after "beta", and "alpha" lands at row 0 despite index 5. Deleting row 0 moves "beta" to row 0
// with its item data 77. An index past the end is refused.
TEST(ListCtrl, SortedInsertionItemDataAndOwnerSuppliedTexts) {
    WithForm([](Form& f) {
        f.list.InsertColumn(0, "Name", LVCFMT_LEFT, 60);
        f.list.InsertColumn(1, "Size", LVCFMT_RIGHT, 40);
        EXPECT_EQ(f.list.InsertItem(0, "beta"), 0);
        EXPECT_EQ(f.list.InsertItem(0, "Delta"), 1);
        EXPECT_EQ(f.list.InsertItem(5, "alpha"), 0);
        EXPECT_EQ(f.list.GetItemText(2, 0), "Delta");
        f.list.SetItemData(1, 77);
        f.list.SetItemText(1, 1, LPSTR_TEXTCALLBACK);
        EXPECT_EQ(f.list.GetItemText(1, 1), "cb1.1");
        EXPECT_EQ(f.list.GetItemData(1), 77u);
        EXPECT_TRUE(f.list.DeleteItem(0));
        EXPECT_EQ(f.list.GetItemData(0), 77u);
        EXPECT_FALSE(f.list.DeleteItem(9));
    });
}

// While redraw is off, inserted rows are kept from the view's model, yet the list's own getters
// already see them. SetItemCount(5) only reserves; the count stays at the three rows inserted.
// Selecting row 2 forces the held rows out first. Turning redraw back on hands over the rest, with
// texts, item data and the selection all intact.
TEST(ListCtrl, RowsFilledWhileNotRedrawnReachTheViewWholeBeforeAnythingAsksIt) {
    WithForm([](Form& f) {
        f.list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
        f.list.InsertColumn(1, "B", LVCFMT_LEFT, 50);
        const QAbstractItemModel* view = static_cast<QTreeView*>(f.list.GetSafeHwnd())->model();
        const auto fill = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const int row = f.list.InsertItem(i, "r" + std::to_string(i));
                f.list.SetItemData(row, DWORD_PTR(i));
                f.list.SetItemText(row, 1, i % 2 ? std::string("odd") : std::string("even"));
            }
        };
        f.list.SetRedraw(false);
        f.list.SetItemCount(5);
        fill(0, 3);
        EXPECT_EQ(view->rowCount(), 0); // held
        EXPECT_EQ(f.list.GetItemCount(), 3);
        EXPECT_EQ(f.list.GetItemText(2, 1), "even");
        // Selecting a row the view has not been told of yet tells it first.
        EXPECT_TRUE(f.list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
        EXPECT_EQ(view->rowCount(), 3);
        EXPECT_EQ(f.list.GetSelectedItems(), std::vector<int>{2});
        fill(3, 5);
        // A callback text set on a row the view already holds must still reach it as "cb1.1" once
        // redraw is back on.
        f.list.SetItemText(1, 1, LPSTR_TEXTCALLBACK); // a row the view knows
        f.list.SetRedraw(true);
        ASSERT_EQ(view->rowCount(), 5);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(view->index(r, 0).data().toString().toStdString(), "r" + std::to_string(r));
            EXPECT_EQ(f.list.GetItemData(r), DWORD_PTR(r));
        }
        EXPECT_EQ(view->index(1, 1).data().toString().toStdString(), "cb1.1");
        EXPECT_EQ(view->index(4, 1).data().toString().toStdString(), "even");
        EXPECT_EQ(f.list.GetSelectedItems(), std::vector<int>{2});
    });
}

// Five sorts with an inconsistent comparator must still succeed and lose no row. A final sort by
// value must then leave the values in order. Since i < 300 < 1000, each item data v * 1000 + i is
// unique and v * 1000 + i divided by 1000 is v. Finding no duplicate among the 300 data values
// therefore shows every row survived exactly once.
TEST(ListCtrl, SortWithAnyComparatorKeepsEveryRow) {
    WithForm([](Form& f) {
        f.list.InsertColumn(0, "N", LVCFMT_LEFT, 60);
        f.list.GetSafeHwnd()->setProperty(ui::property::kSort, "");
        std::mt19937 rng(3);
        for (int i = 0; i < 300; ++i) {
            const int v = static_cast<int>(rng() % 50);
            const int row = f.list.InsertItem(i, std::to_string(v));
            f.list.SetItemData(row, v * 1000 + i); // value, then insertion order
        }
        for (LPARAM seed = 0; seed < 5; ++seed)
            EXPECT_TRUE(f.list.SortItems(CompareNonsense, seed));
        EXPECT_EQ(f.list.GetItemCount(), 300);
        EXPECT_TRUE(f.list.SortItems(
            [](LPARAM a, LPARAM b, LPARAM) { return CompareData(a / 1000, b / 1000, 0); }, 0));
        std::vector<DWORD_PTR> seen;
        for (int r = 0; r < 300; ++r)
            seen.push_back(f.list.GetItemData(r));
        for (int r = 1; r < 300; ++r)
            ASSERT_LE(seen[r - 1] / 1000, seen[r] / 1000);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    });
}

// Columns are 50 and 30 wide, so a row is 80 wide and column 1 starts 50 to the right of the row's
// left edge. A header click at x = 60 falls within column 1 (50 to 80). Selecting row 2 moves the
// single selection but leaves the focus on row 1.
TEST(ListCtrl, SelectionFocusAndCellRectangles) {
    WithForm([](Form& f) {
        f.GetSafeHwnd()->show();
        f.list.InsertColumn(0, "A", LVCFMT_LEFT, 50);
        f.list.InsertColumn(1, "B", LVCFMT_LEFT, 30);
        for (const char* t : {"a", "b", "c"})
            f.list.InsertItem(f.list.GetItemCount(), t);
        f.list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        f.list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // single selection: moves it
        EXPECT_EQ(f.list.GetSelectedItems(), std::vector<int>{2});
        EXPECT_EQ(f.list.GetNextItem(-1, LVNI_FOCUSED), 1);
        CRect row, cell;
        ASSERT_TRUE(f.list.GetItemRect(1, &row, LVIR_BOUNDS));
        ASSERT_TRUE(f.list.GetSubItemRect(1, 1, LVIR_BOUNDS, &cell));
        EXPECT_EQ(cell.left, row.left + 50);
        EXPECT_EQ(cell.Width(), 30);
        EXPECT_EQ(row.Width(), 80);
        QTest::mouseClick(static_cast<QHeaderView*>(f.list.GetHeaderCtrl()->GetSafeHwnd())->viewport(),
                          Qt::LeftButton, {}, QPoint(60, 5));
        EXPECT_EQ(f.clickedColumns, std::vector<int>{1});
    });
}

// TVN_ITEMEXPANDED fires only on the first expansion, which sets TVIS_EXPANDEDONCE. A collapse
// with TVE_COLLAPSERESET drops the children and clears that flag, so the next expansion, now with
// a new child, is announced again.
TEST(TreeCtrl, OnlyTheFirstExpansionIsAnnouncedAndResetForgetsChildren) {
    WithForm([](Form& f) {
        HTREEITEM root = f.tree.InsertItem("root");
        f.tree.InsertItem("child", root);
        EXPECT_TRUE(f.tree.Expand(root, TVE_EXPAND));
        f.tree.Expand(root, TVE_COLLAPSE);
        f.tree.Expand(root, TVE_EXPAND);
        EXPECT_EQ(f.expanded, std::vector<HTREEITEM>{root});
        EXPECT_TRUE(f.tree.GetItemState(root, TVIS_EXPANDEDONCE));
        f.tree.Expand(root, TVE_COLLAPSE | TVE_COLLAPSERESET);
        EXPECT_EQ(f.tree.GetChildItem(root), nullptr);
        EXPECT_FALSE(f.tree.GetItemState(root, TVIS_EXPANDEDONCE));
        f.tree.InsertItem("again", root);
        f.tree.Expand(root, TVE_EXPAND);
        EXPECT_EQ(f.expanded.size(), 2u);
        EXPECT_EQ(f.tree.GetItemText(f.tree.GetChildItem(root)), "again");
    });
}

// Entries sort without regard to case (Apple, fig, pear), and FindStringExact also ignores case,
// so "PEAR" is found at 2. SetCurSel from code raises no CBN_SELCHANGE, while the activated signal
// does, even for the entry already chosen. An index past the end returns CB_ERR and leaves nothing
// selected.
TEST(ComboBox, SortedListAndOnlyTheUsersChoiceNotifies) {
    WithForm([](Form& f) {
        f.combo.AddString("pear");
        f.combo.AddString("Apple");
        f.combo.AddString("fig");
        EXPECT_EQ(f.combo.GetLBText(0), "Apple");
        EXPECT_EQ(f.combo.FindStringExact(-1, "PEAR"), 2);
        f.combo.SetCurSel(1);
        EXPECT_EQ(f.selChanges, 0);
        auto* combo = static_cast<QComboBox*>(f.combo.GetSafeHwnd());
        emit combo->activated(1); // the user picks the entry already chosen
        EXPECT_EQ(f.selChanges, 1);
        EXPECT_EQ(f.combo.SetCurSel(7), CB_ERR);
        EXPECT_EQ(f.combo.GetCurSel(), -1);
    });
}

// SetPos returns the previous position, here 0, and clamps to the range, so 25 becomes 10. With
// the range 0..0 the position stays 0. The QProgressBar underneath must keep minimum below
// maximum, because Qt draws a bar whose minimum equals its maximum as a busy indicator.
TEST(ProgressCtrl, PositionsStayInTheRange) {
    WithForm([](Form& f) {
        f.progress.SetRange32(0, 10);
        EXPECT_EQ(f.progress.SetPos(4), 0);
        f.progress.SetPos(25);
        EXPECT_EQ(f.progress.GetPos(), 10);
        f.progress.UpdateWindow(); // repaint inside a long handler
        // An empty range is an empty bar, not a busy one.
        f.progress.SetRange32(0, 0);
        f.progress.SetPos(5);
        int lower = -1, upper = -1;
        f.progress.GetRange(lower, upper);
        EXPECT_EQ(std::pair(lower, upper), std::pair(0, 0));
        EXPECT_EQ(f.progress.GetPos(), 0);
        auto* bar = qobject_cast<QProgressBar*>(f.progress.GetSafeHwnd());
        ASSERT_NE(bar, nullptr);
        EXPECT_LT(bar->minimum(), bar->maximum());
    });
}

// SetScrollPos returns the previous position and clamps to the range, so 30 becomes 20. Moves made
// from code send no notification. Actions triggered on the Qt bar stand for the user's moves: each
// one is reported with the position after the move, so from 5 the bar goes to 6, back to 5, then
// to 5 + pageStep.
TEST(ScrollBar, OnlyTheUsersMovesNotifyWithTheNewPosition) {
    WithForm([](Form& f) {
        f.scrollBar.SetScrollRange(0, 20);
        int low = -1, high = -1;
        f.scrollBar.GetScrollRange(&low, &high);
        EXPECT_EQ(std::pair(low, high), std::pair(0, 20));
        EXPECT_EQ(f.scrollBar.SetScrollPos(5), 0);
        EXPECT_EQ(f.scrollBar.SetScrollPos(30), 5);
        EXPECT_EQ(f.scrollBar.GetScrollPos(), 20); // kept inside the range
        f.scrollBar.SetScrollPos(5);
        EXPECT_TRUE(f.scrolls.empty());
        auto* bar = qobject_cast<QScrollBar*>(f.scrollBar.GetSafeHwnd());
        ASSERT_NE(bar, nullptr);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(f.scrolls, (std::vector<std::pair<int, int>>{
                                 {SB_LINEDOWN, 6}, {SB_LINEUP, 5}, {SB_PAGEDOWN, 5 + bar->pageStep()}}));
        EXPECT_EQ(f.scrollBar.GetScrollPos(), 5 + bar->pageStep());
    });
}

// LoadBmpFile returns a null image for anything that is not a whole, consistent BMP. The cases are
// a file cut inside the headers, one holding only the 14-byte file header, one with the wrong
// signature, one whose pixel offset points past the end, a missing file and a FIFO. A valid file
// loads at 4x3, also through a symbolic link.
TEST(Picture, BitmapFilesAreCheckedBeforeUse) {
    const std::string dir = testing_ui::MakeTempFolder("bmp");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string good = dir + "/good.bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(good), "BMP"));
    EXPECT_FALSE(ui::LoadBmpFile(good).isNull());
    EXPECT_EQ(ui::LoadBmpFile(good).size(), QSize(4, 3));
    // A picture only read is read through a link.
    std::filesystem::create_symlink(good, dir + "/link.bmp");
    EXPECT_EQ(ui::LoadBmpFile(dir + "/link.bmp").size(), QSize(4, 3));
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const struct {
        const char* name;
        std::string content;
    } bad[] = {{"cut.bmp", bytes.substr(0, 40)},
               {"header.bmp", bytes.substr(0, 14)},
               {"notbmp.bmp", "PNG not a bitmap at all, but long enough"},
               {"offset.bmp", [&] {
                    std::string b = bytes;
                    // Bytes 10 to 13 of a BMP file header hold the little-endian offset of the
                    // pixel data. Setting the low three to 0x7f puts that offset millions of bytes
                    // past the end of so small a file.
                    b[10] = '\x7f', b[11] = '\x7f', b[12] = '\x7f'; // pixel data far past the end
                    return b;
                }()}};
    for (const auto& b : bad) {
        const std::string path = dir + "/" + b.name;
        // The temporary stream writes the content and closes at the end of this statement, before
        // the load reads it.
        std::ofstream(path, std::ios::binary) << b.content;
        EXPECT_TRUE(ui::LoadBmpFile(path).isNull()) << b.name;
    }
    EXPECT_TRUE(ui::LoadBmpFile(dir + "/missing.bmp").isNull());
    // A FIFO at the name is no picture and never blocks the window.
    ASSERT_EQ(::mkfifo((dir + "/fifo.bmp").c_str(), 0600), 0);
    EXPECT_TRUE(ui::LoadBmpFile(dir + "/fifo.bmp").isNull());
    std::filesystem::remove_all(dir);
}

// The multi-line edit's frame is a one-line edit's: the same colour, and the
// focus frame while it has the focus.
TEST(Edit, AMultiLineEditShowsTheFocusFrameAsAOneLineEditDoes) {
    // Dialog 9004 holds a one-line edit (300) and a multi-line edit (301). Making the dialog the
    // active window lets setFocus take effect, so the focus frame is actually drawn.
    CDialog dlg(9004);
    ASSERT_TRUE(dlg.Create(9004));
    QApplication::setActiveWindow(dlg.GetSafeHwnd());
    QWidget* line = dlg.GetDlgItem(300)->GetSafeHwnd();
    QWidget* multi = dlg.GetDlgItem(301)->GetSafeHwnd();
    // The frame's top edge, halfway along, with the focus on the widget given.
    const auto topEdge = [](QWidget* shown, QWidget* focus) {
        focus->setFocus();
        QApplication::processEvents();
        const QImage image = shown->grab().toImage();
        return image.pixelColor(image.width() / 2, 0);
    };
    const QColor lineFocused = topEdge(line, line);
    const QColor lineUnfocused = topEdge(line, multi);
    // Unless the one-line edit looks different with and without the focus, the two equalities
    // below would prove nothing about the focus frame.
    ASSERT_NE(lineFocused, lineUnfocused);
    EXPECT_EQ(topEdge(multi, multi), lineFocused);
    EXPECT_EQ(topEdge(multi, line), lineUnfocused);
    // The dialog was made modeless with Create, so it is destroyed explicitly.
    dlg.DestroyWindow();
}
