/*
 * Fixture for tests that open data view windows on fixture files or on texts written to a per-test
 * temporary folder. Each test gets its own application object and scripted message boxes. Open
 * records every window it makes in a list of guarded pointers. The destructor closes the windows
 * still alive, lets Qt handle the closes, then deletes the folder. The static helpers read the
 * window's controls, click rows and press keys in its readings list, and read the chart back from
 * its recorded state rather than from pixels.
 */
#pragma once
// Data view windows opened headless on fixture files, with a fresh
// application object (English texts) and scripted message boxes. The chart
// of a window is read back through its recording state.
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "chart/ChartState.h"
#include "core/Ascii.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "dataview/DataViewDlg.h"
#include "dataview/PlotNumbering.h"
#include "testsupport/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

inline std::string LoaderFixture(const std::string& name) {
    return std::string(DATAVIEW_FIXTURES) + "/" + name;
}
inline std::string WindowFixture(const std::string& name) {
    return std::string(DATAVIEW_WINDOW_FIXTURES) + "/" + name;
}

class DataViewTest : public ::testing::Test {
  protected:
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
    // Canonical path of the test's own folder; message texts are compared against paths built from
    // it.
    std::string root = std::filesystem::canonical(testing_ui::MakeTempFolder("dataviewwindow")).string();
    // A QPointer turns null when its widget is deleted, so windows that already closed themselves
    // are skipped.
    std::vector<QPointer<QWidget>> windows;

    ~DataViewTest() override {
        for (auto& w : windows)
            if (w)
                w->close();
        // Lets the close handling run before the folder under the windows' files is removed.
        QApplication::processEvents();
        std::filesystem::remove_all(root);
    }

    // A window on the file; the test fails when it cannot be made.
    dataview::CDataViewDlg* Open(const std::string& path) {
        const std::string name = std::filesystem::path(path).filename().string();
        // Windows are named by the upper-cased file name, which the title checks expect.
        dataview::CDataViewDlg* view = dataview::CDataViewDlg::Open(ascii::Upper(name), path);
        EXPECT_NE(view, nullptr) << path;
        if (view) {
            windows.emplace_back(view->GetSafeHwnd());
            QApplication::setActiveWindow(view->GetSafeHwnd());
        }
        return view;
    }
    // A window on a file of this text, written into the test's folder.
    dataview::CDataViewDlg* OpenText(const std::string& name, const std::string& text) {
        const std::string path = root + "/" + name;
        // Line ends become CR LF before the text is written; a failed write is reported and the
        // window is still opened.
        EXPECT_TRUE(textfile::WriteFileAtomic(path, textfile::NormalizeToCrLf(text)));
        return Open(path);
    }

    // ---- the window's controls ----
    static QWidget* Control(dataview::CDataViewDlg* v, int id) { return v->GetDlgItem(id)->GetSafeHwnd(); }
    static QTreeView* Readings(dataview::CDataViewDlg* v) {
        return static_cast<QTreeView*>(Control(v, dataview::IDC_LIST_READINGS));
    }
    // A click on a row, scrolled into view first as the user does.
    static void ClickRow(dataview::CDataViewDlg* v, int row, bool control = false) {
        QTreeView* view = Readings(v);
        // Scrolled first because the visualRect of a row outside the viewport lies outside it too,
        // and the click would miss the row.
        view->scrollTo(view->model()->index(row, 0));
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        // With control set, the click adds the row to the selection instead of replacing it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier,
                          at);
    }
    static void Key(dataview::CDataViewDlg* v, Qt::Key key) { QTest::keyClick(Readings(v), key); }
    static std::vector<int> SelectedRows(dataview::CDataViewDlg* v) {
        std::vector<int> rows;
        v->GetSelectedRows(rows);
        return rows;
    }
    static std::string Cell(dataview::CDataViewDlg* v, int row, int column) {
        return v->m_listReadings.GetItemText(row, column);
    }
    // Cells in the order the list shows them, so after sorting they follow the sort.
    static std::vector<std::string> Column(const CListCtrl& list, int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, column));
        return cells;
    }

    // ---- the chart ----
    static const chart::ChartState& Chart(dataview::CDataViewDlg* v) {
        return v->m_chart.Recording().State();
    }
    static const chart::Series& Series(dataview::CDataViewDlg* v, int n) {
        return Chart(v).series[std::size_t(n)];
    }
    static const chart::Axis& Axis(dataview::CDataViewDlg* v, int n) { return Chart(v).axes[std::size_t(n)]; }
    // The first title, which the chart must have.
    static std::string Title(dataview::CDataViewDlg* v) { return Chart(v).titles[0].text; }
    static std::vector<chart::Point> Points(std::initializer_list<std::pair<double, double>> xy) {
        std::vector<chart::Point> points;
        for (const auto& [x, y] : xy)
            points.push_back({x, y});
        return points;
    }
};
