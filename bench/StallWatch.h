#pragma once
// The window's longest stall while a page bench runs: the largest gap
// between two ticks of a 10 ms timer on the user-interface thread, less the
// 10 ms.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace bench {

class StallWatch {
  public:
    static constexpr int kTickMs = 10;

    StallWatch() {
        QObject::connect(&ticker_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        since_.start();
        ticker_.start(kTickMs);
    }
    // Up to now, the stall still going on included.
    qint64 LongestMs() const { return std::max<qint64>(0, std::max(longest_, since_.elapsed()) - kTickMs); }

  private:
    QElapsedTimer since_;
    qint64 longest_ = 0;
    QTimer ticker_;
};

} // namespace bench
