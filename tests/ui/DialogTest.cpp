// Modal and modeless dialogs, data exchange, timers and calls from workers.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "QtTestSupport.h"
#include "core/MessageBox.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "ui/UiThread.h"

namespace {

// Returns the Qt widget behind a control of the dialog; the id must name a control of the shown
// template.
QWidget* Control(CWnd& dlg, int id) {
    return dlg.GetDlgItem(id)->GetSafeHwnd();
}
void Click(CWnd& dlg, int id) {
    // The cast assumes the id names a push button, as IDOK and IDCANCEL do in the tests below.
    static_cast<QPushButton*>(Control(dlg, id))->click();
}

// Uses template 9001, whose window the tests find by the title "Form"; edit 100 is exchanged with
// text and edit 101 with number.
class FormDlg : public CDialog {
  public:
    FormDlg() : CDialog(9001) {}
    std::string text = "abc";
    int number = 42;
    int inits = 0;

  protected:
    BOOL OnInitDialog() override {
        ++inits;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 100, text);
        // Checked after the text is read back, so a long text shows the limit message and the
        // dialog stays open; on filling, the same limit becomes the edit's maxLength of 5.
        DDV_MaxChars(pDX, text, 5);
        // Runs only when the text check before it passed, so a failing text leaves number
        // unchanged.
        DDX_Text(pDX, 101, number);
    }
};

} // namespace

TEST(Dialog, DoModalFillsControlsAndReadsThemBackOnOK) {
    FormDlg dlg;
    testing_ui::WhenShown("Form", [&](QWidget*) {
        EXPECT_EQ(dlg.GetDlgItemText(100), "ABC"); // an upper-case edit shows any text in capitals
        EXPECT_EQ(dlg.GetDlgItemText(101), "42");
        EXPECT_EQ(static_cast<QLineEdit*>(Control(dlg, 100))->maxLength(), 5);
        // Typed letters become capitals in an upper-case edit; a digits-only edit refuses letters.
        QTest::keyClicks(Control(dlg, 100), "xy");
        QTest::keyClicks(Control(dlg, 101), "7a");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // "ABC" plus typed "XY" gives five characters, exactly the limit, so OK succeeds.
    EXPECT_EQ(dlg.text, "ABCXY");
    // "42" plus "7", with "a" refused, reads back as 427.
    EXPECT_EQ(dlg.number, 427);
    EXPECT_FALSE(dlg.IsWindow());
}

TEST(Dialog, IntegerErrorKeepsTheDialogOpenWithTheClassLibraryMessage) {
    platform::ScriptedMessageBoxes boxes;
    FormDlg dlg;
    testing_ui::WhenShown("Form", [&](QWidget*) {
        // An empty field fails the integer read and shows the first warning.
        dlg.SetDlgItemText(101, "");
        Click(dlg, IDOK);
        EXPECT_TRUE(dlg.IsWindowVisible()); // still open
        // 99999999999 is beyond int range, giving the second warning rather than a wrapped value.
        dlg.SetDlgItemText(101, "99999999999");
        Click(dlg, IDOK);
        // Spaces around the number are accepted, as the parse cases below also show.
        dlg.SetDlgItemText(101, " -12 ");
        static_cast<QLineEdit*>(Control(dlg, 100))->setMaxLength(100); // as a text set by the program
        // Seven characters exceed the limit of 5, so the third box appears and 101 is not read in
        // that pass.
        dlg.SetDlgItemText(100, "TOOLONG");
        Click(dlg, IDOK);
        dlg.SetDlgItemText(100, "OK");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please enter an integer.", "Please enter an integer.",
                                                       "Enter no more than 5 characters."}));
    EXPECT_EQ(boxes.Calls()[0].caption, "QuorixS");
    EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONWARNING);
    // -12 is stored only by the final OK, once the text "OK" passes the length check.
    EXPECT_EQ(dlg.number, -12);
}

TEST(Dialog, IntegerReadingAcceptsOnlyWholeNumbersInRange) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"12", true, 12}, {" -3 ", true, -3}, {"+7", true, 7},   {"-2147483648", true, INT_MIN},
                 {"", false, 0},   {"1.5", false, 0},  {"12a", false, 0}, {"2147483648", false, 0},
                 {"-", false, 0},  {"1 2", false, 0}};
    for (const auto& c : cases) {
        int value = 0;
        // value is compared only for accepted texts; for rejected ones its content is not checked.
        EXPECT_EQ(ui::ParseDialogInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Dialog, EscapeCancelsAndModalLoopsNest) {
    FormDlg outer;
    INT_PTR innerResult = 0;
    testing_ui::WhenShown("Form", [&](QWidget* window) {
        FormDlg inner;
        inner.text = "in";
        // The inner dialog is the second "Form" window: wait for its text.
        auto* timer = new QTimer;
        // Polls every 5 ms because inner.DoModal blocks below; the timer fires inside the inner
        // dialog's nested loop once its window is visible.
        QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
            if (!inner.IsWindowVisible())
                return;
            // deleteLater defers the deletion until control returns to the event loop, so the
            // timer is not destroyed while its own slot is running.
            timer->deleteLater();
            timer->stop();
            QTest::keyClick(Control(inner, 100), Qt::Key_Escape);
        });
        timer->start(5);
        // Returns only after Escape ends the inner dialog; the outer one stays open and is then
        // closed with OK.
        innerResult = inner.DoModal();
        Click(outer, IDOK);
        (void)window;
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDCANCEL);
}

