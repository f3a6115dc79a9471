// Opens the data view window on a family file whose one B-scan reading holds
// a table of 10,000 positions, then scrolls the position bar from the first
// to the last position one step at a time, repainting the chart after each
// (past position 179 every step rebuilds and sends the view's scrolling
// window), and back to the first without repainting, which times the plot
// alone. Prints the times and the peak memory. Runs offscreen.
// Usage: dataview_bscan_bench [positions]
#include <QApplication>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "DetailedExportText.h"
#include "app/core/LumaqApp.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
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

std::string BScanFile(int positions) {
    using namespace dataview_test;
    return DetailedHead("47-310", 1, 2) + NotesSection({"INLET"}) + ReadingHeader(kCorrosionHeader) +
           CorrosionRow("B1", "ON", false) + BScanTable(positions, kCorrosionHeader, true) +
           CorrosionSetups(2);
}

} // namespace

int main(int argc, char** argv) {
    const int positions = argc > 1 ? std::max(2, std::min(10000, std::atoi(argv[1]))) : 10000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes; // a failure is counted, never waited on

    char folder[] = "/tmp/dataview-bscan-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string path = std::string(folder) + "/BSCAN.CSV";
    if (!textfile::WriteFileAtomic(path, textfile::NormalizeToCrLf(BScanFile(positions))))
        return 1;

    auto start = std::chrono::steady_clock::now();
    CDataViewDlg* view = CDataViewDlg::Open("BSCAN.CSV", path);
    if (!view || !boxes.Texts().empty()) {
        std::fprintf(stderr, "the window did not open on the file\n");
        return 1;
    }
    QApplication::processEvents(); // the first plot painted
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
    CDataViewDlg::CloseAll();
    std::filesystem::remove_all(folder);
    if (!reachedEnd || !reachedStart)
        std::fprintf(stderr, "the view did not reach both ends\n");
    return reachedEnd && reachedStart ? 0 : 1;
}
