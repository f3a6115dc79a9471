// Sorting a list by a column and the header's sort arrow.
#include <QHeaderView>
#include <QImage>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "ui/Dialog.h"
#include "widgets/ListHeaderCtrl.h"
#include "widgets/ListViewSort.h"
#include "widgets/SortStringArray.h"

namespace {

// Both texts are wrapped in records and passed by address as LPARAM. The sort direction travels in
// the sign of the third argument: kind 2 descending is passed as -2.
int Compare(const char* a, const char* b, int kind, bool ascending = true) {
    widgets::ListSortRecord ra{0, a}, rb{0, b};
    return widgets::CListViewSort::CompareItems(reinterpret_cast<LPARAM>(&ra), reinterpret_cast<LPARAM>(&rb),
                                                ascending ? kind : -kind);
}

// The dialog (template 9101) runs the test body from OnInitDialog and then closes itself, so
// DoModal returns as soon as the body is done.
class ListHost : public CDialog {
  public:
    explicit ListHost(std::function<void(ListHost&)> body) : CDialog(9101), body_(std::move(body)) {}
    CListCtrl list;
    widgets::CListHeaderCtrl header;

  protected:
    // The list view with control id 300 is bound to list before OnInitDialog reaches the body.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 300, list); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The header is subclassed before the body runs, so SetSortColumn and GetItem in the tests
        // act on the list's own header.
        header.SubclassWindow(list.GetHeaderCtrl()->GetSafeHwnd());
        body_(*this);
        // Ending the dialog right after the body lets DoModal return without any user input.
        EndDialog(IDOK);
        return TRUE;
    }

  private:
    std::function<void(ListHost&)> body_;
};

} // namespace

// The cases expect these rules: descending flips the sign of the ascending result, kinds 0 and 5
// rank every pair equal, and texts that are not valid dates (such as "2/30/2020") compare as equal
// under kind 3.
TEST(ListViewSort, ComparisonKinds) {
    const struct {
        const char* a;
        const char* b;
        int kind;
        bool ascending;
        int result;
    } cases[] = {
        {"abc", "ABC", 2, true, 0},
        {"B", "a", 2, true, 1},
        {"B", "a", 2, false, -1},
        {"12 mm", "12", 1, true, 0},
        {"mm", "0", 1, true, 0},
        {" -3", "-4", 1, true, 1},
        {"2", "10", 1, false, 1},
        {"12/31/2020 10:00 PM", "12/31/2020 22:00", 3, true, 1},
        {"12/31/2020 10:00 PM", "12/31/2020 22:00", 3, false, -1},
        {"1/2/1850", "1/3/1850", 3, true, -1},
        {"2020-01-05 08:00:00", "1/5/2020 9:00 AM", 3, true, -1},
        {"not a date", "1/5/2020", 3, true, 0},
        {"2/30/2020", "1/5/2020", 3, true, 0},
        {"1.50", "1.5", 4, true, 1},
        {"2e1", "19.5", 4, true, 1},
        {"1.4", "1.5", 4, true, -1},
        {"1.4", "1.5", 4, false, 1},
        {"a", "b", 0, true, 0},
        {"a", "b", 5, true, 0},
    };
    // The failure message names the pair and the kind, so a failing row of the table can be found.
    for (const auto& c : cases)
        EXPECT_EQ(Compare(c.a, c.b, c.kind, c.ascending), c.result)
            << c.a << " / " << c.b << " kind " << c.kind;
}

