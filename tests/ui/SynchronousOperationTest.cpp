// A synchronous operation: when its paced repaints fall due, the held
// progress, the wait cursor, and input and the close box dropped.
#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "testsupport/ManualClock.h"
#include "ui/ProgressCtrl.h"
#include "ui/SynchronousOperation.h"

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
