// A synchronous operation: when its paced repaints fall due, the held
// progress, the wait cursor, input and the close box dropped, and no
// command of its window run meanwhile.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "testsupport/ManualClock.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/ProgressCtrl.h"
#include "ui/SynchronousOperation.h"
#include "ui/UiThread.h"

using namespace std::chrono_literals;

TEST(RepaintPacer, DueAtTheFirstCallThenOncePerInterval) {
    ui::RepaintPacer pacer;
    const platform::Clock::TimePoint t0{};
    const std::pair<std::chrono::milliseconds, bool> steps[] = {{0ms, true},   {1ms, false},  {49ms, false},
                                                                {50ms, true},  {60ms, false}, {99ms, false},
                                                                {100ms, true}, {400ms, true}, {449ms, false}};
    for (const auto& [at, due] : steps)
        EXPECT_EQ(pacer.Due(t0 + at), due) << at.count();
}

TEST(SynchronousOperation, HoldsProgressUntilDueAndDropsInputAndTheCloseBox) {
    platform::ManualClock clock;
    platform::ScopedClock scoped(clock);
    QWidget window;
    window.setWindowTitle("Busy");
    auto* bar = new QProgressBar(&window);
    bar->setValue(0);
    auto* button = new QPushButton("Press", &window);
    button->move(0, 40);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    ui::SetControlId(bar, 1003);
    window.show();
    CWnd wnd;
    wnd.AttachWidget(&window, nullptr, false);
    CProgressCtrl progress;
    progress.SubclassDlgItem(1003, &wnd);
    {
        ui::SynchronousOperation operation(wnd);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        operation.SetProgress(progress, 40);
        EXPECT_TRUE(!operation.Refresh()); // the start repainted just now
        EXPECT_EQ(bar->value(), 0);
        clock.Advance(50ms);
        operation.SetProgress(progress, 60);
        EXPECT_TRUE(operation.Refresh());
        EXPECT_EQ(bar->value(), 60);
        operation.SetProgress(progress, 70); // shown at the end
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::postEvent(&window, new QCloseEvent);
        clock.Advance(50ms);
        operation.Refresh();
        EXPECT_EQ(pressed, 0);
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_EQ(bar->value(), 70);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    wnd.UnsubclassWindow();
}

namespace {

// The form's check box, OK, name edit and list, each with a command; a timer.
class CommandDlg : public CDialog {
  public:
    static constexpr int kCheck = 103, kName = 100, kList = 107;
    CommandDlg() : CDialog(9001) {
        MapCommand(kCheck, BN_CLICKED, [this] { ++checks; });
        MapCommand(kName, EN_KILLFOCUS, [this] { ++namesLeft; });
        MapNotify(kList, LVN_GETDISPINFO, [](NotifyInfo& info) { info.text = "asked"; });
    }
    QAbstractButton* Button(int id) const {
        return static_cast<QAbstractButton*>(GetDlgItem(id)->GetSafeHwnd());
    }
    // Clicks the button from a timer: when the window system runs next.
    void ClickLater(int id) const { QTimer::singleShot(0, Button(id), &QAbstractButton::click); }
    QString ListText() const {
        const QAbstractItemModel* model = static_cast<QTreeView*>(m_list.GetSafeHwnd())->model();
        return model->data(model->index(0, 0)).toString();
    }

    CListCtrl m_list;
    int checks = 0, oks = 0, namesLeft = 0, ticks = 0;

  protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_list.SubclassDlgItem(kList, this);
        m_list.InsertColumn(0, "Name");
        m_list.InsertItem(0, LPSTR_TEXTCALLBACK);
        return TRUE;
    }
    void OnOK() override { ++oks; }
    void OnTimer(unsigned) override { ++ticks; }
};

} // namespace

// Whatever brings a command of the window while an operation runs in it, it
// does not run: a click queued before the operation (its first repaint runs
// the queue), a mnemonic's click that comes 100 ms after its key, an edit
// left, a timer's tick. Its list still gets the texts it paints, and another
// window runs its commands. Afterwards the window runs them again and its
// timer ticks on.
TEST(SynchronousOperation, TheWindowRunsNoCommandMeanwhileAndItsListStillPaints) {
    CommandDlg dlg;
    CommandDlg other;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(other.Create());
    {
        dlg.ClickLater(CommandDlg::kCheck);
        dlg.ClickLater(IDOK);
        QCoreApplication::postEvent(dlg.GetDlgItem(CommandDlg::kName)->GetSafeHwnd(),
                                    new QFocusEvent(QEvent::FocusOut));
        dlg.SetTimer(7, 0);
        ui::SynchronousOperation operation(dlg);
        dlg.Button(CommandDlg::kCheck)->animateClick();
        other.ClickLater(CommandDlg::kCheck);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !dlg.Button(CommandDlg::kCheck)->isDown() && other.checks == 1;
        })) << "the mnemonic's click did not come within 5 s";
        operation.RefreshNow();
        EXPECT_EQ(dlg.ListText(), "asked");
        EXPECT_EQ(dlg.checks, 0);
        EXPECT_EQ(dlg.oks, 0);
        EXPECT_EQ(dlg.namesLeft, 0);
        EXPECT_EQ(dlg.ticks, 0);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.ticks > 0; })) << "the timer did not tick within 5 s";
    dlg.KillTimer(7);
    dlg.Button(CommandDlg::kCheck)->click();
    EXPECT_EQ(dlg.checks, 1);
    dlg.DestroyWindow();
    other.DestroyWindow();
    ui::ProcessPendingEvents();
}
