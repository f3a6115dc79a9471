// Races planted where the window's thread reads, under Qt's event loop,
// what a worker thread writes: the thread sanitizer build must report each,
// or its gate sees nothing there. One run plants the one its argument names:
//   timer-slot   the worker writes a plain int, a timer's slot reads it
//   after-post   the worker posts a call to the window's thread, then writes
//                what the call reads (the hand-over orders only what came
//                before the post)
//   handed-over  none: the worker writes, then posts the call that reads it;
//                a report here is a hand-over the sanitizer does not see
// Exits 0 when the run ends without a report (the sanitizer ends it at the
// first report otherwise), 2 on a wrong argument.
#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "ui/UiThread.h"

namespace {

int g_planted = 0; // no lock, no atomic: only the hand-over may order it

} // namespace

int main(int argc, char** argv) {
    const std::string race = argc == 2 ? argv[1] : "";
    if (race != "timer-slot" && race != "after-post" && race != "handed-over") {
        std::fprintf(stderr, "usage: %s timer-slot|after-post|handed-over\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    int seen = -1;
    // Relaxed: they tell each thread where the other is, and order nothing.
    // A planted race has its write before its read, and its worker alive
    // until the read: the sanitizer may miss an access of a thread that ended.
    std::atomic<bool> written{false};
    std::atomic<bool> read{false};
    const auto readOnWindowThread = [&] {
        seen = g_planted;
        read.store(true, std::memory_order_relaxed);
        QCoreApplication::quit();
    };
    const auto writeAndStayUntilRead = [&] {
        g_planted = 1;
        written.store(true, std::memory_order_relaxed);
        while (!read.load(std::memory_order_relaxed))
            std::this_thread::yield();
    };
    std::thread worker;
    QTimer timer;
    if (race == "timer-slot") {
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (written.load(std::memory_order_relaxed))
                readOnWindowThread();
        });
        timer.start(1);
        worker = std::thread(writeAndStayUntilRead);
    } else if (race == "after-post") {
        worker = std::thread([&] {
            ui::PostToUiThread([&] {
                while (!written.load(std::memory_order_relaxed))
                    std::this_thread::yield();
                readOnWindowThread();
            });
            writeAndStayUntilRead();
        });
    } else {
        worker = std::thread([&] {
            g_planted = 1;
            ui::PostToUiThread(readOnWindowThread);
        });
    }
    QCoreApplication::exec();
    worker.join();
    std::printf("read %d\n", seen);
    return 0;
}
