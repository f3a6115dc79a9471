// The property sheet: pages made when first shown, activation and
// deactivation that may refuse, apply on OK that may refuse, page windows
// destroyed when the sheet closes.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "ui/PropertySheet.h"

namespace {

// Collects the page callbacks in call order, so a test can compare the whole sequence at once.
struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
};

// A page that logs each callback under its name; refuseLeave and refuseApply make OnKillActive and
// OnApply return FALSE, which the sheet must treat as a veto.
class Page : public CPropertyPage {
  public:
    Page(int id, std::string name, Log& log) : CPropertyPage(id), name_(std::move(name)), log_(log) {}
    bool refuseLeave = false;
    bool refuseApply = false;

  protected:
    BOOL OnInitDialog() override {
        log_.Add(name_ + " init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        log_.Add(name_ + " active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        log_.Add(name_ + " leave" + (refuseLeave ? " refused" : ""));
        return refuseLeave ? FALSE : CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        log_.Add(name_ + " apply" + (refuseApply ? " refused" : ""));
        return refuseApply ? FALSE : TRUE;
    }
    void OnDestroy() override { log_.Add(name_ + " destroyed"); }

  private:
    std::string name_;
    Log& log_;
};

QTabWidget* Tabs(QWidget* sheet) {
    return sheet->findChild<QTabWidget*>();
}
// Clicks a sheet button by control id; GetSafeHwnd gives the Qt widget here, which must be a
// QPushButton for the cast.
void Press(CWnd& sheet, int id) {
    static_cast<QPushButton*>(sheet.GetDlgItem(id)->GetSafeHwnd())->click();
}

} // namespace

TEST(PropertySheet, PagesAreMadeWhenFirstShownAndAskedBeforeLeaving) {
    Log log;
    // The second and third pages share resource id 9003; the third's tab still shows its own
    // title, set below.
    Page first(9002, "first", log), second(9003, "second", log), third(9003, "third", log);
    third.m_psp.dwFlags |= PSP_USETITLE;
    third.m_psp.pszTitle = "T&hird";
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    testing_ui::WhenShown("Sheet", [&](QWidget* window) {
        QTabWidget* tabs = Tabs(window);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), "First");
        // With PSP_USETITLE the given title is the tab text, ampersand kept as written.
        EXPECT_EQ(tabs->tabText(2), "T&hird");
        // A page's window is made only when its tab is first shown, so the second page has none
        // before its tab is picked.
        EXPECT_FALSE(second.IsWindow()); // not shown yet
        first.refuseLeave = true;
        tabs->setCurrentIndex(1);
        // A refused leave keeps both the sheet's active index and the visible tab on the first
        // page.
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(tabs->currentIndex(), 0);
        first.refuseLeave = false;
        tabs->setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        second.refuseApply = true;
        // OK first asks the active page to leave, then applies every page made so far, in order;
        // the second page's refusal stops the close.
        Press(sheet, IDOK); // refused: the sheet stays open
        EXPECT_TRUE(sheet.IsWindowVisible());
        second.refuseApply = false;
        Press(sheet, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The third page was never shown, so it has no init, apply or destroyed entry; after the
    // refused apply, the second OK asks the second page to leave and both pages to apply again.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"first init", "first active", "first leave refused", "first leave",
                                        "second init", "second active", "second leave", "first apply",
                                        "second apply refused", "second leave", "first apply", "second apply",
                                        "first destroyed", "second destroyed"}));
    // Closing the sheet destroyed the first page's window; the third page never had one.
    EXPECT_FALSE(first.IsWindow());
    EXPECT_FALSE(third.IsWindow());
    EXPECT_EQ(sheet.GetPageCount(), 3); // pages stay until removed
    sheet.RemovePage(&first);
    EXPECT_EQ(sheet.GetPageCount(), 2);
}

TEST(PropertySheet, CloseBoxCancelsAndAnEmptySheetStillRuns) {
    CPropertySheet sheet("Empty");
    testing_ui::WhenShown("Empty", [&](QWidget* window) {
        EXPECT_EQ(Tabs(window)->count(), 0);
        EXPECT_TRUE(sheet.GetDlgItem(IDOK)->IsWindowVisible());
        // Closing the window as the close box would ends the modal loop with IDCANCEL.
        window->close();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST(PropertySheet, EscapePressesCancelOnlyWhileThatButtonIsShown) {
    CPropertySheet sheet("Escape");
    testing_ui::WhenShown("Escape", [&](QWidget* window) {
        // Escape follows the Cancel button's visibility at the time of each key press, so hiding
        // and showing the button switches the effect.
        sheet.GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible()); // a hidden Cancel: Escape does nothing
        sheet.GetDlgItem(IDCANCEL)->ShowWindow(SW_SHOW);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST(PropertySheet, PageDestroyedFirstLeavesTheSheet) {
    Log log;
    CPropertySheet sheet("Sheet");
    {
        Page page(9002, "gone", log);
        sheet.AddPage(&page);
        EXPECT_EQ(sheet.GetPageCount(), 1);
    }
    EXPECT_EQ(sheet.GetPageCount(), 0);
}

namespace {
// A modeless dialog that owns itself: Cancel destroys its window and PostNcDestroy deletes the
// object, so the test allocates it with new and never deletes it.
class DataViewLike : public CDialog {
  public:
    DataViewLike() : CDialog(9001) {}

  protected:
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }
};
} // namespace

TEST(PropertySheet, ModelessWindowsOfAPageAreNeverBlockedByTheSheet) {
    Log log;
    Page page(9002, "page", log);
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&page);
    testing_ui::WhenShown("Sheet", [&](QWidget* window) {
        // The sheet's own window is non-modal even while DoModal runs.
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        auto* first = new DataViewLike;
        auto* second = new DataViewLike;
        ASSERT_TRUE(first->Create(0, &page));
        ASSERT_TRUE(second->Create(0, &page));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Top-level windows of their own: a modal dialog over the sheet
        // blocks the sheet's window hierarchy only.
        EXPECT_EQ(first->GetSafeHwnd()->parentWidget(), nullptr);
        EXPECT_EQ(first->GetSafeHwnd()->windowModality(), Qt::NonModal);
        // WM_CLOSE reaches OnCancel, so the first dialog destroys and deletes itself before the
        // sheet closes.
        first->SendMessage(WM_CLOSE);
        Press(sheet, IDOK); // the second goes with the sheet's window
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}