TEST(Dialog, CloseBoxCancelsAndMissingTemplateFails) {
    FormDlg dlg;
    testing_ui::WhenShown("Form", [&](QWidget* window) { window->close(); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Template 4242 does not exist, so DoModal fails with -1 instead of showing a window.
    CDialog none(4242);
    EXPECT_EQ(none.DoModal(), -1);
}

namespace {
// Binds a control the form's template does not have.
class MisboundDlg : public CDialog {
  public:
    MisboundDlg() : CDialog(9001) {}
    CWnd missing;

  protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 4343, missing); }
};
} // namespace

TEST(Dialog, BindingAControlTheTemplateLacksFailsLoudly) {
    MisboundDlg dlg;
    // Create throws because control 4343 is not in template 9001, and the member is left without a
    // window.
    EXPECT_THROW(dlg.Create(), std::logic_error);
    EXPECT_FALSE(dlg.missing.IsWindow());
}

namespace {
// Counts destroyed ModelessDlg objects; each test resets it before counting.
int g_freed = 0;
class ModelessDlg : public CDialog {
  public:
    ModelessDlg() : CDialog(9001) {}
    ~ModelessDlg() override { ++g_freed; }

  protected:
    void OnCancel() override { DestroyWindow(); }
    void OnOK() override { DestroyWindow(); }
    // The object deletes itself once its window is gone, so no pointer to it may be used after OK,
    // Cancel or closing.
    void PostNcDestroy() override { delete this; }
};
} // namespace

TEST(Dialog, ModelessDialogsLiveSideBySideAndFreeThemselves) {
    g_freed = 0;
    auto* first = new ModelessDlg;
    auto* second = new ModelessDlg;
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(second->Create());
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_TRUE(second->IsWindowVisible());
    Click(*first, IDCANCEL); // closes itself from its own button
    // The test expects the first object freed only after pending events have run.
    ui::ProcessPendingEvents();
    EXPECT_EQ(g_freed, 1);
    EXPECT_TRUE(second->IsWindowVisible());
    second->GetSafeHwnd()->close();
    ui::ProcessPendingEvents();
    EXPECT_EQ(g_freed, 2);
}

TEST(Dialog, ModelessDialogGoesWithItsOwnersWindow) {
    g_freed = 0;
    FormDlg owner;
    testing_ui::WhenShown("Form", [&](QWidget*) {
        auto* view = new ModelessDlg;
        // Passing the modal form as owner ties the modeless window to it, so ending the form frees
        // the modeless object too.
        ASSERT_TRUE(view->Create(0, &owner));
        Click(owner, IDOK);
    });
    EXPECT_EQ(owner.DoModal(), IDOK);
    EXPECT_EQ(g_freed, 1);
}

namespace {
class TimerDlg : public CDialog {
  public:
    TimerDlg() : CDialog(9001) {
        MapMessage(WM_APP + 5, [this](WPARAM w, LPARAM l) -> LRESULT {
            // Each post sends i and 10, so the sums are 11, 12 and 13; the third ends the dialog.
            posted.push_back(static_cast<int>(w + l));
            onUiThread = std::this_thread::get_id() == uiThread;
            if (posted.size() == 3)
                EndDialog(IDOK);
            return 0;
        });
    }
    int ticks = 0;
    std::vector<int> posted;
    bool onUiThread = false;
    // Captured on the constructing thread, which also runs DoModal, so the handler's comparison
    // proves it ran there and not on the worker.
    std::thread::id uiThread = std::this_thread::get_id();

  protected:
    void OnTimer(unsigned id) override {
        // Timer 7 fires every 1 ms; killing it on the third tick keeps ticks at exactly 3.
        if (id != 7 || ++ticks < 3)
            return;
        KillTimer(7);
        std::thread worker([this] {
            for (int i = 1; i <= 3; ++i)
                PostMessage(WM_APP + 5, i, 10);
        });
        // The worker's posts are only queued, so they are handled later on the UI thread, after
        // OnTimer returns.
        worker.join();
    }
};
} // namespace

TEST(Dialog, TimersRepeatUntilKilledAndWorkerMessagesArriveOnTheUiThread) {
    TimerDlg dlg;
    testing_ui::WhenShown("Form", [&](QWidget*) { dlg.SetTimer(7, 1); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.ticks, 3);
    EXPECT_EQ(dlg.posted, (std::vector<int>{11, 12, 13}));
    EXPECT_TRUE(dlg.onUiThread);
}

TEST(Dialog, TextsArePlainAndAmpersandIsAMnemonic) {
    FormDlg dlg;
    testing_ui::WhenShown("Form", [&](QWidget* window) {
        auto* label = static_cast<QLabel*>(Control(dlg, 102));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), "Name");
        // The label shows "&&" as one "&" and the tags literally, while GetDlgItemText returns the
        // text as it was set.
        dlg.SetDlgItemText(102, "<b>A&&B</b>");
        EXPECT_EQ(label->text(), "<b>A&B</b>");
        EXPECT_EQ(dlg.GetDlgItemText(102), "<b>A&&B</b>");
        EXPECT_EQ(static_cast<QCheckBox*>(Control(dlg, 103))->text(), "&Check");
        dlg.SetWindowText("<i>x</i>");
        EXPECT_EQ(window->windowTitle(), "<i>x</i>");
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}
