// Opens the data view window on a generated file of 100,000 readings, each
// with a 180-point A-scan (the window lists every one), plots and
// paints the first reading, then steps down through 1,000 readings with the
// arrow key, repainting the chart after each. Then opens a file whose one
// B-scan reading holds a table of 10,000 positions and scrolls its position
// bar from the first to the last one step at a time, repainting the chart
// after each (past position 179 every step rebuilds and sends the view's
// scrolling window), and back without repainting, which times the plot
// alone. Prints the times and the peak memory. Runs offscreen.
// Usage: dataview_bench [readings] [steps] [positions]
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "BenchDataFile.h"
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "dataview/DataViewDlg.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Scrolls the B-scan table of a file of that many positions to its end and back.
bool ScrollBScanTable(const std::string& folder, int positions, const platform::ScriptedMessageBoxes& boxes) {
    const std::string path = folder + "/BSCAN.CSV";
    if (!dataview_bench::WriteBScanFile(path, positions))
        return false;
    auto start = std::chrono::steady_clock::now();
    dataview::CDataViewDlg* view = dataview::CDataViewDlg::Open("BSCAN.CSV", path);
    if (!view || !boxes.Texts().empty()) {
        std::fprintf(stderr, "the window did not open on the B-scan file\n");
        return false;
    }
    QApplication::processEvents();
    const double openMs = MsSince(start);

    auto* bar = static_cast<QScrollBar*>(view->m_scrollBScan.GetSafeHwnd());
    QWidget* chart = view->m_chart.GetSafeHwnd();
    const int steps = positions - 1;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        chart->repaint();
    }
    const double scrollMs = MsSince(start);
    const bool reachedEnd = view->m_nSelectedRow == steps;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    const double backMs = MsSince(start);
    const bool reachedStart = view->m_nSelectedRow == 0;

    std::printf("positions  open+first plot ms  steps  scroll total ms  ms per step  "
                "back unpainted ms  ms per step  peak RSS MB\n");
    std::printf("%9d %19.1f %6d %16.1f %12.3f %18.1f %12.3f %12.1f\n", positions, openMs, steps, scrollMs,
                steps > 0 ? scrollMs / steps : 0.0, backMs, steps > 0 ? backMs / steps : 0.0, PeakRssMb());
    if (!reachedEnd || !reachedStart)
        std::fprintf(stderr, "the B-scan view did not reach both ends\n");
    return reachedEnd && reachedStart;
}

} // namespace

int main(int argc, char** argv) {
    const int readings = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100000;
    const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int positions = argc > 3 ? std::clamp(std::atoi(argv[3]), 2, 10000) : 10000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes; // a failure is counted, never waited on

    char folder[] = "/tmp/dataview-window-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string path = std::string(folder) + "/BENCH.CSV";
    if (!dataview_bench::WriteAScanFile(path, readings))
        return 1;
    const double fileMb = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    const double rssBefore = PeakRssMb();

    auto start = std::chrono::steady_clock::now();
    dataview::CDataViewDlg* view = dataview::CDataViewDlg::Open("BENCH.CSV", path);
    if (!view || !boxes.Texts().empty()) {
        std::fprintf(stderr, "the window did not open on the file\n");
        return 1;
    }
    QApplication::processEvents(); // the first plot painted
    const double openMs = MsSince(start);
    const int rows = view->m_listReadings.GetItemCount();

    auto* list = static_cast<QTreeView*>(view->m_listReadings.GetSafeHwnd());
    QWidget* chart = view->m_chart.GetSafeHwnd();
    const int stepCount = std::min(steps, rows - 1);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < stepCount; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(list, &down);
        chart->repaint();
    }
    const double stepMs = MsSince(start);
    const bool followed = view->m_nPlotRow == stepCount;

    std::printf("readings  rows kept  file MB  open+first plot ms  steps  step total ms  ms per step  "
                "peak RSS MB (before open)\n");
    std::printf("%8d %10d %8.1f %19.1f %6d %14.1f %12.2f %12.1f (%.1f)\n", readings, rows, fileMb, openMs,
                stepCount, stepMs, stepCount > 0 ? stepMs / stepCount : 0.0, PeakRssMb(), rssBefore);
    dataview::CDataViewDlg::CloseAll();
    if (!followed)
        std::fprintf(stderr, "the plot did not follow the steps\n");

    const bool scrolled = ScrollBScanTable(folder, positions, boxes);
    dataview::CDataViewDlg::CloseAll();
    std::filesystem::remove_all(folder);
    return followed && scrolled ? 0 : 1;
}