TEST(ListViewSort, SortsRowsByTextAndGivesBackTheirItemData) {
    ListHost host([](ListHost& h) {
        CListCtrl& list = h.list;
        {
            // A list with no columns and no rows still has to report success.
            widgets::CListViewSort empty(&list, 0);
            EXPECT_TRUE(empty.Sort(TRUE, 2));
        }
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 60);
        list.InsertColumn(1, "Value", LVCFMT_LEFT, 60);
        const char* names[] = {"b", "A", "c", "a"};
        for (int i = 0; i < 4; ++i) {
            list.InsertItem(i, names[i]);
            // Column 1 gets "10" down to "7" and the item data 100 to 103, so each row can be
            // traced after it is moved.
            list.SetItemText(i, 1, std::to_string(10 - i));
            list.SetItemData(i, 100 + i);
        }
        {
            widgets::CListViewSort sort(&list, 0);
            sort.Sort(TRUE, 2);
        }
        std::vector<std::string> order;
        std::vector<DWORD_PTR> data;
        for (int i = 0; i < 4; ++i)
            order.push_back(list.GetItemText(i, 0)), data.push_back(list.GetItemData(i));
        // Equal texts keep their order.
        EXPECT_EQ(order, (std::vector<std::string>{"A", "a", "b", "c"}));
        // Trace: the rows start as b(100), A(101), c(102), a(103). Ascending without regard to
        // case gives A, a, b, c, and A stays before a because it came first, which yields 101,
        // 103, 100, 102.
        EXPECT_EQ(data, (std::vector<DWORD_PTR>{101, 103, 100, 102}));
        {
            widgets::CListViewSort sort(&list, 1);
            // A descending sort of column 1 as numbers puts "10" first; that text belonged to row
            // "b", so its data is 100.
            sort.Sort(FALSE, 1);
        }
        EXPECT_EQ(list.GetItemText(0, 1), "10");
        EXPECT_EQ(list.GetItemData(0), 100u);
    });
    host.DoModal();
}

TEST(ListHeaderCtrl, SortColumnShowsItsArrow) {
    ListHost host([](ListHost& h) {
        // The window must be shown so that grab() renders real pixels.
        h.GetSafeHwnd()->show();
        for (int c = 0; c < 3; ++c)
            h.list.InsertColumn(c, "Col" + std::to_string(c), LVCFMT_LEFT, 70);
        auto* view = static_cast<QHeaderView*>(h.header.GetSafeHwnd());
        const QImage before = view->grab().toImage();
        // The first call returns -1, since no column was sorted before; the second call at 125
        // returns 2, the column it replaces.
        EXPECT_EQ(h.header.SetSortColumn(2, TRUE), -1);
        HDITEM item;
        item.mask = HDI_FORMAT;
        h.header.GetItem(2, &item);
        // Giving a column the sort arrow makes it owner-drawn.
        EXPECT_TRUE(item.fmt & HDF_OWNERDRAW);
        const QImage up = view->grab().toImage();
        EXPECT_EQ(h.header.SetSortColumn(2, FALSE), 2);
        const QImage down = view->grab().toImage();
        testing_ui::SaveScreenshot(view, "sort-header.png");
        // The arrow sits in the right part of item 2 and changes with the direction.
        auto differs = [&](const QImage& a, const QImage& b) {
            int n = 0;
            // Each column is 70 wide, so item 2 spans x 140 to 209; the scan covers x 180 to 209,
            // its right part.
            for (int x = 140 + 40; x < 210; ++x)
                for (int y = 0; y < a.height(); ++y)
                    n += a.pixel(x, y) != b.pixel(x, y);
            return n;
        };
        // More than three changed pixels count as a drawn or changed arrow.
        EXPECT_GT(differs(before, up), 3);
        EXPECT_GT(differs(up, down), 3);
        // Items left of it are untouched.
        for (int x = 0; x < 130; ++x)
            EXPECT_EQ(before.pixel(x, before.height() / 2), up.pixel(x, up.height() / 2));
    });
    host.DoModal();
}

// Names are compared without regard to case, and ties are broken by their bytes. Upper-case bytes
// are lower than lower-case ones, so "ALPHA" comes before "Alpha", which comes before "alpha".
// "alpha2" comes after all three because it is longer.
TEST(SortStringArray, IgnoresCaseAndOrdersCaseTwinsByTheirBytes) {
    widgets::CSortStringArray names;
    for (const char* n : {"beta", "alpha2", "Alpha", "alpha", "ALPHA"})
        names.Add(n);
    names.Sort();
    std::vector<std::string> order;
    for (int i = 0; i < names.GetSize(); ++i)
        order.push_back(names[i]);
    EXPECT_EQ(order, (std::vector<std::string>{"ALPHA", "Alpha", "alpha", "alpha2", "beta"}));
    widgets::CSortStringArray one;
    one.Add("x");
    one.Sort();
    EXPECT_EQ(one.GetSize(), 1);
    // With a single element the && stops early, so SwapIfGreater(0) is never called.
    EXPECT_FALSE(one.GetSize() > 1 && one.SwapIfGreater(0));
}
