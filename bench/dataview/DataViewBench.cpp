// Opens the data view window on a generated file of 100,000 readings, each
// with a 180-point A-scan (the window lists every one), plots and
// paints the first reading, then steps down through 1,000 readings with the
// arrow key, repainting the chart after each. Prints the open against its
// goal (open and first plot under 1 s, peak memory under 1.5 times the file)
// beside the loader alone on the same file, so the list's own cost shows.
// Then opens a file whose one B-scan reading holds a table of 10,000
// positions and scrolls its position bar from the first to the last one step
// at a time, repainting the chart after each (past position 179 every step
// rebuilds and sends the view's scrolling window), and back without
// repainting, which times the plot alone. Each run has a process of its own,
// so its peak memory is its own. Runs offscreen.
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
#include "InChild.h"
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "dataview/DataFileLoader.h"
#include "dataview/DataViewDlg.h"
#include "testsupport/ScriptedMessageBoxes.h"

namespace {

constexpr double kOpenGoalMs = 1000;
constexpr double kPeakGoalTimesFile = 1.5;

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

double FileMb(const std::string& path) {
    return static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

// The loader alone on the file: its time and peak memory.
int LoadAlone(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const dataview::DataFileLoadResult result = dataview::LoadDataLoggerCsvFile(path);
    const double ms = MsSince(start);
    if (!result.Ok()) {
        std::fprintf(stderr, "the loader failed on the file\n");
        return 1;
    }
    std::printf("loader alone: %d readings, %.1f ms, peak RSS %.1f MB (%.2fx the file)\n",
                result.file.ReadingRowCount(), ms, PeakRssMb(), PeakRssMb() / FileMb(path));
    return 0;
}

// The window on the file of A-scan readings: open, first plot, steps down.
int OpenAndStep(int argc, char** argv, const std::string& path, int steps) {
    QApplication qt(argc, argv);
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes; // a failure is counted, never waited on
    const double fileMb = FileMb(path);
    const double rssBefore = PeakRssMb();

    auto start = std::chrono::steady_clock::now();
    dataview::CDataViewDlg* view = dataview::CDataViewDlg::Open("BENCH.CSV", path);
    if (!view || !boxes.Texts().empty()) {
        std::fprintf(stderr, "the window did not open on the file\n");
        return 1;
    }
    QApplication::processEvents(); // the first plot painted
    const double openMs = MsSince(start);
    const double openPeakMb = PeakRssMb();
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

    std::printf("window: %d rows listed, %.1f ms open and first plot, peak RSS %.1f MB (%.2fx the file; "
                "%.1f MB before the open)\n",
                rows, openMs, openPeakMb, openPeakMb / fileMb, rssBefore);
    const bool fast = openMs < kOpenGoalMs, small = openPeakMb < kPeakGoalTimesFile * fileMb;
    std::printf("goal: open and first plot under %.0f ms: %s; peak under %.1fx the file (%.1f MB): %s\n",
                kOpenGoalMs, fast ? "met" : "MISSED", kPeakGoalTimesFile, kPeakGoalTimesFile * fileMb,
                small ? "met" : "MISSED");
    std::printf("steps  step total ms  ms per step\n%5d %14.1f %12.2f\n", stepCount, stepMs,
                stepCount > 0 ? stepMs / stepCount : 0.0);
    dataview::CDataViewDlg::CloseAll();
    if (!followed)
        std::fprintf(stderr, "the plot did not follow the steps\n");
    return followed ? 0 : 1;
}

int ScrollInWindow(int argc, char** argv, const std::string& folder, int positions) {
    QApplication qt(argc, argv);
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
    const bool scrolled = ScrollBScanTable(folder, positions, boxes);
    dataview::CDataViewDlg::CloseAll();
    return scrolled ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int readings = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100000;
    const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int positions = argc > 3 ? std::clamp(std::atoi(argv[3]), 2, 10000) : 10000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    std::string folder = (std::filesystem::temp_directory_path() / "dataview-window-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    const std::string path = folder + "/BENCH.CSV";
    if (!dataview_bench::WriteAScanFile(path, readings))
        return 1;
    std::printf("%d readings with A-scans, file %.1f MB\n", readings, FileMb(path));
    bool ok = bench::RunInChild([&] { return LoadAlone(path); });
    ok = bench::RunInChild([&] { return OpenAndStep(argc, argv, path, steps); }) && ok;
    ok = bench::RunInChild([&] { return ScrollInWindow(argc, argv, folder, positions); }) && ok;
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
